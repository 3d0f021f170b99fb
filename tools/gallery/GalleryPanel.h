// The widget gallery's panel: every control of the toolkit in each of its states, with its
// texts from the string table in the current language.
#pragma once

#include <string>

#include "framework/strings/StringTable.h"
#include "framework/ui/Widget.h"
#include "framework/ui/controls/ScrollBar.h"

class ComboBox;
class Button;

class GalleryPanel : public Widget {
public:
    GalleryPanel(const StringTable& strings, int32_t language);
    ~GalleryPanel() override;

    void OnCreate() override;
    void Draw() override;
    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnCommand(int32_t code, int32_t childId, Control* child) override;

    // The button whose tooltip the gallery's screenshot shows, in client coordinates.
    Rect TooltipTarget() const;

private:
    std::wstring T(uint32_t id) const;
    void AddButtons();
    void AddChoices();
    void AddTexts();
    void AddLists();
    void AddScrollBars();
    void DrawHeading(int32_t x, int32_t y, const wchar_t* heading);
    void DrawActionRows();

    const StringTable& strings;
    int32_t language;
    ScrollBar actionBar;  // scrolls the list of actions
    ScrollBar horizontalBar;
    ScrollBar pressedBar;
    ScrollBar emptyBar;
    Rect actionArea;
    Rect dialogArea;  // relative to the panel
    Button* tooltipButton = nullptr;
};
