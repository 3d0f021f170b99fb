// Widget's child controls: attaching, finding by position, notifying the parent, and the
// walk of the keyboard focus among them.
#include <iterator>

#include "framework/ui/Control.h"

int32_t Widget::AddChild(Control* control) {
    if (!control) return TOOLKIT_E_INVALIDARG;
    control->index = static_cast<int32_t>(children.size());
    control->OnCreate();
    children.push_front(control);
    control->parent = this;
    return 0;
}

int32_t Widget::AttachMember(Control* control) {
    if (!control) return TOOLKIT_E_INVALIDARG;
    control->index = static_cast<int32_t>(children.size());
    control->OnCreate();
    return 0;
}

Control* Widget::ChildAt(int32_t x, int32_t y) {
    for (Control* child : children)
        if (child->HitTest(x, y) && child->enabled && child->visible) return child;
    return nullptr;
}

void Widget::Notify(int32_t code, bool force, Control* sender) {
    if (!sender) return;
    if (force || notifyAlways) OnCommand(code, sender->id, sender);
}

// Steps through the tab order (the order of attaching) from the focused child, wrapping at
// either end, to the next child that may take the focus.
void Widget::FocusNext(bool forward) {
    if (!g_focusedControl || g_focusedControl->parent != this || children.empty()) return;
    const int32_t count = static_cast<int32_t>(children.size());
    int32_t index = g_focusedControl->index;
    for (int step = 0; step < 0xFFFF; ++step) {
        index = forward ? (index + 1 >= count ? 0 : index + 1) : (index - 1 < 0 ? count - 1 : index - 1);
        const int32_t position = count - 1 - index;
        if (position < 0 || position >= count) return;
        Control* candidate = *std::next(children.begin(), position);
        if (candidate == g_focusedControl) return;
        if (candidate->tabStop && candidate->parent && candidate->parent->keyboardNavigation &&
            candidate->CanFocus()) {
            g_focusedControl->OnKillFocus();
            g_focusedControl = candidate;
            candidate->OnSetFocus();
            return;
        }
    }
}

void Widget::FocusDefaultChild() {
    for (Control* child : children) {
        if (!child->defaultFocus) continue;
        if (g_focusedControl) g_focusedControl->OnKillFocus();
        g_focusedControl = child;
        child->OnSetFocus();
        return;
    }
}
