// HelpPanel: a picture, the help text (at most ten lines) and a link to the on-line help
// page, in a modal 422 x 432 panel that the profile panel opens.
#pragma once

#include "editor/shell/PageLinks.h"
#include "framework/render/ImageRecord.h"
#include "framework/ui/Widget.h"

class Button;
class Label;

constexpr int32_t HELP_PANEL_WIDTH = 422;
constexpr int32_t HELP_PANEL_HEIGHT = 432;

// Where the help panel lies: (cx - 211, cy - 196, cx + 211, cy + 236).
Rect HelpPanelRect();

class HelpPanel : public Widget {
public:
    HelpPanel() = default;

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnCreate() override;
    void Draw() override;

    Button* okButton = nullptr;
    Label* textBox = nullptr;
    ImageRecord picture;

private:
    LinkGeometry LinkPlace() const;
};
