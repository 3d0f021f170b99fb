// Control: the base answers of its operations and the program's keyboard focus.
#include "framework/render/RenderOps.h"
#include "framework/ui/Control.h"

Control* g_focusedControl = nullptr;

Control::~Control() {
    if (g_focusedControl == this) g_focusedControl = nullptr;
    if (parent && parent->hoveredChild == this) parent->hoveredChild = nullptr;
}

bool Control::OnMessage(uint32_t, MessageWParam, MessageLParam) {
    return false;
}

void Control::OnCreate() {}

void Control::Draw() {
    if (!visible) return;
    DrawFrame();
}

bool Control::OnKey(uint32_t, MessageWParam, MessageLParam) {
    return false;
}
bool Control::OnMouse(uint32_t, int32_t, int32_t, MessageWParam, MessageLParam) {
    return false;
}
bool Control::CanFocus() {
    return false;
}
void Control::OnSetFocus() {
    focused = 1;
}
void Control::OnKillFocus() {
    focused = 0;
}
void Control::OnMouseEnter() {
    hovered = 1;
}
void Control::OnMouseLeave() {
    hovered = 0;
}

void SetFocusedControl(Control* control) {
    if (!control || control == g_focusedControl || !control->CanFocus()) return;
    if (g_focusedControl) g_focusedControl->OnKillFocus();
    control->OnSetFocus();
    g_focusedControl = control;
}

void ClearFocusedControl() {
    if (g_focusedControl) g_focusedControl->OnKillFocus();
    g_focusedControl = nullptr;
}
