// Drawing and hit helpers shared by the editor's dialogs: texts at a baseline, centred texts,
// links that turn red under the mouse, the pointing hand, centred placement, and the drag
// rule of the movable dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "editor/shell/PageLinks.h"
#include "framework/render/Rect.h"

class Text;
class Widget;

constexpr uint32_t TEXT_BLACK = 0xFF000000u;
constexpr uint32_t TEXT_WHITE = 0xFFFFFFFFu;

int32_t TextWidth(Text& text, const std::wstring& value);
void DrawTextAt(Text& text, const std::wstring& value, int32_t x, int32_t baseline, uint32_t argb);
// x is the centre: the text starts at centreX - width / 2.
void DrawTextCentred(Text& text, const std::wstring& value, int32_t centreX, int32_t baseline, uint32_t argb);

// The cursor in the main window's client coordinates; far outside when there is none.
void CursorInClient(int32_t& x, int32_t& y);
// The same; false when there is none or it lies outside the client area.
bool CursorInsideClient(int32_t& x, int32_t& y);
// The link drawn at (x, baseline): red while the cursor is in its hover rectangle, else blue,
// with a line of the same colour under it. Returns where it lies.
LinkGeometry DrawLink(Text& text, const std::wstring& caption, int32_t x, int32_t baseline, LinkStyle style);
// A link lying at `link` drawn red when hot, else blue, for panels that decide themselves when
// a link is hot.
void DrawLinkAs(Text& text, const std::wstring& caption, int32_t x, int32_t baseline, const LinkGeometry& link,
                bool hot);
// Where the link would lie, without drawing it.
LinkGeometry MeasureLink(Text& text, const std::wstring& caption, int32_t x, int32_t baseline, LinkStyle style);
void ShowPointingHand();  // cursor resource 102

// A width x height rectangle centred in the main window's client area.
Rect CentredInClient(int32_t width, int32_t height);

// The DragTo of the movable dialogs: nothing while the point lies in the title frame's drag
// strips (the dialog does not move and its drag point stays), else the widget's own drag.
void DialogDragTo(Widget& widget, int32_t x, int32_t y);
