// The factories by which a panel makes and attaches its controls, and the radio groups.
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/EditBox.h"

namespace {

// Places a control made elsewhere (or just now) on the panel before it is attached.
template <typename T>
T* Prepared(Widget* panel, T* control, int32_t childId, Rect clientArea) {
    // A control handed in is reused and a null one is created here. Either way the parent is
    // assigned next, since a control built elsewhere may have been given a different parent, or
    // none.
    if (!control) control = new T(panel);
    control->parent = panel;
    control->SetRect(clientArea);
    control->id = childId;
    return control;
}

}  // namespace

Label* Widget::AddLabel(int32_t childId, const std::wstring& caption, Rect area, Label* control) {
    control = Prepared(this, control, childId, ToClient(area));
    control->SetCaption(caption);
    // Attached last, so AddChild receives a control whose parent, rectangle, id and caption are
    // already set.
    AddChild(control);
    return control;
}

Button* Widget::AddButton(int32_t childId, const std::wstring& caption, Rect area, int32_t imageMode,
                          Button* control) {
    control = Prepared(this, control, childId, ToClient(area));
    control->SetCaption(caption);
    control->imageMode = imageMode;
    AddChild(control);
    return control;
}

CheckBox* Widget::AddCheckBox(int32_t childId, const std::wstring& caption, bool checked, Rect area,
                              CheckBox* control) {
    control = Prepared(this, control, childId, ToClient(area));
    control->SetCaption(caption);
    control->SetChecked(checked, false);
    AddChild(control);
    return control;
}

RadioButton* Widget::AddRadioButton(int32_t childId, int32_t group, const std::wstring& caption, bool checked,
                                    Rect area, RadioButton* control) {
    control = Prepared(this, control, childId, ToClient(area));
    control->SetCaption(caption);
    // The group goes in before SetChecked, so whatever that call does by group number works with
    // the new one.
    control->group = group;
    control->SetChecked(checked, true, false);
    AddChild(control);
    return control;
}

ComboBox* Widget::AddComboBox(int32_t childId, Rect area, ComboBox* control) {
    control = Prepared(this, control, childId, ToClient(area));
    AddChild(control);
    return control;
}

EditBox* Widget::AddEditBox(int32_t childId, Rect area, int32_t mode, EditBox* control) {
    control = Prepared(this, control, childId, ToClient(area));
    // SetMode feeds the box's text through SetText again, which lays it out inside the text
    // rectangle, so Prepared must have set the rectangle first.
    control->SetMode(mode);
    AddChild(control);
    return control;
}

void Widget::UncheckRadioGroup(int32_t group) {
    for (Control* child : children) {
        // The type tag is tested before the cast because static_cast makes no check at run time.
        // No button of the group is spared, so the one meant to be on has to be checked after this
        // call.
        if (child->type != WIDGET_TYPE_RADIO_BUTTON) continue;
        auto* radio = static_cast<RadioButton*>(child);
        if (radio->group == group) radio->SetChecked(false, false, false);
    }
}
