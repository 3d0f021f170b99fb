// Builds the INPUT records for mouse and keyboard steps and sends them.
#include "tools/driver/InputSender_win.h"

#include <vector>

namespace {

// Turns mouse steps, key chords and text into INPUT records, passes them to SendInput in batches,
// and then waits for a window to answer. Mouse functions wait on the window under the point,
// keyboard functions on the foreground window. Every mouse record carries its absolute position,
// so a button or wheel record also places the cursor. Drag is built from MoveCursor and
// PressButton and therefore waits after each step. A false result comes from Send alone; how the
// wait ended is not reported.
const UINT SETTLE_TIMEOUT_MS = 2000;

// Waits until the thread of the window's top-level window has handled what was sent before.
void Settle(HWND window) {
    if (!window) return;
    HWND root = GetAncestor(window, GA_ROOT);
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing in the receiver, but the call returns only once that thread has
    // processed it, is found hung, or 2000 ms have passed. The result is dropped, so an
    // unresponsive window delays a step without failing it.
    SendMessageTimeoutW(root ? root : window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, SETTLE_TIMEOUT_MS, &ignored);
}

void SettleAt(POINT point) {
    Settle(WindowFromPoint(point));
}

bool Send(std::vector<INPUT>& inputs) {
    // Nothing to send counts as success: Click with a count of 0 and a text batch holding only
    // '\r' both end up here.
    if (inputs.empty()) return true;
    // SendInput returns how many records it inserted, so a partial insert is a failure too. One
    // call for the whole batch keeps other input from slipping in between its records.
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// The absolute coordinate (0..65535) that maps back exactly onto pixel `value` of `extent`.
LONG Normalized(LONG value, int extent) {
    // Also avoids a division by zero when the screen metric is 0.
    if (extent <= 1) return 0;
    // Rounds up, because the way back to pixels rounds down. With extent 1920, pixel 1 gives 35,
    // and 35 * 1920 / 65536 is 1; rounding down would give 34, which maps back to pixel 0. The
    // product needs 64 bits from value 32768 on.
    return static_cast<LONG>((static_cast<long long>(value) * 65536 + extent - 1) / extent);
}

INPUT MouseInput(POINT point, DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalized(point.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalized(point.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.mouseData = data;
    // Without further flags this is a plain move. Absolute coordinates refer to the primary
    // screen, which is why its size is used above.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

DWORD ButtonFlag(MouseButton button, bool down) {
    switch (button) {
        case MouseButton::RIGHT:
            return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        case MouseButton::MIDDLE:
            return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
        default:
            return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
}

INPUT KeyInput(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    // The extended flag tells keys apart that share a scan code, such as the arrows and the
    // numeric keypad.
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT UnicodeInput(char16_t unit, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // wVk stays 0, as KEYEVENTF_UNICODE requires, and the scan code field carries the UTF-16 unit.
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
    return input;
}

// Modifiers go down in order and up in reverse, around the key. Ctrl+shift+tab gives six records:
// ctrl down, shift down, tab down, tab up, shift up, ctrl up.
void AppendChord(std::vector<INPUT>& inputs, const std::vector<WORD>& modifiers, WORD key) {
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, true));
    inputs.push_back(KeyInput(key, true));
    inputs.push_back(KeyInput(key, false));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) inputs.push_back(KeyInput(*it, false));
}

void AppendCharacter(std::vector<INPUT>& inputs, char16_t unit) {
    // Dropping '\r' makes "\r\n" a single Enter, sent for the '\n'.
    if (unit == u'\r') return;
    if (unit == u'\n') return AppendChord(inputs, {}, VK_RETURN);
    if (unit == u'\t') return AppendChord(inputs, {}, VK_TAB);
    if (unit >= 0x20 && unit < 0x7F) {
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(unit));
        const int shiftState = (scan >> 8) & 0xFF;
        // VkKeyScanW puts the key in the low byte and the shift state in the high byte, or returns
        // -1 for no key. On a US layout 'A' gives 0x0141: key 0x41 with Shift. A state with bits
        // beyond Shift, such as Ctrl+Alt, falls through to the Unicode records.
        if (scan != -1 && (shiftState & ~1) == 0) {
            std::vector<WORD> modifiers;
            if (shiftState & 1) modifiers.push_back(VK_SHIFT);
            return AppendChord(inputs, modifiers, static_cast<WORD>(scan & 0xFF));
        }
    }
    inputs.push_back(UnicodeInput(unit, true));
    inputs.push_back(UnicodeInput(unit, false));
}

}  // namespace

bool ParseMouseButton(const std::string& name, MouseButton& button) {
    if (name == "left") {
        button = MouseButton::LEFT;
    } else if (name == "right") {
        button = MouseButton::RIGHT;
    } else if (name == "middle") {
        button = MouseButton::MIDDLE;
    } else {
        return false;
    }
    return true;
}

bool MoveCursor(POINT point) {
    std::vector<INPUT> inputs{MouseInput(point, 0)};
    if (!Send(inputs)) return false;
    SettleAt(point);
    return true;
}

bool PressButton(POINT point, MouseButton button, bool down) {
    std::vector<INPUT> inputs{MouseInput(point, ButtonFlag(button, down))};
    if (!Send(inputs)) return false;
    SettleAt(point);
    return true;
}

bool Click(POINT point, MouseButton button, int count) {
    if (!MoveCursor(point)) return false;
    std::vector<INPUT> inputs;
    for (int i = 0; i < count; ++i) {
        inputs.push_back(MouseInput(point, ButtonFlag(button, true)));
        inputs.push_back(MouseInput(point, ButtonFlag(button, false)));
    }
    // All presses go in one call, so the clicks follow each other without a wait that could exceed
    // the double-click time.
    if (!Send(inputs)) return false;
    SettleAt(point);
    return true;
}

bool Drag(POINT from, POINT to, MouseButton button, int steps) {
    if (steps < 1) steps = 1;
    if (!MoveCursor(from) || !PressButton(from, button, true)) return false;
    for (int i = 1; i <= steps; ++i) {
        // Multiplies before dividing, so the last step lands exactly on `to`. From x 10 to 110 in
        // 4 steps gives 35, 60, 85 and 110.
        const POINT step{from.x + static_cast<LONG>((to.x - from.x) * static_cast<long long>(i) / steps),
                         from.y + static_cast<LONG>((to.y - from.y) * static_cast<long long>(i) / steps)};
        if (!MoveCursor(step)) return false;
    }
    return PressButton(to, button, false);
}

bool Wheel(POINT point, int delta) {
    if (!MoveCursor(point)) return false;
    // The cast keeps the bits of a negative delta, which the wheel event reads as signed.
    std::vector<INPUT> inputs{MouseInput(point, MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta))};
    if (!Send(inputs)) return false;
    SettleAt(point);
    return true;
}

bool PressChord(const KeyChord& chord) {
    std::vector<INPUT> inputs;
    AppendChord(inputs, chord.modifiers, chord.key);
    if (!Send(inputs)) return false;
    Settle(GetForegroundWindow());
    return true;
}

bool TypeText(const std::u16string& text) {
    // A few characters at a time, so a long text never floods the program's input queue.
    const size_t BATCH = 16;
    // Counts UTF-16 units: 40 units go as 16, 16 and 8, with a wait after each batch. Empty text
    // sends nothing and succeeds.
    for (size_t start = 0; start < text.size(); start += BATCH) {
        std::vector<INPUT> inputs;
        for (size_t i = start; i < text.size() && i < start + BATCH; ++i) AppendCharacter(inputs, text[i]);
        if (!Send(inputs)) return false;
        Settle(GetForegroundWindow());
    }
    return true;
}
