// The rules the editor's dialogs share, apart from drawing: where a centred dialog lies, the
// title frame's two drag strips, how a message is cut into lines and how the About panel's
// version notice is formatted. Platform-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/render/Rect.h"

constexpr int32_t TITLE_STRIP_HEIGHT = 70;   // the top strip that moves the window
constexpr int32_t BOTTOM_STRIP_HEIGHT = 20;  // and the bottom one
constexpr int32_t MESSAGE_LINE_COUNT = 5;
constexpr int32_t HELP_LINE_COUNT = 10;
// The two arguments of the About panel's version notice (text 400).
constexpr double ABOUT_VERSION = 1.4;
constexpr int32_t ABOUT_BUILD = 40;

// A width x height rectangle centred in a client area (half sizes by integer division).
Rect CentredRect(int32_t clientWidth, int32_t clientHeight, int32_t width, int32_t height);
// The point lies in the top 70 or the bottom 20 pixels of the client area.
bool InDragStrip(int32_t clientWidth, int32_t clientHeight, int32_t x, int32_t y);

// A message cut at line feeds into at most five lines: each line ends before the next line
// feed, except that when the rest has no line feed or starts with one, the line is the whole
// rest and the split ends. Text after the fifth line is dropped; lines after the last one
// taken stay empty.
std::array<std::u16string, MESSAGE_LINE_COUNT> SplitMessageLines(std::u16string text);
// The help text in at most ten lines, each up to its line feed (not kept), the last to the
// end of the text.
std::vector<std::u16string> SplitHelpLines(const std::u16string& text);
// Text 400 with the version and build number: only conversions that fit a floating-point
// number then an integer are filled in; every other '%' stays as it stands.
std::u16string FormatVersionNotice(const std::u16string& format);
