// ComboListModel: the drop-down list's state without a window: its items, the chosen and the
// highlighted item, whether the list is open, the rows the open list shows, and what keys,
// hovering and choosing do to them. ComboBox draws it, owns the list's scroll bar and
// the focus, and tells its parent NOTIFY_SELECT when the model says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/render/Rect.h"
#include "framework/ui/controls/ScrollBarModel.h"

constexpr size_t COMBO_ITEM_TEXT_MAX = 255;

struct ComboItem {
    std::u16string itemText;  // at most 255 characters, never ending in half a pair
    int32_t value = 0;
    Rect rowRect;       // where the item was last drawn
    uint8_t shown = 0;  // drawn in its row the last time the list was drawn
};

// The keys of the list.
enum class ListKey { ENTER, PREVIOUS, NEXT, TOGGLE };

// What a key did: whether the list took it, whether the parent is to hear NOTIFY_SELECT,
// and whether the list has just closed (the box then gives up the focus unless its parent
// navigates by keyboard).
struct ListOutcome {
    bool handled = true;
    bool notify = false;
    bool closed = false;
};

class ComboListModel {
public:
    // Appends an item, its text cut to 255 characters; the first one becomes the selection
    // and the highlight. True when it was the first.
    bool AppendItem(std::u16string_view text, int32_t value, ScrollBarModel& list);
    void ClearItems(ScrollBarModel& list);
    // False for an index outside the items.
    bool Select(int32_t index);
    // The next item (after the last, the first) while closed with a selection; true when
    // the selection moved.
    bool AdvanceSelection();
    ListOutcome Key(ListKey key, bool repeated, ScrollBarModel& list);
    // Opens a closed list (scrolled to the highlight) or closes an open one; true when the
    // list is now open.
    bool Toggle(ScrollBarModel& list);

    // The open list's rows from the scroll position, rowHeight pixels each from the top of
    // the item area: each item that fits is shown there, the others are not.
    void LayOutRows(const Rect& itemArea, int32_t rowHeight, int32_t firstRow);
    // The item a hover over the open list highlights: the last shown item whose row holds the
    // point; -1 for none.
    int32_t HoveredItem(int32_t x, int32_t y) const;
    // The item a click on the open list chooses: the first shown item from firstRow on
    // whose row holds the point; -1 for none.
    int32_t ClickedItem(int32_t x, int32_t y, int32_t firstRow) const;
    // Chooses the item and closes the list.
    void Choose(int32_t index);
    // Closes the open list, the highlight going back to the selection.
    void Dismiss();
    // Scrolls the list so the highlighted item is in view.
    void ShowHighlighted(ScrollBarModel& list) const;

    int32_t ItemCount() const { return static_cast<int32_t>(items.size()); }
    const ComboItem* ItemAt(int32_t index) const;

    int32_t selected = -1;
    int32_t highlighted = -1;
    uint8_t open = 0;
    std::vector<ComboItem> items;  // in the order added
};
