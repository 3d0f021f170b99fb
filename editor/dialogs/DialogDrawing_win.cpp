// Texts, links, the pointing hand, placement and the dialogs' drag rule.
#include "editor/dialogs/DialogDrawing.h"

#include "editor/dialogs/DialogLayout.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Widget.h"

namespace {
// Draws and measures texts through the caller's Text object, which these helpers overwrite, so a
// caller must set its own string again afterwards. DrawLink gets the geometry from MeasureLink and
// the mouse position from CursorInClient, then uses one colour for caption and underline. The
// placement and drag helpers take the client size from the application and fall back to fixed
// values when there is none.
constexpr int POINTING_HAND_CURSOR = 102;
constexpr int32_t NOWHERE = -100000;
}  // namespace

int32_t TextWidth(Text& text, const std::wstring& value) {
    text.SetText(value);
    return text.GetWidth();
}

void DrawTextAt(Text& text, const std::wstring& value, int32_t x, int32_t baseline, uint32_t argb) {
    if (value.empty()) return;
    text.SetText(value);
    text.Draw(x, baseline, Colour::FromArgb(argb));
}

void DrawTextCentred(Text& text, const std::wstring& value, int32_t centreX, int32_t baseline, uint32_t argb) {
    if (value.empty()) return;
    text.SetText(value);
    // The half width is cut to a whole pixel: a text 51 wide starts 25 left of the centre.
    text.Draw(centreX - text.GetWidth() / 2, baseline, Colour::FromArgb(argb));
}

void CursorInClient(int32_t& x, int32_t& y) {
    // Set first, so that both outputs are defined on each early return and the point lies outside
    // a link on the screen.
    x = y = NOWHERE;
    POINT point{};
    HWND window = g_application ? g_application->GetWindow() : nullptr;
    if (!window || !GetCursorPos(&point) || !ScreenToClient(window, &point)) return;
    x = point.x;
    y = point.y;
}

LinkGeometry MeasureLink(Text& text, const std::wstring& caption, int32_t x, int32_t baseline, LinkStyle style) {
    return LinkAt(style, x, baseline, TextWidth(text, caption));
}

bool CursorInsideClient(int32_t& x, int32_t& y) {
    CursorInClient(x, y);
    const int32_t width = g_application ? g_application->GetWidth() : 0;
    const int32_t height = g_application ? g_application->GetHeight() : 0;
    return x >= 0 && y >= 0 && x < width && y < height;
}

LinkGeometry DrawLink(Text& text, const std::wstring& caption, int32_t x, int32_t baseline, LinkStyle style) {
    const LinkGeometry link = MeasureLink(text, caption, x, baseline, style);
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    CursorInClient(mouseX, mouseY);
    DrawLinkAs(text, caption, x, baseline, link, link.hover.Contains(mouseX, mouseY));
    return link;
}

void DrawLinkAs(Text& text, const std::wstring& caption, int32_t x, int32_t baseline, const LinkGeometry& link,
                bool hot) {
    const Colour colour = Colour::FromArgb(hot ? LINK_HOVER_COLOUR : LINK_COLOUR);
    text.SetText(caption);
    text.Draw(x, baseline, colour);
    RenderSetColour(colour);
    RenderLine(x, link.underlineY, link.hover.right, link.underlineY);
    RenderSetColour(Colour::FromArgb(TEXT_WHITE));
}

void ShowPointingHand() {
    // The cursor is a resource of a module, so a real instance is needed: LoadCursorW with null
    // looks among the system's cursors.
    HINSTANCE instance = g_application ? g_application->instance : GetModuleHandleW(nullptr);
    if (HCURSOR hand = LoadCursorW(instance, MAKEINTRESOURCEW(POINTING_HAND_CURSOR))) SetCursor(hand);
}

Rect CentredInClient(int32_t width, int32_t height) {
    // Without an application the client area counts as being as large as the rectangle, which then
    // starts at (0, 0).
    const int32_t clientWidth = g_application ? g_application->GetWidth() : width;
    const int32_t clientHeight = g_application ? g_application->GetHeight() : height;
    return CentredRect(clientWidth, clientHeight, width, height);
}

void DialogDragTo(Widget& widget, int32_t x, int32_t y) {
    const int32_t clientWidth = g_application ? g_application->GetWidth() : 0;
    const int32_t clientHeight = g_application ? g_application->GetHeight() : 0;
    if (InDragStrip(clientWidth, clientHeight, x, y)) return;
    // The qualified name bypasses virtual dispatch. The dialogs' own DragTo calls this function,
    // so a virtual call would recurse without end.
    widget.Widget::DragTo(x, y);
}
