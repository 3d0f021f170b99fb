// The command table of the input driver and a handler for each command. Window handles are
// decimal numbers; a handle of 0 in a pointer command means screen coordinates, any other the
// client coordinates of that window.
#include "tools/driver/Commands_win.h"

#include <cstring>
#include <exception>
#include <vector>

#include "framework/io/BitmapFile.h"
#include "framework/io/FileAccess.h"
#include "framework/strings/Utf8Conversion.h"
#include "tools/driver/Clipboard_win.h"
#include "tools/driver/InputSender_win.h"
#include "tools/driver/KeyNames_win.h"
#include "tools/driver/MessagePump_win.h"
#include "tools/driver/PngFile.h"
#include "tools/driver/Protocol.h"
#include "tools/driver/ScreenCapture_win.h"
#include "tools/driver/WindowFinder_win.h"

namespace {

using Words = std::vector<std::string>;

// A failed command throws this; its text becomes the error reply.
struct CommandError {
    std::string text;
};

// The values follow "ok" in the reply line in this order; an empty list still means success.
struct Reply {
    Words values;
};

// Index 0 is the command's name, so the index in the error text counts the arguments from 1. There
// is no range check here: HandleRequest has compared the word count with the table before a
// handler runs.
int64_t Integer(const Words& args, size_t index) {
    int64_t value = 0;
    if (!ParseInteger(args[index], value))
        throw CommandError{"argument " + std::to_string(index) + " is not a number"};
    return value;
}

int Int(const Words& args, size_t index) {
    return static_cast<int>(Integer(args, index));
}

// Only converts the number and does not ask whether the window exists. Gone depends on that.
HWND Handle(const Words& args, size_t index) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(Integer(args, index)));
}

// For commands that need a live window: a stale or mistyped handle becomes an error reply before
// anything is done with it.
HWND ExistingWindow(const Words& args, size_t index) {
    HWND window = Handle(args, index);
    if (!IsWindow(window)) throw CommandError{"no window " + args[index]};
    return window;
}

// The decimal form is what Handle reads back, so a handle from one reply can be an argument of the
// next request.
std::string HandleText(HWND window) {
    return std::to_string(reinterpret_cast<uintptr_t>(window));
}

std::u16string Wide(const std::string& utf8) {
    return Utf8ToWide(utf8);
}
std::string Narrow(const std::u16string& wide) {
    return WideToUtf8(wide);
}

// args[index] is the window, args[index + 1] and [index + 2] the point.
POINT Point(const Words& args, size_t index) {
    POINT point{Int(args, index + 1), Int(args, index + 2)};
    // ClientToScreen changes the point in place. With the client area's origin at (100, 50) on the
    // screen, the arguments 20 30 become (120, 80). For window 0 the test stops at its first half
    // and the point stays as given.
    if (Integer(args, index) != 0 && !ClientToScreen(ExistingWindow(args, index), &point)) {
        throw CommandError{"no window " + args[index]};
    }
    return point;
}

MouseButton Button(const Words& args, size_t index) {
    MouseButton button{};
    if (!ParseMouseButton(args[index], button)) throw CommandError{"unknown button " + args[index]};
    return button;
}

// Turns a failed step into a CommandError, which HandleRequest catches and answers with this text.
// Handlers can therefore go straight on after the call.
void Require(bool done, const char* what) {
    if (!done) throw CommandError{what};
}

// Both users of this, find and windows, must keep the class as the first argument and the title as
// the second. The visible-only flag sits at a different index in each, so the caller passes it in.
WindowQuery Query(const Words& args, bool visibleOnly) {
    WindowQuery query;
    query.className = Wide(args[1]);
    query.title = Wide(args[2]);
    query.visibleOnly = visibleOnly;
    return query;
}

Reply Find(const Words& args) {
    HWND window = WaitForWindow(Query(args, Int(args, 4) != 0), static_cast<DWORD>(Integer(args, 3)));
    Require(window != nullptr, "no such window");
    return {{HandleText(window)}};
}

// Finding nothing is a success with no values here, while find reports it as an error after its
// timeout.
Reply ListWindows(const Words& args) {
    Reply reply;
    for (HWND window : FindWindows(Query(args, Int(args, 3) != 0)))
        reply.values.push_back(HandleText(window));
    return reply;
}

Reply Info(const Words& args) {
    WindowDescription d;
    // The window can be destroyed between the existence check and the description, so the second
    // step has an error of its own.
    Require(DescribeWindow(ExistingWindow(args, 1), d), "the window has gone");
    // Callers tell the fifteen values apart by position alone, so a new one belongs at the end.
    // The window rectangle comes as left, top, right, bottom, but the client area as origin and
    // size.
    return {{std::to_string(d.window.left), std::to_string(d.window.top), std::to_string(d.window.right),
             std::to_string(d.window.bottom), std::to_string(d.clientOrigin.x),
             std::to_string(d.clientOrigin.y), std::to_string(d.clientSize.cx),
             std::to_string(d.clientSize.cy), std::to_string(d.style), std::to_string(d.exStyle),
             d.visible ? "1" : "0", d.iconic ? "1" : "0", std::to_string(d.processId), Narrow(d.className),
             Narrow(d.title)}};
}

Reply Gone(const Words& args) {
    // Takes the handle unchecked, because a window that is already destroyed is the result wanted
    // and must not end in a "no window" error.
    Require(WaitForWindowGone(Handle(args, 1), static_cast<DWORD>(Integer(args, 2))),
            "the window still exists");
    return {};
}

Reply Focus(const Words& args) {
    HWND window = ExistingWindow(args, 1);
    const DWORD start = GetTickCount();
    // The window manager may take a moment; ask again until the window is in front.
    while (GetForegroundWindow() != window) {
        SetForegroundWindow(window);
        // Looks again at once, so a request that took effect immediately costs no wait.
        if (GetForegroundWindow() == window) break;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 32 ms.
        Require(GetTickCount() - start < 2000, "the window did not come to the foreground");
        PumpingWait(10);
    }
    return {};
}

Reply Foreground(const Words&) {
    // There may be no foreground window for a moment, as while activation changes; the reply is
    // then 0.
    return {{HandleText(GetForegroundWindow())}};
}

Reply Move(const Words& args) {
    Require(MoveCursor(Point(args, 1)), "SendInput refused the move");
    return {};
}

// The button stays down after the reply. The script has to send "up" itself, and can send "move"
// in between to build a drag of its own.
Reply Down(const Words& args) {
    Require(PressButton(Point(args, 1), Button(args, 4), true), "SendInput refused the press");
    return {};
}

Reply Up(const Words& args) {
    Require(PressButton(Point(args, 1), Button(args, 4), false), "SendInput refused the release");
    return {};
}

Reply ClickCommand(const Words& args) {
    const int count = Int(args, 5);
    // Tested before the click is sent, so a bad count leaves no partial input behind.
    Require(count >= 1 && count <= 3, "the click count is not 1 to 3");
    Require(Click(Point(args, 1), Button(args, 4), count), "SendInput refused the click");
    return {};
}

Reply DragCommand(const Words& args) {
    const POINT from = Point(args, 1);
    // Point wants a window followed by x and y, so the end point gets a list of its own with the
    // same window in front. For "drag 0 10 20 30 40 left 5" the start is read from 0 10 20 and
    // this list is 0 30 40.
    Words to = {args[1], args[4], args[5]};
    const int steps = Int(args, 7);
    Require(steps >= 1 && steps <= 1000, "the step count is not 1 to 1000");
    Require(Drag(from, Point(to, 0), Button(args, 6), steps), "SendInput refused the drag");
    return {};
}

Reply WheelCommand(const Words& args) {
    Require(Wheel(Point(args, 1), Int(args, 4)), "SendInput refused the wheel");
    return {};
}

Reply Cursor(const Words&) {
    POINT point{};
    GetCursorPos(&point);
    return {{std::to_string(point.x), std::to_string(point.y)}};
}

Reply Key(const Words& args) {
    KeyChord chord;
    // The chord is parsed in full before a key is pressed, so an unknown name sends nothing.
    Require(ParseKeyChord(args[1], chord), "unknown key");
    Require(PressChord(chord), "SendInput refused the keys");
    return {};
}

Reply Type(const Words& args) {
    Require(TypeText(Wide(args[1])), "SendInput refused the text");
    return {};
}

Reply Register(const Words& args) {
    // Windows gives every program that registers the same name the same number, so the reply can
    // be used with post and send to reach a window that registered it too. The temporary string
    // lives until the call has returned.
    const UINT message = RegisterWindowMessageW(reinterpret_cast<LPCWSTR>(Wide(args[1]).c_str()));
    Require(message != 0, "RegisterWindowMessage failed");
    return {{std::to_string(message)}};
}

Reply Post(const Words& args) {
    // Success means only that the message was queued. Use send or sync when the script must know
    // that the window has responded.
    Require(
        PostMessageW(Handle(args, 1), static_cast<UINT>(Integer(args, 2)),
                     static_cast<WPARAM>(Integer(args, 3)), static_cast<LPARAM>(Integer(args, 4))) != FALSE,
        "PostMessage failed");
    return {};
}

Reply SendCommand(const Words& args) {
    DWORD_PTR result = 0;
    const LRESULT sent =
        SendMessageTimeoutW(Handle(args, 1), static_cast<UINT>(Integer(args, 2)),
                            static_cast<WPARAM>(Integer(args, 3)), static_cast<LPARAM>(Integer(args, 4)),
                            SMTO_ABORTIFHUNG, static_cast<UINT>(Integer(args, 5)), &result);
    // The return value tells whether an answer came; the answer itself is in result, where 0 is as
    // valid as any other number.
    Require(sent != 0, "the message was not answered in time");
    // Written as a signed number, so an answer of -1 reads "-1" and not as a huge value.
    return {{std::to_string(static_cast<intptr_t>(result))}};
}

Reply Sync(const Words& args) {
    DWORD_PTR ignored = 0;
    // WM_NULL asks the window to do nothing, so an answer shows only that its thread is handling
    // messages again.
    Require(SendMessageTimeoutW(ExistingWindow(args, 1), WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                static_cast<UINT>(Integer(args, 2)), &ignored) != 0,
            "the window did not answer in time");
    return {};
}

Reply ClipboardCommand(const Words&) {
    std::u16string text;
    Require(ReadClipboardText(text), "the clipboard holds no text");
    return {{Narrow(text)}};
}

Reply SetClipboard(const Words& args) {
    Require(WriteClipboardText(Wide(args[1])), "the clipboard cannot be written");
    return {};
}

Reply Screen(const Words&) {
    return {{std::to_string(GetSystemMetrics(SM_CXSCREEN)), std::to_string(GetSystemMetrics(SM_CYSCREEN))}};
}

// Only the text is folded to lower case, and only A to Z, so the suffix must be given in lower
// case: "SHOT.BMP" ends with ".bmp".
bool EndsWith(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(suffix);
    if (text.size() < length) return false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[text.size() - length + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// A BMP for a path ending in .bmp, else a PNG.
std::vector<uint8_t> ImageFile(const ScreenPixels& pixels, const std::string& path) {
    if (!EndsWith(path, ".bmp")) return BuildPngFile(pixels.width, pixels.height, pixels.bgra);
    const size_t stride = static_cast<size_t>(pixels.width) * 4;
    std::vector<uint8_t> bottomUp(pixels.bgra.size());
    for (int y = 0; y < pixels.height; ++y) {
        // Reverses the order of the rows for the bitmap: with a height of 3, row 0 goes to row 2
        // and row 2 to row 0. The bytes within a row stay as they are.
        std::memcpy(bottomUp.data() + stride * (pixels.height - 1 - y), pixels.bgra.data() + stride * y,
                    stride);
    }
    return BuildBitmapFile(pixels.width, pixels.height, bottomUp);
}

Reply Screenshot(const Words& args) {
    const int left = Int(args, 2);
    const int top = Int(args, 3);
    // The request gives a size, the capture takes edges: left 10 and width 200 make the right edge
    // 210.
    RECT area{left, top, left + Int(args, 4), top + Int(args, 5)};
    ScreenPixels pixels;
    Require(CaptureScreen(area, pixels), "the screen could not be read");
    const std::vector<uint8_t> file = ImageFile(pixels, args[1]);
    Require(!file.empty(), "the image could not be encoded");
    Require(ReplaceFileContents(Wide(args[1]), file), "the image file could not be written");
    // The size comes from the captured pixels, not from the arguments.
    return {{std::to_string(pixels.width), std::to_string(pixels.height)}};
}

Reply Pixel(const Words& args) {
    const int x = Int(args, 1);
    const int y = Int(args, 2);
    ScreenPixels pixels;
    // Right and bottom lie outside the area, so adding one to each captures exactly one pixel. Its
    // bytes are in blue, green, red order and are turned round for the reply.
    Require(CaptureScreen(RECT{x, y, x + 1, y + 1}, pixels), "the point is off the screen");
    return {{std::to_string(pixels.bgra[2]), std::to_string(pixels.bgra[1]), std::to_string(pixels.bgra[0])}};
}

// Has nothing to do itself; HandleRequest recognises this function and sets the flag that ends the
// main loop.
Reply Quit(const Words&) {
    return {};
}

struct Command {
    const char* name;
    // The exact number of words after the name. The handlers index their arguments without checks,
    // so this must cover the highest index they use.
    size_t arguments;
    Reply (*run)(const Words& args);
};

const Command COMMANDS[] = {
    {"find", 4, Find},            // class title timeout-ms visible-only -> window
    {"windows", 3, ListWindows},  // class title visible-only -> window ...
    {"info", 1, Info},            // window -> rect, client origin and size, styles, flags, pid, class, title
    {"gone", 2, Gone},            // window timeout-ms
    {"focus", 1, Focus},          // window
    {"foreground", 0, Foreground},       // -> window
    {"move", 3, Move},                   // window x y
    {"down", 4, Down},                   // window x y button
    {"up", 4, Up},                       // window x y button
    {"click", 5, ClickCommand},          // window x y button count
    {"drag", 7, DragCommand},            // window x1 y1 x2 y2 button steps
    {"wheel", 4, WheelCommand},          // window x y delta
    {"cursor", 0, Cursor},               // -> x y
    {"key", 1, Key},                     // chord
    {"type", 1, Type},                   // text
    {"register", 1, Register},           // name -> message
    {"post", 4, Post},                   // window message wparam lparam
    {"send", 5, SendCommand},            // window message wparam lparam timeout-ms -> result
    {"sync", 2, Sync},                   // window timeout-ms
    {"clipboard", 0, ClipboardCommand},  // -> text
    {"setclipboard", 1, SetClipboard},   // text
    {"screen", 0, Screen},               // -> width height
    {"screenshot", 5, Screenshot},       // path x y width height -> width height
    {"pixel", 2, Pixel},                 // x y -> red green blue
    {"quit", 0, Quit},
};

}  // namespace

// Every outcome becomes one reply line: the request is split, looked up by its exact name, checked
// for its argument count and run. A CommandError or a standard exception thrown by a handler turns
// into an error reply, so one failed command does not end the driver.
std::string HandleRequest(const std::string& line, bool& quit) {
    Words words;
    if (!ParseRequest(line, words)) return FormatReply(false, {"malformed request"});
    for (const Command& command : COMMANDS) {
        if (words[0] != command.name) continue;
        // One more than the table's count, for the name: "pixel 5 6" has three words for two
        // arguments.
        if (words.size() != command.arguments + 1) {
            return FormatReply(false,
                               {words[0] + " takes " + std::to_string(command.arguments) + " arguments"});
        }
        try {
            Reply reply = command.run(words);
            // Reached only when the handler returned normally. Malformed, unknown or failed
            // requests leave the caller's flag untouched.
            quit = command.run == Quit;
            return FormatReply(true, reply.values);
        } catch (const CommandError& error) {
            return FormatReply(false, {error.text});
        } catch (const std::exception& error) {
            return FormatReply(false, {error.what()});
        }
    }
    return FormatReply(false, {"unknown command " + words[0]});
}
