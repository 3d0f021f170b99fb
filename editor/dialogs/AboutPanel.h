// AboutPanel: the version and build, links to the web site, the update check and the help
// page, and the editor's notice. A modal 314 x 274 panel, id 105, opened by the title frame.
#pragma once

#include <string>

#include "editor/shell/PageLinks.h"
#include "framework/render/ImageRecord.h"
#include "framework/ui/Widget.h"

class Button;

constexpr int32_t ABOUT_PANEL_WIDTH = 314;
constexpr int32_t ABOUT_PANEL_HEIGHT = 274;

class AboutPanel : public Widget {
public:
    AboutPanel() = default;

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void DragTo(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnCreate() override;
    void Draw() override;

    Button* okButton = nullptr;
    ImageRecord logo;
    ImageRecord picture;

private:
    enum Link { WEB_SITE, UPDATE_CHECK, HELP_PAGE, LINK_COUNT };
    std::wstring LinkCaption(int link) const;
    LinkGeometry LinkPlace(int link) const;
    // The link under the point, or LINK_COUNT.
    int LinkAtPoint(int32_t x, int32_t y) const;
    void Open(int link);
};
