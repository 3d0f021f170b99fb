// ComboBox: layout of box, button and list, the mouse and keys handed to the model, drawing.
#include "framework/ui/controls/ComboBox.h"

#include <cwchar>

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"
#include "framework/ui/Painting.h"

namespace {

constexpr int32_t LIST_FRAME_FIRST_IMAGE = 6001001;
constexpr int32_t HIGHLIGHT_IMAGE = 3001005;
constexpr int32_t BUTTON_IMAGE = 3001001;
constexpr int32_t BUTTON_PRESSED_IMAGE = 3001004;
// Bit 30 of a key message's lParam is set when the key was already down, which marks an automatic
// repeat.
constexpr MessageLParam KEY_REPEAT_BIT = 1 << 30;

}  // namespace

// The scroll bar is a member, not one of the parent's children, so the box itself must pass it the
// mouse, draw it and place it.
ComboBox::ComboBox(Widget* parentWidget) : Button(parentWidget) {
    type = WIDGET_TYPE_COMBO_BOX;
    textColour = Colour::FromArgb(0xFF000000u);
    listScrollBar.orientation = SCROLL_VERTICAL;
    listScrollBar.parent = parentWidget;
}

// All other rectangles derive from r. For 0,0 to 100,20 the button is a square as wide as the box
// is high, from 80 to 100, and the text box takes 0 to 80. With the default listHeight of 64 the
// list spans 0,20 to 80,84, and its scroll bar starts one pixel to the right, at 81 to 95.
void ComboBox::SetRect(Rect r) {
    rect = r;
    buttonRect = r;
    buttonRect.left = r.right - (r.bottom - r.top);
    boxRect = r;
    boxRect.right = buttonRect.left;
    listRect = Rect{boxRect.left, boxRect.bottom, buttonRect.left, boxRect.bottom + listHeight};
    // The item area is the list less its border images and a 2-pixel margin, so it is right only
    // once the frame images are loaded.
    itemArea = Rect{listRect.left + frame[3].width + 2, listRect.top + frame[1].anchorY + 2,
                    listRect.right - frame[5].anchorX - 2, listRect.bottom - frame[7].anchorY - 2};
    listScrollBar.SetRect(
        Rect{listRect.right + 1, listRect.top, listRect.right + 1 + scrollBarWidth, listRect.bottom});
    LayoutFrame(listRect, frame);
    Rect narrowed = boxRect;
    narrowed.right -= 2;
    LayoutFrame(narrowed, boxFrame);
}

void ComboBox::OnCreate() {
    int32_t numbers[21];
    // The list and the text box use the same nine images but need separate arrays, because each is
    // laid out to its own size. Slots 0 to 8 are the list's and 9 to 17 the box's.
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) {
        numbers[k] = LIST_FRAME_FIRST_IMAGE + k;
        numbers[FRAME_IMAGE_COUNT + k] = LIST_FRAME_FIRST_IMAGE + k;
    }
    numbers[18] = HIGHLIGHT_IMAGE;
    numbers[19] = BUTTON_IMAGE;
    numbers[20] = BUTTON_PRESSED_IMAGE;
    SetImages(numbers);
    listScrollBar.parent = parent;
    listScrollBar.index = parent ? static_cast<int32_t>(parent->children.size()) : 0;
    listScrollBar.OnCreate();
    // The rectangles are computed again now that the images are loaded, since itemArea depends on
    // their sizes.
    SetRect(rect);
}

// Each frame is laid out as soon as its nine images are in. The first image that fails ends the
// loading, and the members after it keep what they held.
bool ComboBox::SetImages(const int32_t (&numbers)[21]) {
    for (int k : FRAME_LOAD_ORDER)
        if (!LoadImage(numbers[k], frame[k])) return false;
    LayoutFrame(listRect, frame);
    for (int k : FRAME_LOAD_ORDER)
        if (!LoadImage(numbers[FRAME_IMAGE_COUNT + k], boxFrame[k])) return false;
    Rect narrowed = boxRect;
    narrowed.right -= 2;
    LayoutFrame(narrowed, boxFrame);
    return LoadImage(numbers[18], highlightImage) && LoadImage(numbers[19], buttonImages[0]) &&
           LoadImage(numbers[20], buttonImages[1]);
}

// Only an item added to an empty list notifies the parent, because it becomes the selection
// without anyone choosing it. Later items leave the selection alone. This goes through Notify,
// whereas choices by the user go through OnCommand in SelectedChanged.
int32_t ComboBox::AddItem(const wchar_t* itemText, int32_t value) {
    if (!itemText) return TOOLKIT_E_INVALIDARG;
    const bool first = AppendItem(ToU16String(itemText), value, listScrollBar);
    if (first && parent) parent->Notify(NOTIFY_SELECT, false, this);
    return 0;
}

void ComboBox::Clear() {
    ClearItems(listScrollBar);
}

// The parent is notified even when index is already the selection. An open list stays open.
int32_t ComboBox::SetSelection(int32_t index) {
    if (!Select(index)) return TOOLKIT_E_INVALIDARG;
    if (parent) parent->Notify(NOTIFY_SELECT, false, this);
    return 0;
}

void ComboBox::SelectNext() {
    if (AdvanceSelection()) SelectedChanged();
}

void ComboBox::SelectedChanged() {
    if (parent) parent->OnCommand(NOTIFY_SELECT, id, this);
}

// Without keyboard navigation the box holds the focus only while it is being used. With it, the
// focus stays so that the keys go on working.
void ComboBox::DropFocusUnlessNavigating() {
    if (parent && !parent->keyboardNavigation) ClearFocusedControl();
}

// Losing the focus for whatever reason also closes the list, so an open list always goes with a
// focused box.
void ComboBox::OnKillFocus() {
    focused = 0;
    pressed = 0;
    open = 0;
}

// A press on the button takes the focus first; a box that cannot have it does not open.
bool ComboBox::PressButton() {
    pressed = 1;
    if (!focused) {
        SetFocusedControl(this);
        // If the focus went elsewhere or was refused, the press is still consumed but the list
        // stays closed.
        if (g_focusedControl != this) return true;
    }
    // Toggle returns whether the list is now open, so the focus is given up only when this press
    // closed it.
    if (!Toggle(listScrollBar)) DropFocusUnlessNavigating();
    return true;
}

// The parent may close itself when it hears: nothing touches the box after a notification.
bool ComboBox::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) {
    if (!enabled || !visible) return false;
    // The list's scroll bar is there only while the list is open.
    if (open && listScrollBar.OnMouse(message, x, y, wParam, lParam)) return true;
    switch (message) {
        case WM_MOUSEMOVE: {
            if (!open || !listRect.Contains(x, y)) return false;
            const int32_t hovered = HoveredItem(x, y);
            // Between rows or on the border HoveredItem gives -1, and the last highlight stays.
            // Only the highlight follows the pointer; the selection waits for a click or Enter.
            if (hovered >= 0) highlighted = hovered;
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (buttonRect.Contains(x, y)) return PressButton();
            if (open && listRect.Contains(x, y)) {
                const int32_t clicked = ClickedItem(x, y, listScrollBar.position);
                // A click inside the list but on no row is consumed and leaves the list open.
                if (clicked < 0) return true;
                // The choice is stored first, so the parent finds the new selection when
                // SelectedChanged, the last step, reaches it.
                Choose(clicked);
                DropFocusUnlessNavigating();
                SelectedChanged();
                return true;
            }
            // The state is saved because both Dismiss and the loss of focus clear open, and the
            // later test must know whether this press closed a list.
            const bool wasOpen = open != 0;
            if (wasOpen) Dismiss();
            pressed = 0;
            DropFocusUnlessNavigating();
            if (wasOpen) SelectedChanged();
            return false;
        }
        case WM_LBUTTONUP:
            if (pressed && rect.Contains(x, y)) {
                pressed = 0;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Keys not listed are declined, which lets Tab reach the panel's own navigation. The arrows are
// taken even at either end of the list, so a focused box keeps them from moving the focus to
// another control.
bool ComboBox::OnKey(uint32_t message, MessageWParam key, MessageLParam lParam) {
    if (!enabled || !visible || message != WM_KEYDOWN) return false;
    ListKey listKey = ListKey::ENTER;
    switch (key) {
        case VK_RETURN:
            listKey = ListKey::ENTER;
            break;
        case VK_LEFT:
        case VK_UP:
            listKey = ListKey::PREVIOUS;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            listKey = ListKey::NEXT;
            break;
        case VK_F4:
            listKey = ListKey::TOGGLE;
            break;
        default:
            return false;
    }
    // Key changes only the model and reports back; the focus and the parent are dealt with here.
    // The outcome is a local copy, so it can still be read after the notification.
    const ListOutcome outcome = Key(listKey, (lParam & KEY_REPEAT_BIT) != 0, listScrollBar);
    if (outcome.closed) DropFocusUnlessNavigating();
    if (outcome.notify) SelectedChanged();
    return outcome.handled;
}

void ComboBox::DrawList() {
    DrawFrameCells(frame, listRect.left, listRect.top);
    listScrollBar.Draw();
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    // This stores each item's rectangle and shown flag, which the mouse tests in HoveredItem and
    // ClickedItem rely on. Hits therefore go by the rows as last drawn. The scroll position serves
    // directly as the index of the first row.
    LayOutRows(itemArea, RowHeight(), listScrollBar.position);
    for (int32_t i = 0; i < ItemCount(); ++i) {
        ComboItem& item = items[static_cast<size_t>(i)];
        if (!item.shown) continue;
        Colour colour = textColour;
        if (i == highlighted) {
            RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
            // The highlight is stretched over the whole row before the text, whose colour is
            // inverted to stand out on it.
            RenderDrawTexture(&highlightImage.texture, item.rowRect);
            colour = InvertedColour(textColour);
        }
        text->SetText(ToWString(item.itemText));
        text->Draw(item.rowRect.left, item.rowRect.top + baselineOffset + 1, colour);
    }
}

void ComboBox::Draw() {
    if (!visible) return;
    // Laying out on each draw picks up changes to public fields such as listHeight, scrollBarWidth
    // and rect without a separate call.
    SetRect(rect);
    // A page is the number of whole rows that fit. With font size 11 a row is 13 pixels, so an
    // item area 56 pixels high gives 4. It is set while the list is closed too, so opening can
    // scroll to the highlight.
    if (fontSize != 0) listScrollBar.SetPageSize((itemArea.bottom - itemArea.top) / RowHeight());
    if (open) {
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        DrawList();
    }
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    RenderDrawTexture(&buttonImages[pressed ? 1 : 0].texture, buttonRect);
    DrawFrameCells(boxFrame, boxRect.left, boxRect.top);
    // ItemAt gives null for a selection of -1, so an empty box is drawn without text.
    if (const ComboItem* item = ItemAt(selected)) {
        text->SetText(ToWString(item->itemText));
        text->Draw(boxRect.left + baselineOffset / 2,
                   (boxRect.bottom - boxRect.top) / 2 + baselineOffset + boxRect.top - fontSize / 2,
                   textColour);
    }
}
