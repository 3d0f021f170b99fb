// TitleFrame: the window's own frame, the first top-level widget and so the frame widget. It
// paints the border and the title strip with the logo, moves the window from its top 70 and
// bottom 20 pixels, and holds the window buttons (to the tray, close) and the four tool
// buttons (new avatar, search page, language, about).
#pragma once

#include "editor/shell/EditorMessages.h"
#include "framework/render/ImageRecord.h"
#include "framework/ui/Widget.h"

class Button;

class TitleFrame : public Widget {
public:
    TitleFrame() = default;

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void OnCreate() override;
    void Draw() override;

    Button* trayButton = nullptr;
    Button* closeButton = nullptr;
    Button* toolButtons[4] = {};
    ImageRecord logo;
};
