// CountDialog: OK or Cancel for a number (the total price before publishing), in a modal
// 254 x 116 panel. Its answers carry no owner: the asker knows what it asked.
#pragma once

#include "framework/ui/Widget.h"

class Button;
class Label;

constexpr int32_t COUNT_DIALOG_WIDTH = 254;
constexpr int32_t COUNT_DIALOG_HEIGHT = 116;

class CountDialog : public Widget {
public:
    CountDialog() = default;

    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void OnCreate() override;
    void Draw() override;

    int32_t count = 0;
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;
    Label* numberBox = nullptr;
};

// The dialog for `count`, centred, modal and in front.
CountDialog* OpenCountDialog(int32_t count);
