// Drives an edit-box model with the input read as a script and checks the model's invariants
// after every step (a width and, in a password box, a star for every character; caret and
// anchor in the text and never inside a pair; the text within its limit; lines one after
// another, covering a multi-line text).
//
// The script: three bytes set the box up (mode, limit, size), then each step is an
// operation byte (taken modulo the number of operations) followed by its argument bytes:
//   0 a character code from one byte (below 32: that control code; 0xF0-0xF7 a first half of
//     a pair, 0xF8-0xFF a second half; else that Latin-1 character), 1 a whole code unit from
//     two bytes (high first), 2 a typed pair, 3 a caret key (key, Shift), 4 Backspace,
//     5 Delete, 6 a paste of the following text (an empty text is followed by a byte whose
//     low bit says whether the clipboard holds it), 7 a press (x, y), 8 a drag (x, y, held),
//     9 the release, 10 SetText of the following text, 11 a new mode, 12 a new limit,
//     13 a new size, 14 select all, 15 measuring again.
// A text is a length byte (at most 64 units) and that many one-byte characters as for 0;
// a length byte of 0xFF instead repeats the next character 300 times.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/framework/ui/controls/FixedWidthEditBox.h"

using namespace edittest;

namespace {

constexpr int32_t LIMITS[] = {EDIT_TEXT_LIMIT, 0, 1, 2, 3, 5, 10, 64, -1, 100000};
constexpr int32_t WIDTHS[] = {100, 40, 200, 14, 600};

class Script {
public:
    Script(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool AtEnd() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

char16_t Unit(uint8_t b) {
    if (b >= 0xF8) return static_cast<char16_t>(0xDE00 + (b & 7));
    if (b >= 0xF0) return static_cast<char16_t>(0xD83D - (b & 7));
    return static_cast<char16_t>(b);
}

std::u16string Text(Script& script) {
    const uint8_t length = script.Byte();
    if (length == 0xFF) return std::u16string(300, Unit(script.Byte()));
    std::u16string text;
    for (uint8_t i = 0; i < length % 65; ++i) text.push_back(Unit(script.Byte()));
    return text;
}

Rect BoxOfSize(uint8_t b) {
    const int32_t rows = 1 + (b >> 4) % 6;
    return Rect{3, 7, 3 + WIDTHS[(b & 15) % 5], 7 + 10 + 12 * rows};
}

void Step(FixedWidthEditBox& box, TestClipboard& clipboard, Script& script) {
    switch (script.Byte() % 16) {
        case 0:
            box.TypeCode(Unit(script.Byte()), clipboard);
            break;
        case 1: {
            const uint8_t high = script.Byte();
            box.TypeCode(static_cast<char16_t>(high << 8 | script.Byte()), clipboard);
            break;
        }
        case 2:
            box.TypeCode(0xD83D, clipboard);
            box.TypeCode(static_cast<char16_t>(0xDE00 + (script.Byte() & 0x3F)), clipboard);
            break;
        case 3: {
            const uint8_t key = script.Byte();
            box.MoveCaret(static_cast<CaretMove>(key % 6), (key & 0x80) != 0);
            break;
        }
        case 4:
            box.Backspace();
            break;
        case 5:
            box.DeleteForward();
            break;
        case 6:
            clipboard.text = Text(script);
            clipboard.holdsText = !clipboard.text.empty() || (script.Byte() & 1);
            box.TypeCode(22, clipboard);
            break;
        case 7: {
            const int32_t x = script.Byte() * 3 - 20;
            box.Press(x, script.Byte() - 20);
            break;
        }
        case 8: {
            const int32_t x = script.Byte() * 3 - 20;
            const int32_t y = script.Byte() - 20;
            box.SelectTo(x, y, (script.Byte() & 1) != 0);
            break;
        }
        case 9:
            box.EndSelecting();
            break;
        case 10:
            box.SetText(Text(script));
            break;
        case 11:
            box.SetMode(script.Byte() % 4);
            break;
        case 12:
            box.SetMaxLength(LIMITS[script.Byte() % 10]);
            break;
        case 13:
            box.Place(BoxOfSize(script.Byte()));
            break;
        case 14:
            box.SelectAll();
            break;
        default:
            box.Remeasure();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script(data, size);
    const int32_t mode = script.Byte() % 4;
    const int32_t limit = LIMITS[script.Byte() % 10];
    FixedWidthEditBox box(mode, BoxOfSize(script.Byte()));
    box.SetMaxLength(limit);
    TestClipboard clipboard;
    for (int step = 0; !script.AtEnd(); ++step) {
        Step(box, clipboard, script);
        const std::string broken = BrokenInvariant(box);
        if (!broken.empty()) {
            std::fprintf(stderr, "step %d broke: %s\n", step, broken.c_str());
            std::abort();
        }
    }
    return 0;
}
