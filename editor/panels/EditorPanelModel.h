// EditorPanelModel: the editor panel's state and behaviour without a window - the nine pages
// and their control groups, the item and backdrop lists, the choices applied to the current
// avatar, the chat sequence's editing and playback, hover and hit tests, and the control
// notifications. The window panel (EditorPanel) draws this state and feeds it its input;
// everything else it needs goes through PanelHost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/panels/ChatSequence.h"
#include "editor/panels/ItemEntry.h"
#include "editor/panels/PanelHost.h"
#include "editor/panels/PanelIds.h"
#include "editor/publish/ActorOutfit.h"

constexpr uint32_t CHAT_PAUSE_MS = 500;  // between two entries of a playback
constexpr uint32_t TOOLTIP_DELAY_MS = 200;
constexpr uint32_t BUSY_DOT_MS = 200;
constexpr uint32_t BUBBLE_SHOW_MS = 10000;

class EditorPanelModel {
public:
    explicit EditorPanelModel(PanelHost& host);
    ~EditorPanelModel();
    EditorPanelModel(const EditorPanelModel&) = delete;
    EditorPanelModel& operator=(const EditorPanelModel&) = delete;

    // Loads chat.dat into the process-wide dictionary and adds the actions' names to its
    // keywords (construction of the panel).
    void PrepareChatKeywords(const std::u16string& chatFilePath);
    // After the controls exist: the backdrop lists, the scroll bars, page 0's controls and
    // the captions and combo boxes in the current language.
    void Create();

    // --- Lists and pages.
    void FillBackdropLists();
    void FillItemList(int32_t newCategory);
    void ClearItemList();
    void NextPage();
    // What a tab (401 to 408) does: opens page id - 401 through NextPage.
    void OpenTab(int32_t tabId);
    void ShowBackdropControls(bool shown);
    void ShowItemControls(bool shown);
    void ShowChatControls(bool shown);
    void ShowPublishControls(bool shown);
    // Re-reads every text in the string table's current language; the combo boxes keep
    // their selection.
    void Relocalise();
    // The captions and combo-box rows (creation and Relocalise).
    void ApplyTexts(bool keepComboSelection);
    // Plays the first chat entry's action (or the standing one) and makes the preview of the
    // Skype picture from the frame it shows; false (no preview) when that fails.
    bool RefreshPreview();
    // Makes the thumbnail of item entry `index` when it has none yet (drawing).
    const ImageRecord& Thumbnail(int32_t index);

    // --- Input. Each returns whether the panel handled it.
    // Hover indexes, tooltip and cursor; false when it returned early (the widget's own
    // mouse-move handling is then skipped).
    bool MouseMove(int32_t x, int32_t y);
    bool MouseDown(int32_t x, int32_t y);
    // A left or right press: stops a playback first.
    void ButtonPressed();
    // Arrow keys move the selection of the grid or list last pressed; the key goes on to
    // the widget afterwards in every case.
    void ArrowKey(uint32_t virtualKey);
    void Command(int32_t code, int32_t id);

    // --- Playback of the chat sequence.
    void StartPlayback();
    // The actor finished a pass of its action (MSG_ACTION_DONE); true when the panel took
    // it (only while playing).
    bool ActionDone(int32_t key);
    void StopPlayback();
    // Called every frame with the frame time: plays the next entry once its pause is over.
    void Tick(uint32_t now);
    bool StepPending() const { return stepPending; }

    // --- What the avatar wears.
    // The set chosen on page 2, or null: the one answer to which set is worn, for the
    // request, the total, the page-skip mode and a loaded avatar.
    const ItemRecord* WornSet() const;
    // The avatar's outfit as it is published and handed over.
    ActorOutfit Outfit() const;
    // The avatar wears the choices and nothing else: the items of categories 0 to 4 in
    // order, the chosen accessory alone. A set turns the page-skip mode on, anything else
    // turns it off. The frames show it from the next play.
    void WearChoices();
    // The chat bar over the whole sequence, from its first row (a new or loaded sequence).
    void ResetChatBar();

    // --- Totals and the avatar's life.
    int32_t TotalPrice() const;
    int32_t TotalChatFrames() const { return TheChatSequence().TotalFrames(); }
    // Everything back to a new avatar on page 0 (the profile panel is the caller's).
    void NewAvatar();
    void BackToFirstPage();

    // --- Drawing helpers.
    // The busy indicator's dots: one more every BUSY_DOT_MS of `now`, 0 after 3. The time
    // of the last step is shared by every panel.
    int32_t AdvanceBusyDots(uint32_t now);
    bool TooltipDue(uint32_t now) const { return !tooltip.empty() && now - hoverSince > TOOLTIP_DELAY_MS; }

    // --- State (read by the drawing; tests set some of it).
    PanelHost& host;
    int32_t capturedScrollBar = SCROLL_NONE;
    bool busy = false;
    int32_t busyDots = 0;
    int32_t pendingDialog = 0;
    int32_t page = 0;
    int32_t direction = 0;
    int32_t bodyColour = -1;
    bool playing = false;
    bool simpleMode = false;
    uint8_t publishTarget = 0;
    ImageRecord cellFrame;
    ImageRecord preview;  // 256 x 256, page 6
    std::vector<ThumbEntry> backdropList1;
    int32_t backdropSel1 = -1;
    std::vector<ThumbEntry> backdropList2;
    int32_t backdropSel2 = -1;
    int32_t backdropHover1 = -1, backdropHover2 = -1, bodyColourHover = -1;
    std::vector<ItemEntry> itemList;
    ItemEntry chosen[CATEGORY_COUNT];
    int32_t categorySel[CATEGORY_COUNT] = {-1, -1, -1, -1, -1, -1};
    int32_t category = 0;
    int32_t itemSel = -1;
    int32_t colourSel = -1;
    int32_t itemHover = -1, colourHover = -1;
    int32_t actionSel = -1;
    int32_t chatRow = -1;
    std::vector<int32_t> actionList;
    int32_t actionHover = -1, chatHover = -1;
    std::u16string tooltip;
    uint32_t hoverSince = 0;
    // The palettes' sizes (anchorX, anchorY of their images), for their hit tests.
    int32_t bodyPaletteWidth = 0, bodyPaletteHeight = 0;
    int32_t itemPaletteWidth = 0, itemPaletteHeight = 0;

private:
    // Actions on the actor; nothing when there is none.
    void PlayLooped(int32_t key);
    void Say(const std::u16string& text, uint32_t showMs);
    void ReplayBase();
    void ShowPageControls();
    void ShowTabs();
    void ShowAllActions();
    void SearchActionList();
    void AddChatEntry();
    void AfterChatChange();
    void AfterChatMove();
    void ClearChoice();
    void ChooseItem(int32_t index);
    void ChooseItemColour(int32_t cell);
    void ApplyBundleRule(bool bundle);
    void PlayEntry(int32_t row);
    int32_t ActionKeyOfRow(int32_t row) const;
    bool ItemSelHasColour() const;
    bool PartUnder(int32_t part, int32_t x, int32_t y) const;
    void KeepVisible(int32_t bar, int32_t row, int32_t visibleRows, int32_t backWhenBelow);
    std::u16string Text(uint32_t id) const;
    // The two links at the top right.
    Rect AccountLinkRect();
    Rect RegisterLinkRect();

    bool stepPending = false;
    uint32_t stepDue = 0;
};
