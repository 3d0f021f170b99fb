// Choosing on the editor panel: the lists of each category, presses on grids and palettes
// and what they put on the avatar, the clear button, arrow keys, hover and tooltips, the
// language change and the total price.
#include <gtest/gtest.h>

#include <set>

#include "avatar/catalogue/Catalogue.h"
#include "editor/panels/CatalogueLists.h"
#include "editor/panels/PanelGeometry.h"
#include "framework/render/RenderOps.h"
#include "tests/editor/panels/PanelTestKit.h"

namespace {

using paneltest::PanelFixture;
using paneltest::SampleStrings;

// Code of the click notice that buttons and tabs act on. The same control ignores other codes, as
// ControlsActOnlyOnTheirOwnNotification checks further down.
constexpr int32_t CLICK = 0x101;

// A renderer table that hands out texture handles and keeps those deleted.
class CountingRenderer {
public:
    // Keeps the table in use and puts this one in its place until the destructor restores it.
    // Declare it before the PanelFixture: locals are destroyed in reverse order, so the fixture
    // then goes while this table is still in force.
    CountingRenderer() : saved(g_renderOps) {
        g_renderOps = RenderOps{};
        // The callbacks capture nothing, so they reach the counts through the static functions.
        // Counting up before handing out makes the first handle 1, which leaves 0 to mean no
        // texture.
        g_renderOps.CreateTexture = [](uint32_t* handle, int32_t, int32_t, const uint8_t*) {
            *handle = ++Made();
        };
        g_renderOps.DeleteTexture = [](uint32_t* handle) {
            if (*handle) Deleted().insert(*handle);
            *handle = 0;
        };
        // The counts are static and outlive each test, so every new renderer starts them afresh.
        Made() = 0;
        Deleted().clear();
    }
    ~CountingRenderer() { g_renderOps = saved; }
    static uint32_t& Made() {
        static uint32_t n = 0;
        return n;
    }
    static std::set<uint32_t>& Deleted() {
        static std::set<uint32_t> handles;
        return handles;
    }

private:
    RenderOps saved;
};

TEST(PanelChoice, EachCategoryListsItsSlotsInCatalogueOrder) {
    PanelFixture f;
    // Entry p - 1 holds the slots that page p must list. Comparing whole sets fails on a missing
    // slot as well as on a stray one, so page 4 has to list both 3 and 5. The entries of page 6
    // are accessories and carry slot -1.
    const std::set<int32_t> slots[6] = {{0, 1}, {6}, {2}, {3, 5}, {4}, {-1}};
    for (int32_t p = 1; p <= 6; ++p) {
        f.Open(p);
        std::set<int32_t> seen;
        for (const ItemEntry& e : f.model.itemList) {
            seen.insert(e.slot);
            const ItemRecord* item = FindItem(e.itemId);
            // Accessories are not items of the catalogue table, so on page 6 the lookup result is
            // not used and the colour has to be -1.
            if (p < 6) {
                ASSERT_NE(item, nullptr);
                EXPECT_NE(item->shown, 0) << "withdrawn item " << e.itemId;
                EXPECT_EQ(e.colour, item->colour);
            } else {
                EXPECT_EQ(e.colour, -1);
            }
            EXPECT_FALSE(e.Name().empty()) << "item " << e.itemId << " on page " << p;
        }
        EXPECT_EQ(seen, slots[p - 1]) << "page " << p;
    }
    f.Open(1);
    EXPECT_EQ(f.model.itemList[0].Name(), u"Short hair");
}

// Opening an item page makes no texture; the first Thumbnail call for a cell does, and later calls
// return the same handle. Accessories differ: their textures are there as soon as page 6 is
// filled.
TEST(PanelChoice, ThumbnailsAreMadeOncePerFillAndReleasedWithTheList) {
    CountingRenderer renderer;
    PanelFixture f;
    f.Open(1);
    for (const ItemEntry& e : f.model.itemList) EXPECT_EQ(e.thumbnail.texture, 0u) << "made before drawn";
    std::vector<uint32_t> handles;
    for (int32_t i = 0; i < ITEM_VISIBLE_CELLS; ++i) handles.push_back(f.model.Thumbnail(i).texture);
    const uint32_t made = CountingRenderer::Made();
    for (int32_t i = 0; i < ITEM_VISIBLE_CELLS; ++i) {
        EXPECT_NE(handles[static_cast<size_t>(i)], 0u) << "cell " << i;
        EXPECT_EQ(f.model.Thumbnail(i).texture, handles[static_cast<size_t>(i)]) << "cell " << i;
    }
    EXPECT_EQ(CountingRenderer::Made(), made) << "drawn again, made again";
    // Filling the list for another page must give back each texture that the old list had made.
    f.Open(6);
    for (uint32_t h : handles) EXPECT_EQ(CountingRenderer::Deleted().count(h), 1u) << "texture " << h;
    for (const ItemEntry& e : f.model.itemList)
        EXPECT_NE(e.thumbnail.texture, 0u) << "accessory " << e.itemId;
}

// A failed thumbnail has handle 0, just like one not tried yet, so the model has to remember the
// attempt itself. Without that, every frame would ask the renderer again for each visible cell.
TEST(PanelChoice, AThumbnailThatCannotBeMadeIsTriedOncePerFill) {
    CountingRenderer renderer;
    // Replaces only the create callback, after the constructor has saved the real table, so the
    // destructor still restores everything.
    g_renderOps.CreateTexture = [](uint32_t* handle, int32_t, int32_t, const uint8_t*) {
        ++CountingRenderer::Made();
        *handle = 0;  // the renderer refuses every texture
    };
    PanelFixture f;
    f.Open(1);
    // Taken after the page is open, so that only the requests made by Thumbnail are counted. Three
    // frames over all visible cells may add one request per cell and no more.
    const uint32_t before = CountingRenderer::Made();
    for (int frame = 0; frame < 3; ++frame)
        for (int32_t i = 0; i < ITEM_VISIBLE_CELLS; ++i) EXPECT_EQ(f.model.Thumbnail(i).texture, 0u);
    EXPECT_EQ(CountingRenderer::Made() - before, uint32_t(ITEM_VISIBLE_CELLS)) << "tried again on later frames";
    f.Open(1);  // a new fill tries again
    f.model.Thumbnail(0);
    EXPECT_EQ(CountingRenderer::Made() - before, uint32_t(ITEM_VISIBLE_CELLS) + 1);
}

TEST(PanelChoice, ControlsActOnlyOnTheirOwnNotification) {
    struct Case {
        const char* name;
        int32_t code, id;
    } ignored[] = {
        {"text changed in the search box", 0x602, ID_SEARCH_TEXT},
        {"a selection notice from the next button", 0x201, ID_NEXT},
        {"a check notice from a tab", 0x401, ID_TAB_FIRST + 3},
        {"an edit notice from the remember box", 0x602, ID_REMEMBER},
        {"a click notice from the privacy box", 0x101, ID_PRIVATE},
    };
    // Each case gets a fresh fixture on page 8, where the next button would publish. The privacy
    // box is ticked directly in the host, without its notice, so ID_PRIVATE_MEMBERS would appear
    // only if the model wrongly acted on the code sent.
    for (const Case& c : ignored) {
        PanelFixture f;
        f.Open(8);
        f.host.parts[ID_PRIVATE].checked = true;
        f.host.SetPartText(ID_SEARCH_TEXT, u"wave");
        const std::vector<int32_t> pages = f.host.pagesShown;
        f.model.Command(c.code, c.id);
        EXPECT_EQ(f.host.pagesShown, pages) << c.name;
        EXPECT_EQ(f.host.loginSaves, 0) << c.name;
        EXPECT_EQ(f.host.publishes, 0) << c.name;
        EXPECT_FALSE(f.host.IsPartShown(ID_PRIVATE_MEMBERS)) << c.name;
    }
    PanelFixture f;
    f.model.Command(0x101, ID_NEXT);
    EXPECT_EQ(f.model.page, 1) << "a click turns the page";
}

// Follows presses from the grid cell to the model's selection and on to the avatar's slot, then
// checks that a choice and its colour survive a visit to another page.
TEST(PanelChoice, PressesDressTheAvatar) {
    PanelFixture f;
    G_Actor& actor = *f.host.actor;
    ASSERT_TRUE(f.ClickBackdrop(1, 2));
    EXPECT_EQ(f.model.backdropSel1, 2);
    EXPECT_EQ(actor.GetSlot(BACKDROP_SLOT_A).colour, f.model.backdropList1[2].backdropId);
    // The grid has five columns, so with one row scrolled away, visible cell 0 is list index 1 * 5
    // + 0 = 5.
    f.host.SetScrollPosition(SCROLL_BACKDROPS2, 1);
    ASSERT_TRUE(f.ClickBackdrop(2, 0));
    EXPECT_EQ(f.model.backdropSel2, 5);
    EXPECT_EQ(actor.GetSlot(BACKDROP_SLOT_B).colour, f.model.backdropList2[5].backdropId);
    ASSERT_TRUE(f.ClickPalette(20));
    EXPECT_EQ(actor.GetColourIndex(), 20);
    EXPECT_EQ(f.model.bodyColour, 20);

    f.Open(1);
    ASSERT_TRUE(f.ClickItem(1));
    // A copy, because opening another page refills itemList and a reference into it would dangle.
    const ItemEntry hair = f.model.itemList[1];
    EXPECT_EQ(actor.GetSlot(hair.slot).item->id, hair.itemId);
    EXPECT_EQ(f.model.colourSel, hair.colour);
    ASSERT_TRUE(f.ClickPalette(7));
    EXPECT_EQ(actor.GetSlot(hair.slot).colour, 7);
    // The array chosen is indexed by page - 1. The new colour is kept there too, and opening page
    // 1 again has to bring back 7 and not the item's own colour.
    EXPECT_EQ(f.model.chosen[0].colour, 7);

    // Back on the page, the choice and its colour are selected again.
    f.Open(2);
    EXPECT_EQ(f.model.itemSel, -1);
    EXPECT_EQ(f.model.colourSel, -1);
    f.Open(1);
    EXPECT_EQ(f.model.itemSel, 1);
    EXPECT_EQ(f.model.colourSel, 7);

    f.Open(6);
    ASSERT_TRUE(f.ClickItem(0));
    // An accessory's entry has slot -1, so the real slot comes from its catalogue record.
    const AccessoryRecord* held = FindAccessory(f.model.itemList[0].itemId);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(actor.GetAccessory(held->slot).worn);
    EXPECT_EQ(f.model.colourSel, -1);
}

// A colour of -1 marks an item that cannot be recoloured. A press on the palette is still taken,
// so MouseDown returns true, but neither the slot nor the selection changes.
TEST(PanelChoice, AnItemThatCannotBeRecolouredIgnoresThePalette) {
    PanelFixture f;
    f.Open(5);
    int32_t fixed = -1;
    for (size_t i = 0; i < f.model.itemList.size(); ++i)
        if (f.model.itemList[i].colour == -1) fixed = static_cast<int32_t>(i);
    ASSERT_GE(fixed, 0) << "the sample has a shoe that cannot be recoloured";
    f.host.SetScrollPosition(SCROLL_ITEMS, fixed / 3);
    // ClickItem wants a visible cell, not a list index. Reading the position back keeps the sum
    // right even if the bar stopped short: for index 10, a request for row 3 that ends at row 1
    // gives cell 10 - 3 = 7.
    ASSERT_TRUE(f.ClickItem(fixed - 3 * f.host.ScrollPosition(SCROLL_ITEMS)));
    const int32_t slot = f.model.itemList[static_cast<size_t>(fixed)].slot;
    EXPECT_TRUE(f.ClickPalette(3)) << "the press is taken";
    EXPECT_EQ(f.host.actor->GetSlot(slot).colour, -1);
    EXPECT_EQ(f.model.colourSel, -1);
    const Rect cell = PaletteCellRect(3);
    EXPECT_FALSE(f.model.MouseMove(cell.left + 2, cell.top + 2)) << "hover stops over the palette";
    EXPECT_EQ(f.model.colourHover, -1);
}

TEST(PanelChoice, ClearOnAPageTakesOffOnlyThatPagesItem) {
    PanelFixture f;
    G_Actor& actor = *f.host.actor;
    for (int32_t p : {1, 3, 4}) {
        f.Open(p);
        ASSERT_TRUE(f.ClickItem(0)) << "page " << p;
    }
    const int32_t jacket = f.model.chosen[2].itemId;
    // Read before the clear. Pages 1 and 4 each cover two slots, so the slot worn depends on the
    // item listed first.
    const int32_t hairSlot = f.model.chosen[0].slot, legSlot = f.model.chosen[3].slot;
    f.Open(3);
    f.model.Command(CLICK, ID_CLEAR);
    EXPECT_FALSE(actor.GetSlot(2).worn) << "jacket " << jacket;
    EXPECT_EQ(f.model.categorySel[2], -1);
    EXPECT_EQ(f.model.itemSel, -1);
    EXPECT_TRUE(actor.GetSlot(hairSlot).worn);
    EXPECT_TRUE(actor.GetSlot(legSlot).worn);
    f.Open(0);
    ASSERT_TRUE(f.ClickBackdrop(1, 0));
    f.model.Command(CLICK, ID_CLEAR);
    EXPECT_EQ(f.model.backdropSel1, -1);
    // A cleared backdrop leaves colour 0 in its slot, whereas clearing an item page is checked by
    // the slot no longer being worn.
    EXPECT_EQ(actor.GetSlot(BACKDROP_SLOT_A).colour, 0);
}

// Keys move the selection by one cell or one row, stay put when the target is outside the list,
// and scroll just enough to show the new cell. What the avatar wears changes only on a press.
TEST(PanelChoice, ArrowKeysMoveTheSelectionAndKeepItInSight) {
    PanelFixture f;
    ASSERT_TRUE(f.ClickBackdrop(1, 8));
    const int32_t worn = f.host.actor->GetSlot(BACKDROP_SLOT_A).colour;
    f.model.ArrowKey(KEY_DOWN);          // past the two rows shown
    EXPECT_EQ(f.model.backdropSel1, 8);  // no row 2 under cell 8 in a list of 11
    f.model.ArrowKey(KEY_RIGHT);
    f.model.ArrowKey(KEY_RIGHT);
    // From 8, down would be 13, past the end of 11, so it stays. Two steps right reach 10 in row
    // 2, and with two rows in sight the bar moves to 1. Two steps up then pass 5 and end at 0.
    EXPECT_EQ(f.model.backdropSel1, 10);
    EXPECT_EQ(f.host.ScrollPosition(SCROLL_BACKDROPS1), 1);
    f.model.ArrowKey(KEY_UP);
    f.model.ArrowKey(KEY_UP);
    EXPECT_EQ(f.model.backdropSel1, 0);
    EXPECT_EQ(f.host.ScrollPosition(SCROLL_BACKDROPS1), 0);
    EXPECT_EQ(f.host.actor->GetSlot(BACKDROP_SLOT_A).colour, worn) << "keys do not change the backdrop";

    f.Open(4);
    ASSERT_EQ(f.model.itemList.size(), 11u);
    ASSERT_TRUE(f.ClickItem(2));
    for (int i = 0; i < 3; ++i) f.model.ArrowKey(KEY_DOWN);
    // Three columns here: 2, 5, 8, and then 11, which is past the last index 10. Moving right to
    // 10 enters row 3, so the three rows in sight start at row 1.
    EXPECT_EQ(f.model.itemSel, 8) << "no entry under the last one of the third row";
    EXPECT_EQ(f.host.ScrollPosition(SCROLL_ITEMS), 0);
    f.model.ArrowKey(KEY_RIGHT);
    f.model.ArrowKey(KEY_RIGHT);
    EXPECT_EQ(f.model.itemSel, 10);
    EXPECT_EQ(f.host.ScrollPosition(SCROLL_ITEMS), 1);
    EXPECT_EQ(f.model.colourSel, f.model.itemList[10].colour);
    f.model.ArrowKey(KEY_RIGHT);  // past the end: stays
    EXPECT_EQ(f.model.itemSel, 10);
    EXPECT_EQ(f.model.chosen[3].itemId, f.model.itemList[2].itemId) << "keys do not change what is worn";
}

// MouseMove returns false over the grid and true over a tab or the link. Moving on to a control
// must also drop the hover index left on the grid.
TEST(PanelChoice, HoverSetsOneIndexAndTheTooltipsOfControls) {
    PanelFixture f;
    const Rect cell = BackdropCellRect(2, 1);
    EXPECT_FALSE(f.model.MouseMove(cell.left + 1, cell.top + 1));
    EXPECT_EQ(f.model.backdropHover2, 1);
    EXPECT_EQ(f.model.backdropHover1, -1);
    EXPECT_TRUE(f.model.MouseMove(20, 85));  // over tab 401
    EXPECT_EQ(f.model.backdropHover2, -1);
    EXPECT_EQ(f.model.tooltip, SampleStrings().GetString(487));
    EXPECT_FALSE(f.model.TooltipDue(f.host.now + 200));
    // The limit is strict: after exactly 200 ms the tooltip is not due yet, and at 201 it is.
    EXPECT_TRUE(f.model.TooltipDue(f.host.now + 201));
    EXPECT_TRUE(f.model.MouseMove(630, 81));  // the account link
    EXPECT_EQ(f.host.handCursors, 1);
    EXPECT_TRUE(f.model.tooltip.empty());
}

TEST(PanelChoice, ALanguageChangeRenamesTheListAndKeepsTheComboBoxes) {
    PanelFixture f;
    f.Open(1);
    f.host.parts[ID_STYLE].selected = 4;
    f.host.parts[ID_LANGUAGE].selected = 2;
    SampleStrings().SetLanguage(4);
    f.model.Relocalise();
    EXPECT_EQ(f.model.itemList[0].Name(), u"Cheveux courts");
    EXPECT_EQ(f.host.parts[ID_CLEAR].text, u"Effacer");
    EXPECT_EQ(f.host.parts[ID_STYLE].items.size(), 11u);
    EXPECT_EQ(f.host.parts[ID_STYLE].selected, 4);
    EXPECT_EQ(f.host.parts[ID_LANGUAGE].selected, 2);
    // The string table is shared by all tests, so the language has to be put back or later tests
    // would read other names.
    SampleStrings().SetLanguage(STRING_LANGUAGE_ENGLISH);
}

// A bundle replaces the price of the trousers chosen before it, although they were priced until
// then. An accessory is added on top, so the last total is chosen[1] plus chosen[5].
TEST(PanelChoice, TheTotalCountsABundleAloneAndTheChosenAccessory) {
    PanelFixture f;
    EXPECT_EQ(f.model.TotalPrice(), 0);
    f.Open(4);
    ASSERT_TRUE(f.ClickItem(1));  // trousers with a price
    const int32_t trousers = FindItem(f.model.chosen[3].itemId)->price;
    EXPECT_EQ(f.model.TotalPrice(), trousers);
    f.Open(2);
    int32_t bundle = -1;
    for (size_t i = 0; i < f.model.itemList.size(); ++i)
        if (FindItem(f.model.itemList[i].itemId)->kind != ITEM_KIND_SINGLE) bundle = static_cast<int32_t>(i);
    ASSERT_GE(bundle, 0);
    f.host.SetScrollPosition(SCROLL_ITEMS, bundle / 3);
    ASSERT_TRUE(f.ClickItem(bundle - 3 * f.host.ScrollPosition(SCROLL_ITEMS)));
    EXPECT_EQ(f.model.TotalPrice(), f.model.itemList[static_cast<size_t>(bundle)].price);
    f.Open(6);
    ASSERT_TRUE(f.ClickItem(2));
    EXPECT_EQ(f.model.TotalPrice(), f.model.chosen[1].price + f.model.chosen[5].price);
}

TEST(PanelChoice, ItemNamesTooWideForTheirCellEndInAnEllipsisInEveryLanguage) {
    // There is no fixture here to load the sample, so the test does it itself.
    paneltest::LoadSample();
    const TextMeasure measure = paneltest::FakeFont::Width;
    int32_t cut = 0;
    for (int32_t language = 0; language < 5; ++language) {
        SampleStrings().SetLanguage(language);
        for (int32_t category = 0; category < 6; ++category) {
            std::vector<ItemEntry> entries = ItemEntriesOf(category, SampleStrings());
            for (const ItemEntry& e : entries) {
                // Names that fit must come back unchanged. Others must be a prefix of the full
                // name followed by one ellipsis, and that result must fit as well.
                const std::u16string shown = ItemCellName(e, measure);
                EXPECT_LE(measure(shown), ITEM_NAME_ROOM) << "item " << e.itemId << ", language " << language;
                if (measure(e.Name()) <= ITEM_NAME_ROOM) {
                    EXPECT_EQ(shown, e.Name()) << "item " << e.itemId << ", language " << language;
                    continue;
                }
                ++cut;
                ASSERT_FALSE(shown.empty());
                EXPECT_EQ(shown.back(), u'\u2026') << "item " << e.itemId << ", language " << language;
                EXPECT_EQ(e.Name().compare(0, shown.size() - 1, shown, 0, shown.size() - 1), 0)
                    << "item " << e.itemId << ", language " << language;
            }
            ReleaseEntries(entries);
        }
    }
    SampleStrings().SetLanguage(STRING_LANGUAGE_ENGLISH);
    // Guards the test itself: if no name were too wide, the checks on the ellipsis would never
    // have run.
    EXPECT_GT(cut, 0) << "no name of the sample is too wide";
}

TEST(PanelChoice, ItemNamesLongerThanTheirRoomAreCut) {
    ItemEntry e;
    e.SetName(std::u16string(60, u'a'));
    EXPECT_EQ(e.Name().size(), ITEM_NAME_UNITS - 1);
    std::u16string pair = std::u16string(38, u'a') + u"\U0001F600";  // ends with a surrogate pair at 38, 39
    e.SetName(pair);
    // The text is 40 units long and one more than fits. A plain cut would keep the first half of
    // the pair, so both halves go and 38 units stay.
    EXPECT_EQ(e.Name(), std::u16string(38, u'a')) << "half a pair is not kept";
    e.SetName(u"Scarf");
    // A shorter name after a longer one must leave nothing of the old one behind.
    EXPECT_EQ(e.Name(), u"Scarf");
}

}  // namespace
