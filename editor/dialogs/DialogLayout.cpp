// Dialog placement, drag strips, message lines and the version notice.
#include "editor/dialogs/DialogLayout.h"

#include "framework/strings/TextFormat.h"

// Computes dialog geometry and cuts texts from the arguments alone, with no window or drawing
// state. Here each half is rounded down by itself, so an odd size loses a pixel: width 255 in a
// client 800 wide gives 273 to 527.
Rect CentredRect(int32_t clientWidth, int32_t clientHeight, int32_t width, int32_t height) {
    const int32_t cx = clientWidth / 2;
    const int32_t cy = clientHeight / 2;
    const int32_t a = width / 2;
    const int32_t b = height / 2;
    return Rect{cx - a, cy - b, cx + a, cy + b};
}

bool InDragStrip(int32_t clientWidth, int32_t clientHeight, int32_t x, int32_t y) {
    const Rect top{0, 0, clientWidth, TITLE_STRIP_HEIGHT};
    const Rect bottom{0, clientHeight - BOTTOM_STRIP_HEIGHT, clientWidth, clientHeight};
    return top.Contains(x, y) || bottom.Contains(x, y);
}

std::array<std::u16string, MESSAGE_LINE_COUNT> SplitMessageLines(std::u16string text) {
    std::array<std::u16string, MESSAGE_LINE_COUNT> lines;
    for (int32_t i = 0; i < MESSAGE_LINE_COUNT; ++i) {
        const size_t feed = text.find(u'\n');
        // The rest is taken whole, line feeds included: "ab\n\ncd" gives "ab" and then "\ncd" as
        // the second and last line taken.
        if (feed == std::u16string::npos || feed == 0) {
            lines[i] = text;
            break;
        }
        lines[i] = text.substr(0, feed);
        text.erase(0, feed + 1);
    }
    return lines;
}

std::vector<std::u16string> SplitHelpLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size() && static_cast<int32_t>(lines.size()) < HELP_LINE_COUNT) {
        const size_t feed = text.find(u'\n', start);
        const size_t end = feed == std::u16string::npos ? text.size() : feed;
        lines.push_back(text.substr(start, end - start));
        // A feed at the very end adds no empty line, so "a\n" gives one line, while "a\n\nb" gives
        // three with an empty one between.
        start = end == text.size() ? end : end + 1;
    }
    return lines;
}

std::u16string FormatVersionNotice(const std::u16string& format) {
    const FormatArgument arguments[] = {FormatArgument::Floating(ABOUT_VERSION),
                                        FormatArgument::Integer(ABOUT_BUILD)};
    return FormatText(format, arguments, 2);
}
