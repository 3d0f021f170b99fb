// Control: the base of everything that sits inside a panel (labels, buttons, lists, edit
// boxes, scroll bars), with the program's single keyboard focus.
#pragma once

#include "framework/ui/Widget.h"

enum WidgetType : int32_t {
    WIDGET_TYPE_NONE = 0,
    WIDGET_TYPE_BUTTON = 1,
    WIDGET_TYPE_LABEL = 2,
    WIDGET_TYPE_CHECK_BOX = 3,
    WIDGET_TYPE_RADIO_BUTTON = 4,
    WIDGET_TYPE_COMBO_BOX = 5,
    WIDGET_TYPE_EDIT_BOX = 7,
    WIDGET_TYPE_SCROLL_BAR = 10,
};

// Notification codes a control passes to its parent's OnCommand.
constexpr int32_t NOTIFY_CLICK = 0x101;
constexpr int32_t NOTIFY_SELECT = 0x201;
constexpr int32_t NOTIFY_RADIO = 0x301;
constexpr int32_t NOTIFY_CHECK = 0x401;
constexpr int32_t NOTIFY_EDIT_ENTER = 0x601;
constexpr int32_t NOTIFY_EDIT_CHANGE = 0x602;

class Control : public Widget {
public:
    Control() = default;
    // Gives up the focus and its parent's hover when they name it, however the control goes.
    ~Control() override;

    // A control's own children get no messages through the panel routing.
    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnCreate() override;  // no frame images
    void Draw() override;      // its frame only: no children, no tooltip

    // Further virtual operations, in their fixed slot order after Widget's.
    virtual bool OnKey(uint32_t message, MessageWParam wParam, MessageLParam lParam);
    virtual bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam);
    virtual bool CanFocus();
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();

    // Visible and enabled: the CanFocus of every control that can take the focus.
    bool IsActive() const { return visible && enabled; }

    uint8_t hovered = 0;
    uint8_t focused = 0;
    int32_t index = 0;
    uint8_t tabStop = 1;
    uint8_t defaultFocus = 0;
    int32_t type = WIDGET_TYPE_NONE;
};

// The single keyboard focus of the program (null: none).
extern Control* g_focusedControl;
// Nothing when the control already has the focus or cannot take it.
void SetFocusedControl(Control* control);
void ClearFocusedControl();
