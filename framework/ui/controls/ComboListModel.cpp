// ComboListModel: items and selection, the keys of the list, its rows, hovering and choosing.
#include "framework/ui/controls/ComboListModel.h"

#include <algorithm>

#include "framework/strings/Utf16Units.h"

// The pointer refers into the vector, so it must not be kept across AppendItem or ClearItems.
const ComboItem* ComboListModel::ItemAt(int32_t index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return &items[static_cast<size_t>(index)];
}

// The scroll range grows with the item count. The test for size 1 comes after the push, so the
// first item added after ClearItems is selected again too.
bool ComboListModel::AppendItem(std::u16string_view text, int32_t value, ScrollBarModel& list) {
    const size_t kept = CutBeforeFirstHalf(text, COMBO_ITEM_TEXT_MAX);  // the cut keeps a pair whole
    ComboItem item;
    item.itemText = std::u16string(text.substr(0, kept));
    item.value = value;
    items.push_back(std::move(item));
    list.SetRange(0, ItemCount());
    if (items.size() != 1) return false;
    selected = highlighted = 0;
    return true;
}

void ComboListModel::ClearItems(ScrollBarModel& list) {
    items.clear();
    // An empty list gets the same range as a list of one item, never one of zero length.
    list.SetRange(0, 1);
    selected = highlighted = -1;
}

bool ComboListModel::Select(int32_t index) {
    // The cast turns a negative index into a huge one, -1 into 4294967295, so a single comparison
    // rejects both ends, and every index when the list is empty.
    if (static_cast<uint32_t>(index) >= items.size()) return false;
    selected = highlighted = index;
    return true;
}

bool ComboListModel::AdvanceSelection() {
    if (open || selected < 0 || items.empty()) return false;
    // With three items, selection 2 gives 3 >= 3 and returns to 0. The highlight follows, so the
    // next opening scrolls to the new item.
    selected = highlighted = selected + 1 >= ItemCount() ? 0 : selected + 1;
    return true;
}

// Scrolls by the least that brings the highlight into view. With a page of 4 at position 0,
// highlight 6 moves the position to 3, showing rows 3 to 6. Before a page size is known nothing
// moves.
void ComboListModel::ShowHighlighted(ScrollBarModel& list) const {
    const int32_t page = list.pageSize;
    if (highlighted < 0 || page < 1) return;
    if (highlighted < list.position)
        list.SetPosition(highlighted);
    else if (highlighted >= list.position + page)
        list.SetPosition(highlighted - page + 1);
}

bool ComboListModel::Toggle(ScrollBarModel& list) {
    open = open ? 0 : 1;
    if (open) ShowHighlighted(list);
    return open != 0;
}

// Arrows move highlight and selection together, telling the parent at once only while the
// list is closed; Enter takes the highlight; a held toggle key toggles once.
ListOutcome ComboListModel::Key(ListKey key, bool repeated, ScrollBarModel& list) {
    ListOutcome outcome;
    switch (key) {
        case ListKey::ENTER:
            if (!open) {
                outcome.handled = false;
                break;
            }
            // The comparison must come before the assignment, which makes the two equal. Enter on
            // the item already selected closes the list without a notification.
            outcome.notify = highlighted != selected;
            selected = highlighted;
            open = 0;
            outcome.closed = true;
            break;
        case ListKey::PREVIOUS:
        case ListKey::NEXT: {
            const int32_t next = highlighted + (key == ListKey::PREVIOUS ? -1 : 1);
            // The arrows stop at the ends instead of wrapping, and the key still counts as
            // handled. In an empty list the highlight is -1, so NEXT gives 0, which is not below
            // the count of 0.
            if (next < 0 || next >= ItemCount()) break;
            highlighted = selected = next;
            ShowHighlighted(list);
            outcome.notify = !open;
            break;
        }
        case ListKey::TOGGLE:
            // The repeat test comes first, so a held key never reaches Toggle. Opening ends here;
            // only closing reports notify and closed.
            if (repeated || Toggle(list)) break;
            outcome.notify = true;
            outcome.closed = true;
            break;
    }
    return outcome;
}

// Rows are stacked from the top of the area. With top 22, bottom 78 and 13-pixel rows, four rows
// end at 74 and a fifth would end at 87, so it is hidden. Partly visible rows are not shown.
void ComboListModel::LayOutRows(const Rect& itemArea, int32_t rowHeight, int32_t firstRow) {
    int32_t rowTop = itemArea.top;
    bool full = false;  // once a row does not fit, no later item is shown either
    for (int32_t i = 0; i < ItemCount(); ++i) {
        ComboItem& item = items[static_cast<size_t>(i)];
        // Hidden items keep the rowRect of an earlier layout, so a hit test must check shown
        // before it trusts the rectangle.
        item.shown = 0;
        if (i < firstRow) continue;
        if (full || rowTop + rowHeight > itemArea.bottom) {
            full = true;
            continue;
        }
        item.rowRect = Rect{itemArea.left, rowTop, itemArea.right, rowTop + rowHeight};
        item.shown = 1;
        rowTop += rowHeight;
    }
}

int32_t ComboListModel::HoveredItem(int32_t x, int32_t y) const {
    int32_t found = -1;
    for (int32_t i = 0; i < ItemCount(); ++i) {
        const ComboItem& item = items[static_cast<size_t>(i)];
        if (item.shown && item.rowRect.Contains(x, y)) found = i;
    }
    return found;
}

int32_t ComboListModel::ClickedItem(int32_t x, int32_t y, int32_t firstRow) const {
    // A negative first row is treated as 0, which keeps the index inside the vector.
    for (int32_t i = firstRow < 0 ? 0 : firstRow; i < ItemCount(); ++i) {
        const ComboItem& item = items[static_cast<size_t>(i)];
        if (item.shown && item.rowRect.Contains(x, y)) return i;
    }
    return -1;
}

// The index is stored unchecked, so the caller must pass one that names an item, as ClickedItem
// does when it does not return -1.
void ComboListModel::Choose(int32_t index) {
    selected = highlighted = index;
    open = 0;
}

void ComboListModel::Dismiss() {
    // Hovering moves the highlight alone, so closing without a choice has to bring it back;
    // otherwise the next arrow key would start from the hovered item.
    highlighted = selected;
    open = 0;
}
