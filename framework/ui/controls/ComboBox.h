// ComboBox: a drop-down list: a box showing the chosen item, a button that opens and closes
// the list below it, and the list with its own scroll bar. The items, the choice and the
// open list's rows are ComboListModel's; the box draws them, takes the mouse and the keys,
// and tells its parent NOTIFY_SELECT when a choice is made or changes.
#pragma once

#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/ComboListModel.h"
#include "framework/ui/controls/ScrollBar.h"

class ComboBox : public Button, public ComboListModel {
public:
    explicit ComboBox(Widget* parentWidget);

    void SetRect(Rect newRect) override;
    void OnCreate() override;
    void Draw() override;
    bool OnKey(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) override;
    void OnKillFocus() override;  // also closes the list

    // Appends an item (text cut to 255 characters); the first one becomes the selection.
    // E_INVALIDARG for a null text.
    int32_t AddItem(const wchar_t* itemText, int32_t value);
    void Clear();
    // E_INVALIDARG for an index outside the items.
    int32_t SetSelection(int32_t index);
    // The next item (after the last, the first) while closed with a selection.
    virtual void SelectNext();
    // List frame (9), box frame (9), highlight, button, pressed button: 21 numbers.
    bool SetImages(const int32_t (&imageNumbers)[21]);

    int32_t listHeight = 64;
    ScrollBar listScrollBar;
    int32_t scrollBarWidth = 14;
    Rect boxRect;
    Rect buttonRect;
    Rect listRect;
    Rect itemArea;
    ImageRecord highlightImage;
    ImageRecord boxFrame[FRAME_IMAGE_COUNT];
    ImageRecord buttonImages[2];

private:
    void SelectedChanged();  // the parent hears NOTIFY_SELECT
    void DropFocusUnlessNavigating();
    bool PressButton();
    int32_t RowHeight() const { return fontSize + 2; }
    void DrawList();
};
