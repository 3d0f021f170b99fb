// ComboBox: items and selection, layout of box, button and list, mouse and keys, drawing.
#include "framework/ui/controls/ComboBox.h"

#include <cwchar>
#include <iterator>

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/text/Text.h"

namespace {

// Keeps a list of items with a selected and a highlighted index, and lets the user change them
// through a drop-down list. Draw lays out the parts, sets the scroll bar's page size and records
// each visible item's row; OnMouse later finds items by those recorded rows, so hit tests follow
// the last drawing. Hovering moves only the highlight, while a click on a row or the Enter key
// turns it into the selection. Choices by the user reach the parent through OnCommand, and those
// made by AddItem or SetSelection through Notify.
constexpr int32_t LIST_FRAME_FIRST_IMAGE = 6001001;
constexpr int32_t HIGHLIGHT_IMAGE = 3001005;
constexpr int32_t BUTTON_IMAGE = 3001001;
constexpr int32_t BUTTON_PRESSED_IMAGE = 3001004;
constexpr int LOAD_ORDER[FRAME_IMAGE_COUNT] = {0, 2, 6, 8, 1, 3, 5, 7, 4};
// Windows sets bit 30 of a WM_KEYDOWN lParam when the key was already down.
constexpr MessageLParam KEY_REPEAT_BIT = 1 << 30;

// Alpha is set to full whatever the input has, so opaque black becomes opaque white.
Colour Inverted(const Colour& c) {
    return Colour::FromFloats(1.0f - c.redF, 1.0f - c.greenF, 1.0f - c.blueF, 1.0f);
}

void DrawCells(ImageRecord* images, const Rect& at) {
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) {
        const Rect& cell = images[k].rect;
        RenderDrawTexture(&images[k].texture, Rect{cell.left + at.left, cell.top + at.top,
                                                   cell.right + at.left, cell.bottom + at.top});
    }
}

}  // namespace

ComboBox::ComboBox(Widget* parentWidget) : Button(parentWidget) {
    type = WIDGET_TYPE_COMBO_BOX;
    textColour = Colour::FromArgb(0xFF000000u);
    listScrollBar.orientation = SCROLL_VERTICAL;
    listScrollBar.parent = parentWidget;
}

ComboBox::~ComboBox() {
    Clear();
}

// Walks the linked list, so the cost grows with the index. Null for -1, which is how an empty
// selection is handled in Draw.
const ComboItem* ComboBox::ItemAt(int32_t index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return *std::next(items.begin(), index);
}

// Splits the rectangle into a square button at the right and the box at its left, with the list
// below the box. For 0, 0, 100, 20 and the default sizes the button starts at 80, the list spans
// 0, 20, 80, 84 and the scroll bar runs from 81 to 95.
void ComboBox::SetRect(Rect r) {
    rect = r;
    buttonRect = r;
    buttonRect.left = r.right - (r.bottom - r.top);
    boxRect = r;
    boxRect.right = buttonRect.left;
    listRect = Rect{boxRect.left, boxRect.bottom, buttonRect.left, boxRect.bottom + listHeight};
    // The item area is inset by the sizes of the frame's edge images plus 2, so it is right only
    // once those images are loaded.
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
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) {
        numbers[k] = LIST_FRAME_FIRST_IMAGE + k;
        numbers[FRAME_IMAGE_COUNT + k] = LIST_FRAME_FIRST_IMAGE + k;
    }
    numbers[18] = HIGHLIGHT_IMAGE;
    numbers[19] = BUTTON_IMAGE;
    numbers[20] = BUTTON_PRESSED_IMAGE;
    SetImages(numbers);
    // Set again because the parent may have changed since the constructor ran.
    listScrollBar.parent = parent;
    listScrollBar.index = parent ? static_cast<int32_t>(parent->children.size()) : 0;
    listScrollBar.OnCreate();
    // Repeats the layout now that the image sizes used for the item area are known.
    SetRect(rect);
}

// Stops at the first failed load and keeps what was loaded before it. Each frame is laid out as
// soon as its own nine images are in.
bool ComboBox::SetImages(const int32_t (&numbers)[21]) {
    for (int k : LOAD_ORDER)
        if (!LoadImage(numbers[k], frame[k])) return false;
    LayoutFrame(listRect, frame);
    for (int k : LOAD_ORDER)
        if (!LoadImage(numbers[FRAME_IMAGE_COUNT + k], boxFrame[k])) return false;
    Rect narrowed = boxRect;
    narrowed.right -= 2;
    LayoutFrame(narrowed, boxFrame);
    return LoadImage(numbers[18], highlightImage) && LoadImage(numbers[19], buttonImages[0]) &&
           LoadImage(numbers[20], buttonImages[1]);
}

int32_t ComboBox::AddItem(const wchar_t* itemText, int32_t value) {
    if (!itemText) return TOOLKIT_E_INVALIDARG;
    auto* item = new ComboItem();
    const size_t length = std::wcslen(itemText);
    // The buffer starts zeroed and has one place more than the limit, so a text of 300 characters
    // keeps its first 255 and still ends in a zero.
    std::wmemcpy(item->itemText, itemText, length < COMBO_ITEM_TEXT_MAX ? length : COMBO_ITEM_TEXT_MAX);
    item->value = value;
    // The list owns the item from here; Clear deletes it.
    items.push_back(item);
    listScrollBar.SetRange(0, ItemCount());
    // Also true for the first item added after Clear, which becomes the selection again.
    if (items.size() == 1) {
        selected = highlighted = 0;
        if (parent) parent->Notify(NOTIFY_SELECT, false, this);
    }
    return 0;
}

// Pointers obtained from ItemAt are invalid afterwards. The parent is not told that the selection
// is gone.
void ComboBox::Clear() {
    for (ComboItem* item : items) delete item;
    items.clear();
    listScrollBar.SetRange(0, 1);
    selected = highlighted = -1;
}

int32_t ComboBox::SetSelection(int32_t index) {
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    if (static_cast<uint32_t>(index) >= items.size()) return TOOLKIT_E_INVALIDARG;
    selected = highlighted = index;
    if (parent) parent->Notify(NOTIFY_SELECT, false, this);
    return 0;
}

void ComboBox::SelectNext() {
    if (open || selected < 0 || items.empty()) return;
    // With three items, 2 is followed by 0. A single item stays selected and is still reported.
    selected = highlighted = selected + 1 >= ItemCount() ? 0 : selected + 1;
    SelectedChanged();
}

void ComboBox::SelectedChanged() {
    if (parent) parent->OnCommand(NOTIFY_SELECT, id, this);
}

void ComboBox::CloseList() {
    open = 0;
}

void ComboBox::DropFocusUnlessNavigating() {
    if (parent && !parent->keyboardNavigation) ClearFocusedControl();
}

// Scrolls the open list so the highlighted item is in view.
void ComboBox::ShowHighlighted() {
    // The page size is computed in Draw. With a page of 5 at position 0, highlighting item 7 moves
    // the position to 3, so items 3 to 7 are in view.
    const int32_t page = listScrollBar.pageSize;
    if (highlighted < 0 || page < 1) return;
    if (highlighted < listScrollBar.position)
        listScrollBar.SetPosition(highlighted);
    else if (highlighted >= listScrollBar.position + page)
        listScrollBar.SetPosition(highlighted - page + 1);
}

// Closes the list without reporting to the parent.
void ComboBox::OnKillFocus() {
    focused = 0;
    pressed = 0;
    open = 0;
}

// The open list's scroll bar is asked first, because it lies outside listRect and a press on it
// would otherwise count as a press elsewhere and close the list.
bool ComboBox::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) {
    if (!enabled || !visible) return false;
    // The list's scroll bar is there only while the list is open.
    if (open && listScrollBar.OnMouse(message, x, y, wParam, lParam)) return true;
    switch (message) {
        case WM_MOUSEMOVE: {
            if (!open || !listRect.Contains(x, y)) return false;
            int32_t index = 0;
            for (const ComboItem* item : items) {
                // Items not drawn last time keep an old rowRect, so shown must be checked before
                // it.
                if (item->shown && item->rowRect.Contains(x, y)) highlighted = index;
                ++index;
            }
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (buttonRect.Contains(x, y)) {
                pressed = 1;
                if (!focused) {
                    SetFocusedControl(this);
                    // If the focus did not arrive here, the press is consumed but the list stays
                    // as it was.
                    if (g_focusedControl != this) return true;
                }
                open = open ? 0 : 1;
                if (open) {
                    ShowHighlighted();
                } else {
                    DropFocusUnlessNavigating();
                }
                return true;
            }
            if (open && listRect.Contains(x, y)) {
                int32_t index = 0;
                for (const ComboItem* item : items) {
                    // The position may have changed since the last drawing, so items now scrolled
                    // off the top are skipped even if still marked as shown.
                    if (index >= listScrollBar.position && item->shown && item->rowRect.Contains(x, y)) {
                        selected = highlighted = index;
                        CloseList();
                        DropFocusUnlessNavigating();
                        SelectedChanged();  // the parent may close itself: touch nothing after
                        return true;
                    }
                    ++index;
                }
                // A press on the list's border or on empty space below the rows is consumed and
                // leaves the list open.
                return true;
            }
            bool notify = false;
            if (open) {
                // A press elsewhere drops the hovered item and goes back to the selection. The
                // parent is told although the selection is unchanged, and false is returned for
                // the press.
                highlighted = selected;
                CloseList();
                notify = true;
            }
            pressed = 0;
            DropFocusUnlessNavigating();
            if (notify) SelectedChanged();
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

bool ComboBox::OnKey(uint32_t message, MessageWParam key, MessageLParam lParam) {
    if (!enabled || !visible || message != WM_KEYDOWN) return false;
    switch (key) {
        case VK_RETURN: {
            if (!open) return false;
            // Must be compared before the next line makes the two equal.
            const bool changed = highlighted != selected;
            selected = highlighted;
            CloseList();
            DropFocusUnlessNavigating();
            if (changed) SelectedChanged();
            return true;
        }
        case VK_LEFT:
        case VK_UP:
            // The arrows stop at the ends instead of wrapping. They move the selection even while
            // the list is open, but these steps are reported only when it is closed.
            if (highlighted > 0) {
                highlighted = selected = highlighted - 1;
                ShowHighlighted();
                if (!open) SelectedChanged();
            }
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            if (highlighted + 1 < ItemCount()) {
                highlighted = selected = highlighted + 1;
                ShowHighlighted();
                if (!open) SelectedChanged();
            }
            return true;
        case VK_F4:
            if (lParam & KEY_REPEAT_BIT) return true;  // a held key toggles once
            open = open ? 0 : 1;
            if (open) {
                ShowHighlighted();
                return true;
            }
            DropFocusUnlessNavigating();
            SelectedChanged();
            return true;
        default:
            return false;
    }
}

// Draws whole rows only, starting at the scroll position. With a font size of 12 rows are 14 high,
// so an item area of 58 shows four, and from position 2 these are items 2 to 5.
void ComboBox::DrawList() {
    DrawCells(frame, listRect);
    listScrollBar.Draw();
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    int32_t index = 0;
    int32_t rowTop = itemArea.top;
    bool full = false;
    for (ComboItem* item : items) {
        const int32_t i = index++;
        if (i < listScrollBar.position) {
            item->shown = 0;
            continue;
        }
        if (full || rowTop + RowHeight() > itemArea.bottom) {
            full = true;
            item->shown = 0;
            continue;
        }
        // OnMouse uses this rectangle to find the item under the pointer.
        item->rowRect = Rect{itemArea.left, rowTop, itemArea.right, rowTop + RowHeight()};
        item->shown = 1;
        Colour colour = textColour;
        if (i == highlighted) {
            RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
            RenderDrawTexture(&highlightImage.texture, item->rowRect);
            colour = Inverted(textColour);
        }
        text->SetText(item->itemText);
        text->Draw(item->rowRect.left, rowTop + baselineOffset + 1, colour);
        rowTop += RowHeight();
    }
}

void ComboBox::Draw() {
    if (!visible) return;
    // Done at each drawing so that changes to rect, listHeight or scrollBarWidth take effect.
    SetRect(rect);
    // Counts the rows that fit whole, the same rule as in DrawList, so that ShowHighlighted
    // scrolls by what is really visible.
    if (fontSize != 0) listScrollBar.SetPageSize((itemArea.bottom - itemArea.top) / RowHeight());
    if (open) {
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        DrawList();
    }
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    RenderDrawTexture(&buttonImages[pressed ? 1 : 0].texture, buttonRect);
    DrawCells(boxFrame, boxRect);
    if (const ComboItem* item = ItemAt(selected)) {
        text->SetText(item->itemText);
        text->Draw(boxRect.left + baselineOffset / 2,
                   (boxRect.bottom - boxRect.top) / 2 + baselineOffset + boxRect.top - fontSize / 2,
                   textColour);
    }
}
