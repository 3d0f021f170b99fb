// EditorPanel: the editor's main panel (id 100), covering the whole window below the title
// frame. Its nine pages dress the avatar (backdrops and skin, five kinds of clothes, a held
// accessory), compose its chat sequence and hold the publish form. The state and behaviour
// live in EditorPanelModel; this widget makes the child controls, draws the pages, hands the
// model its input and serves it as its PanelHost. The publishing flows hook in through the
// virtual operations at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/dialogs/LoginPanel.h"
#include "editor/panels/EditorPanelModel.h"
#include "editor/panels/PanelHost.h"
#include "framework/ui/Widget.h"

class Button;
class ChatEdit;
class ComboBox;
class EditBox;
class Label;
class ScrollBar;

// The panel's own pictures (Widget::LoadImage), in the order of PANEL_IMAGE_NUMBERS.
enum PanelImage : int32_t {
    IMAGE_BUSY_BOX,
    IMAGE_BUSY_DOT,
    IMAGE_TAB_STRIP,
    IMAGE_VIEW_PICTURE,
    IMAGE_CORNER_PICTURE,
    IMAGE_PUBLISH_PICTURE1,
    IMAGE_PUBLISH_PICTURE2,
    IMAGE_BODY_PALETTE,
    IMAGE_ITEM_PALETTE,
    IMAGE_COIN,
    IMAGE_TAB_CURRENT_FIRST,  // pages 0 to 8
    IMAGE_ACCOUNT_ICON = IMAGE_TAB_CURRENT_FIRST + 9,
    IMAGE_REGISTER_ICON,
    IMAGE_FREE_BADGE,
    PANEL_IMAGE_COUNT,
};

class EditorPanel : public Widget, public LoginOwner, private PanelHost {
public:
    EditorPanel();
    ~EditorPanel() override;

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnCreate() override;
    void Draw() override;

    // Re-reads every text of the panel in the current language.
    virtual void Relocalise();
    // Everything back to a new avatar on page 0.
    virtual void NewAvatar();
    virtual void BackToFirstPage();
    int32_t TotalPrice() const { return model.TotalPrice(); }
    int32_t TotalChatFrames() const { return model.TotalChatFrames(); }

    // LoginOwner.
    Widget* OwnerWidget() override { return this; }
    void TakeLogin(const std::wstring& name, const std::wstring& password, bool isDigest) override;
    void SetRememberLogin(bool remember) override;
    void SaveLogin() override;

    // --- Hooks of the publishing flows; the panel itself does nothing in them.
    // Asks whether to start a new avatar.
    virtual void AskNewAvatar();
    // The next button of page 8.
    virtual void PublishFromForm();
    // The publish buttons of page 6: target 2 the Skype picture, 1 the player.
    virtual void PublishShortcut(uint8_t target);
    // A dialog's answer (1025, 1026) or a service reply (1225, 1227); true when taken.
    virtual bool OnDialogAnswer(uint32_t message, MessageWParam owner, MessageLParam value);
    virtual bool OnServiceReply(uint32_t message, MessageWParam length, MessageLParam bytes);

    // The control with a child id, or the part (PanelArea) of the panel; null when none.
    Control* Part(int32_t part) const;
    ScrollBar* Bar(int32_t bar) const { return scrollBars[bar]; }

    EditorPanelModel model;
    // The password box (611) shows a remembered digest, not a typed password.
    bool passwordIsDigest = false;

private:
    // PanelHost.
    void ShowPart(int32_t part, bool shown) override;
    bool IsPartShown(int32_t part) const override;
    Rect PartRect(int32_t part) const override;
    void MovePart(int32_t part, const Rect& rect) override;
    bool IsChecked(int32_t id) const override;
    std::u16string PartText(int32_t id) const override;
    void SetPartText(int32_t id, const std::u16string& text) override;
    void FillComboBox(int32_t id, const std::vector<std::u16string>& items, bool keepSelection) override;
    void FocusPart(int32_t id) override;
    int32_t ScrollPosition(int32_t bar) const override;
    int32_t ScrollPageSize(int32_t bar) const override;
    void SetScrollPosition(int32_t bar, int32_t position) override;
    void SetScrollRange(int32_t bar, int32_t min, int32_t max) override;
    void SetScrollPageSize(int32_t bar, int32_t pageSize) override;
    G_Actor* Actor() override;
    StringTable& Strings() override;
    int32_t TextWidth(uint32_t textId) override;
    uint32_t FrameTime() const override;
    void ShowMessage(uint32_t textId, uint32_t secondTextId, uint32_t titleId) override;
    void OpenWebPage(PanelWebPage page) override;
    void SetHandCursor() override;
    void PageShown(int32_t page) override;
    void StartNewActor() override;

    // Creation (EditorPanel_win.cpp).
    void CreateControls();
    void CreateScrollBars();
    void LoadPanelImages();
    // Input (EditorPanel_win.cpp).
    bool OfferToScrollBars(uint32_t message, MessageWParam wParam, MessageLParam lParam);
    // Drawing (EditorPanelDraw_win.cpp).
    void DrawCommon();
    void DrawBackdropPage();
    void DrawBackdropGrid(int32_t grid);
    void DrawItemPage();
    void DrawChatPage();
    void DrawPublishPage();
    void DrawPrice(int32_t price, int32_t coinX, int32_t coinY, int32_t textX, int32_t textY, int32_t badgeX,
                   int32_t badgeY);
    void DrawLinkAt(uint32_t textId, int32_t x, int32_t y, const Rect& hover, int32_t mouseX, int32_t mouseY);
    void DrawBusyIndicator(int32_t x, int32_t y);
    void DrawTooltip();
    void DrawTextAt(const std::wstring& value, int32_t x, int32_t y, uint32_t argb);
    void DrawSpaced(const std::wstring& value, int32_t x, int32_t y);
    void DrawTable(int32_t x, int32_t y, int32_t rows, bool narrow);
    int32_t Width(const std::wstring& value);
    int32_t Width(const std::u16string& value);
    void LogDrawn();
    void LogOutfit();

    std::vector<std::pair<int32_t, Control*>> controls;  // by id, in creation order
    Control* areas[7] = {};                              // AREA_BACKDROPS1 .. AREA_PRICE
    ScrollBar* scrollBars[SCROLL_BAR_COUNT] = {};
    ChatEdit* chatEdit = nullptr;
    ImageRecord images[PANEL_IMAGE_COUNT];
    // The diagnostics log's "drawn" line: frames to draw before it is written (0: none due).
    int32_t framesUntilDrawnLine = 0;
    int32_t loggedChatRow = -1;
    std::string loggedOutfit;
};
