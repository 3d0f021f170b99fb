// LanguageDialog: a drop-down list of the five interface languages; OK makes the chosen one
// the editor's language. A modal 254 x 136 panel, id 103, opened by the title frame.
#pragma once

#include "framework/ui/Widget.h"

class Button;
class ComboBox;

constexpr int32_t LANGUAGE_DIALOG_WIDTH = 254;
constexpr int32_t LANGUAGE_DIALOG_HEIGHT = 136;

class LanguageDialog : public Widget {
public:
    LanguageDialog() = default;

    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void DragTo(int32_t x, int32_t y) override;
    void OnCreate() override;
    void Draw() override;

    Button* okButton = nullptr;
    ComboBox* languages = nullptr;
};
