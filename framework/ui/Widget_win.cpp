// Widget: construction and destruction, the message routing of a panel to its children,
// dragging, hover tracking, drawing and the child list.
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/skin/SkinStore.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Control.h"
#include "framework/ui/Painting.h"
#include "framework/ui/TooltipPlacement.h"
#include "framework/ui/Widget.h"

namespace {

constexpr int POINTING_HAND_CURSOR_RESOURCE = 102;
constexpr int32_t FIRST_CLOSING_CHILD_ID = 2;
constexpr int32_t LAST_CLOSING_CHILD_ID = 4;
constexpr int32_t TOOLTIP_FRAME_FIRST_IMAGE = 12001001;

}  // namespace

// Without an application object the fixed file name is used, so a widget or button can be
// constructed before g_application is set.
std::wstring GetApplicationFontName() {
    return g_application ? g_application->GetFontName() : L"mingliu.ttc";
}

// The qualified call names this class's SetFont, the version a constructor runs in any case, since
// a derived override is not reachable yet. It creates the text object that DrawTooltip later uses
// without a null check.
Widget::Widget() {
    Widget::SetFont(GetApplicationFontName(), 12);
}

// The focus is settled first, because HoldsFocusedChild reads the parent of the focused control
// and that control must still exist. Clearing the global afterwards would mean reading a deleted
// child. The widget owns its children and its text object, and both end here.
Widget::~Widget() {
    if (HoldsFocusedChild()) g_focusedControl = nullptr;
    hoveredChild = nullptr;
    for (Control* child : children) delete child;
    children.clear();
    if (text) {
        text->ReleaseFont();
        delete text;
        text = nullptr;
    }
}

// The focus is one global for the whole application, so a panel owns it only when the focused
// control names this panel as its parent. With no focus at all the answer is false.
bool Widget::HoldsFocusedChild() const {
    return g_focusedControl && g_focusedControl->parent == this;
}

// The focused child is offered the message before the panel looks at it, if it is enabled. What it
// declines is sorted into keys and activation, or into the mouse range from WM_MOUSEMOVE to
// WM_MBUTTONDBLCLK, which stops short of the wheel messages. A panel with mouseEnabled off ignores
// the mouse, though its focused child has still had its turn.
bool Widget::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    if (HoldsFocusedChild() && g_focusedControl->enabled &&
        g_focusedControl->OnMessage(message, wParam, lParam))
        return true;
    switch (message) {
        case WM_ACTIVATEAPP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return HandleKeyMessage(message, wParam, lParam);
        default:
            break;
    }
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK && mouseEnabled)
        return HandleMouseMessage(message, wParam, lParam);
    return false;
}

bool Widget::HandleKeyMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    const bool focusedChild = HoldsFocusedChild() && g_focusedControl->enabled;
    if (message == WM_ACTIVATEAPP) {
        // wParam is nonzero when the application becomes active. g_focusedControl itself stays set
        // when the application goes inactive, which is how the same child gets OnSetFocus on
        // return. False leaves the message unconsumed.
        if (focusedChild) {
            if (wParam)
                g_focusedControl->OnSetFocus();
            else
                g_focusedControl->OnKillFocus();
        }
        return false;
    }
    if (focusedChild && g_focusedControl->OnKey(message, wParam, lParam)) return true;
    // Navigation reacts to WM_KEYDOWN alone, so key releases and Alt combinations, which arrive as
    // WM_SYSKEYDOWN, do not move the focus.
    if (message != WM_KEYDOWN || !keyboardNavigation) return false;
    switch (wParam) {
        case VK_TAB:
            // Tab is the key that can start navigation: with nothing focused it picks the default
            // child, while the arrows below are left unhandled. The top bit of GetAsyncKeyState is
            // set while Shift is down, so Shift+Tab passes false, as Left and Up do.
            if (!g_focusedControl)
                FocusDefaultChild();
            else
                FocusNext((GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0);
            return true;
        case VK_LEFT:
        case VK_UP:
            if (!g_focusedControl) return false;
            FocusNext(false);
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            if (!g_focusedControl) return false;
            FocusNext(true);
            return true;
        default:
            return false;
    }
}

bool Widget::HandleMouseMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    // Draw compares this stamp with the current frame time, so a tooltip waits for a frame later
    // than the last mouse message. The tooltip is emptied on each message and filled again below
    // from the child under the pointer.
    lastMouseTime = g_application ? g_application->frameTime : 0;
    tooltip.clear();
    // The 16-bit cast keeps the sign. A pointer one pixel left of the client area arrives as
    // 0xFFFF and must become -1, not 65535.
    const int32_t x = static_cast<int16_t>(LOWORD(lParam));
    const int32_t y = static_cast<int16_t>(HIWORD(lParam));

    // The focused child comes before the child under the pointer because it may need events
    // outside its own rectangle: a pressed button must see the release wherever it happens, and a
    // combo box's open list lies below the box.
    if (HoldsFocusedChild() && g_focusedControl->enabled &&
        g_focusedControl->OnMouse(message, x, y, wParam, lParam))
        return true;
    Control* child = ChildAt(x, y);
    if (child && child->enabled) {
        tooltip = child->tooltip;
        if (child->OnMouse(message, x, y, wParam, lParam)) return true;
    } else if (message == WM_LBUTTONDOWN && HoldsFocusedChild()) {
        g_focusedControl->OnKillFocus();
        g_focusedControl = nullptr;
    }

    switch (message) {
        case WM_MOUSEMOVE:
            // The comparison is with the whole flag word, so the panel is dragged only while the
            // left button is the sole flag; with Ctrl or Shift also held the move counts as
            // hovering.
            if (wParam == MK_LBUTTON && dragging)
                DragTo(x, y);
            else
                OnMouseMove(x, y);
            return false;
        case WM_LBUTTONDOWN: {
            const bool isFrame = g_application && g_application->frameWidget == this;
            if (!rect.Contains(x, y) || isFrame) return false;
            // innerRect is relative to the panel's corner, while x and y are client coordinates,
            // so it is shifted first. With rect.left 100 and innerRect.left 8, the inner area
            // starts at 108. A press inside it is consumed without dragging; only the border
            // around it starts a drag. The application's frame widget has already returned false
            // above.
            const Rect inner{rect.left + innerRect.left, rect.top + innerRect.top,
                             rect.left + innerRect.right, rect.top + innerRect.bottom};
            if (inner.Contains(x, y)) return true;
            dragging = 1;
            dragX = x;
            dragY = y;
            return true;
        }
        case WM_LBUTTONUP:
            dragging = 0;
            return false;
        default:
            return false;
    }
}

// Only the rectangle is stored. The frame cells and innerRect are computed in SetFrameImages, from
// the rectangle set by then.
void Widget::SetRect(Rect newRect) {
    rect = newRect;
}

// Ids 2 to 4 close the panel whatever the notification code. An override that wants other
// behaviour for those ids must not pass them on to this version.
void Widget::OnCommand(int32_t /*code*/, int32_t childId, Control* /*child*/) {
    if (childId >= FIRST_CLOSING_CHILD_ID && childId <= LAST_CLOSING_CHILD_ID) Close();
}

// Children hold client coordinates, not panel-relative ones, so each must move with the panel.
// They go through SetRect because a control such as ComboBox derives further rectangles from its
// own.
void Widget::DragTo(int32_t x, int32_t y) {
    const int32_t dx = x - dragX;
    const int32_t dy = y - dragY;
    for (Control* child : children) {
        Rect moved = child->rect;
        moved.left += dx;
        moved.right += dx;
        moved.top += dy;
        moved.bottom += dy;
        child->SetRect(moved);
    }
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    // The next move is measured from here. With dragX 50, a move to 57 shifts everything by 7 and
    // a following move to 60 by 3; keeping 50 would add the first 7 again.
    dragX = x;
    dragY = y;
}

void Widget::OnMouseMove(int32_t x, int32_t y) {
    Control* child = ChildAt(x, y);
    if (visible && child && child->visible && child->type == WIDGET_TYPE_BUTTON) {
        HINSTANCE instance = g_application ? g_application->instance : GetModuleHandleW(nullptr);
        // If the cursor resource cannot be loaded, the current cursor is left as it is.
        if (HCURSOR hand = LoadCursorW(instance, MAKEINTRESOURCEW(POINTING_HAND_CURSOR_RESOURCE)))
            SetCursor(hand);
    }
    // Enter and leave are sent only when the child under the pointer changes, the old one hearing
    // first. Moving onto bare panel makes hoveredChild null, so the old child still gets its
    // leave.
    if (child != hoveredChild) {
        if (hoveredChild) hoveredChild->OnMouseLeave();
        hoveredChild = child;
        if (child) child->OnMouseEnter();
    }
}

void Widget::Close() {
    if (g_application) g_application->RemoveWidget(this);
}

void Widget::OnCreate() {
    int32_t numbers[FRAME_IMAGE_COUNT];
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = DEFAULT_FRAME_FIRST_IMAGE + k;
    SetFrameImages(numbers);
}

bool Widget::LoadImage(int32_t imageNumber, ImageRecord& image) {
    return g_skinStore.GetImage(static_cast<uint32_t>(imageNumber), image, true);
}

// Only the size of the area is used, so cells are laid out relative to its corner and DrawFrame
// adds the position. That is why DragTo can move the panel without laying the frame out again.
void Widget::LayoutFrame(Rect area, ImageRecord* images) {
    LayoutFrameCells(area.Width(), area.Height(), images);
}

void Widget::DrawFrame() {
    RenderSetColour(frameTint);
    DrawFrameCells(frame, rect.left, rect.top);
}

void Widget::Draw() {
    if (!visible) return;
    DrawFrame();
    const bool focusedHere = HoldsFocusedChild();
    // The focused child is held back and drawn last, so that an open combo box list covers its
    // siblings instead of being painted over by them.
    for (Control* child : children)
        if (child->visible && !(focusedHere && child == g_focusedControl)) child->Draw();
    if (focusedHere && g_focusedControl->visible) g_focusedControl->Draw();
    const uint32_t now = g_application ? g_application->frameTime : 0;
    // Without an application both times are 0, so no tooltip is drawn.
    if (now != lastMouseTime && !tooltip.empty()) DrawTooltip();
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
}

void Widget::DrawTooltipFrame(const Rect& box) {
    // One set of images serves every widget. The flag is set before loading, so an image that
    // fails is not requested again on each frame. The layout is redone on each call because the
    // box size follows the text.
    static ImageRecord tooltipFrame[FRAME_IMAGE_COUNT];
    static bool tooltipFrameLoaded = false;
    if (!tooltipFrameLoaded) {
        tooltipFrameLoaded = true;
        for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) LoadImage(TOOLTIP_FRAME_FIRST_IMAGE + k, tooltipFrame[k]);
    }
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    LayoutFrame(box, tooltipFrame);
    DrawFrameCells(tooltipFrame, box.left, box.top);
}

void Widget::DrawTooltip() {
    HWND window = g_application ? g_application->GetWindow() : nullptr;
    POINT cursor{};
    RECT client{};
    // The cursor position comes in screen coordinates and must be converted before it is compared
    // with the client area. If any call fails, or the pointer is outside the client area, the
    // tooltip is skipped for this frame.
    if (!window || !GetCursorPos(&cursor) || !ScreenToClient(window, &cursor) ||
        !GetClientRect(window, &client))
        return;
    const int32_t clientWidth = client.right - client.left;
    const int32_t clientHeight = client.bottom - client.top;
    const int32_t x = cursor.x;
    const int32_t y = cursor.y;
    if (x < 0 || y < 0 || x >= clientWidth || y >= clientHeight) return;
    // The text must be set before GetWidth, since the box is sized from that width.
    text->SetText(tooltip);
    const int32_t w = text->GetWidth();
    const Rect box = TooltipBox(x, y, w, fontSize, clientWidth, clientHeight);
    DrawTooltipFrame(box);
    text->Draw(box.left + 3, box.top + 12, Colour::FromArgb(0xFF000000u));
}

bool Widget::HitTest(int32_t x, int32_t y) {
    return rect.Contains(x, y);
}

// The text object is made once and then reused. Its old font is released before the new one is
// set, and fontSize is kept for the tooltip box and for the layout of derived controls.
void Widget::SetFont(const std::wstring& fontFile, int32_t pixelSize) {
    if (!text)
        text = new Text();
    else
        text->ReleaseFont();
    fontSize = pixelSize;
    text->SetFont(g_renderer, fontFile, pixelSize);
}

// Loading stops at the first failure, leaving the cells already loaded replaced and the layout and
// innerRect as they were. On success the layout must run before frame[4].rect is read, because the
// inner area is the centre cell's rectangle.
bool Widget::SetFrameImages(const int32_t (&imageNumbers)[FRAME_IMAGE_COUNT]) {
    for (int k : FRAME_LOAD_ORDER)
        if (!LoadImage(imageNumbers[k], frame[k])) return false;
    LayoutFrame(rect, frame);
    const Rect& centre = frame[4].rect;
    SetInnerRect(centre.left, centre.top, centre.right, centre.bottom);
    return true;
}

void Widget::SetInnerRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    innerRect = Rect{left, top, right, bottom};
}

void Widget::SetTextColour(Colour colour) {
    textColour = colour;
}

std::wstring Widget::GetTooltip() const {
    return tooltip;
}
