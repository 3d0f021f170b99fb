// Test kit for the editor panel's logic: the staged sample catalogue and string table, an
// avatar whose bubble font has simple widths and whose finish messages reach the panel, and
// a PanelHost that keeps its controls as plain fields and its scroll bars as the toolkit's
// scroll bar models.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/actor/ActorFont.h"
#include "avatar/actor/ActorHost.h"
#include "avatar/actor/G_Actor.h"
#include "editor/panels/EditorPanelModel.h"
#include "editor/panels/PanelHost.h"
#include "framework/strings/StringTable.h"
#include "framework/ui/controls/ScrollBarModel.h"

namespace paneltest {

// The staged sample: the catalogue as the editor loads it (without action 1360) and
// lang.bin, loaded once per test program; English.
void LoadSample();
StringTable& SampleStrings();

// Latin letters and digits 6 pixels wide, a space 4, anything else 12.
class FakeFont : public ActorFont {
public:
    static int32_t CharWidth(char16_t c);
    static int32_t Width(const std::u16string& s);
    void SetText(const std::u16string& t) override { text = t; }
    int32_t GetWidth() const override { return Width(text); }
    int32_t GetWidthOfFirst(int32_t count) const override {
        return Width(text.substr(0, static_cast<size_t>(count)));
    }
    void Draw(int32_t, int32_t, Colour) override {}
    bool RenderChar(char16_t, std::vector<uint8_t>&, int32_t&, int32_t&, int32_t&, uint8_t, uint8_t,
                    uint8_t) override {
        return false;
    }
    std::u16string text;
};

struct Part {
    bool shown = true;
    Rect rect;
    std::u16string text;
    bool checked = false;
    std::vector<std::u16string> items;  // combo boxes
    int32_t selected = -1;
};

class FakeHost : public PanelHost, public ActorHost {
public:
    FakeHost();
    ~FakeHost() override;

    // PanelHost
    void ShowPart(int32_t part, bool shown) override { parts[part].shown = shown; }
    bool IsPartShown(int32_t part) const override;
    Rect PartRect(int32_t part) const override;
    void MovePart(int32_t part, const Rect& rect) override { parts[part].rect = rect; }
    bool IsChecked(int32_t id) const override;
    std::u16string PartText(int32_t id) const override;
    void SetPartText(int32_t id, const std::u16string& text) override { parts[id].text = text; }
    void FillComboBox(int32_t id, const std::vector<std::u16string>& items, bool keepSelection) override;
    void FocusPart(int32_t id) override { focused = id; }
    int32_t ScrollPosition(int32_t bar) const override { return scrolls[static_cast<size_t>(bar)].position; }
    int32_t ScrollPageSize(int32_t bar) const override { return scrolls[static_cast<size_t>(bar)].pageSize; }
    void SetScrollPosition(int32_t bar, int32_t position) override;
    void SetScrollRange(int32_t bar, int32_t min, int32_t max) override;
    void SetScrollPageSize(int32_t bar, int32_t pageSize) override;
    G_Actor* Actor() override { return actor.get(); }
    StringTable& Strings() override { return SampleStrings(); }
    int32_t TextWidth(uint32_t textId) override { return FakeFont::Width(SampleStrings().GetString(textId)); }
    uint32_t FrameTime() const override { return now; }
    void ShowMessage(uint32_t textId, uint32_t, uint32_t) override { messages.push_back(textId); }
    void OpenWebPage(PanelWebPage page) override { webPages.push_back(page); }
    void SetHandCursor() override { ++handCursors; }
    void PageShown(int32_t page) override { pagesShown.push_back(page); }
    void PublishFromForm() override { ++publishes; }
    void PublishShortcut(uint8_t target) override { shortcuts.push_back(target); }
    void SaveLogin() override { ++loginSaves; }
    void StartNewActor() override { MakeActor(); }

    // ActorHost: the finish message goes to the panel, as the window would route it.
    void SendActionDone(uint16_t key) override;
    BubbleRenderer* Bubbles() override { return nullptr; }
    ActorFont* BubbleFont() override { return &font; }

    void MakeActor();
    // Advances the clock by ms and draws the avatar (which advances its frames).
    void Run(uint32_t ms);

    EditorPanelModel* model = nullptr;
    mutable std::map<int32_t, Part> parts;
    std::array<ScrollBarModel, SCROLL_BAR_COUNT> scrolls{};
    std::unique_ptr<G_Actor> actor;
    FakeFont font;
    uint32_t now = 100000;
    int32_t focused = 0;
    std::vector<uint32_t> messages;
    std::vector<PanelWebPage> webPages;
    std::vector<int32_t> pagesShown;
    std::vector<uint8_t> shortcuts;
    std::vector<uint16_t> actionsDone;
    int32_t handCursors = 0, publishes = 0, loginSaves = 0;
};

// Sample records by what they are rather than by id: the nth listed item of a slot and
// kind in catalogue order, the nth accessory held in an accessory slot; -1 when the sample
// has none (a failure is added).
int32_t ListedItem(int32_t slot, int32_t kind = 0, int32_t nth = 0);
int32_t AccessoryIn(int32_t slot, int32_t nth = 0);

// A host and a created panel model over the sample, the chat sequence emptied, on page 0.
struct PanelFixture {
    PanelFixture();
    ~PanelFixture();
    // Opens page p through its tab (page 8, which has none, from page 7).
    void Open(int32_t p);
    // Presses the middle of item cell v, backdrop cell v of a grid, palette cell c.
    bool ClickItem(int32_t v);
    bool ClickBackdrop(int32_t grid, int32_t v);
    bool ClickPalette(int32_t c);
    bool ClickActionRow(int32_t k);
    bool ClickChatRow(int32_t k);
    // The entry of the item list with the given item id (-1 when absent).
    int32_t ItemIndex(int32_t itemId) const;
    // Opens page p (1 to 6) and presses the cell of the item or accessory with the id,
    // scrolling the grid to it as the user would.
    void Choose(int32_t page, int32_t itemId);
    // Selects the action with the key on page 7 and adds it with a text.
    void AddEntry(int32_t key, const std::u16string& text);

    FakeHost host;
    EditorPanelModel model;
};

}  // namespace paneltest
