// The player's menu as Windows holds it: the resource's five pop-ups read back from the
// loaded HMENU (texts, ids, states, positions), and the pop-up after ShowPlayerMenu's changes
// for the user's own and a contact's avatar, with and without an advertiser, with its
// fitting room, check marks and bitmaps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "player/menu/PlayerMenu_win.h"

namespace {

// One menu entry as Windows reports it, copied out by Items so that the tests can compare plain
// values. The submenu and bitmap handles are borrowed: nothing here frees them, so the menu must
// still be loaded when they are used.
struct Item {
    int32_t id = 0;  // 0 for a separator or a pop-up
    std::u16string text;
    bool grayed = false;
    bool checked = false;
    bool separator = false;
    HMENU submenu = nullptr;
    HBITMAP uncheckedBitmap = nullptr;
    HBITMAP checkedBitmap = nullptr;
};

// Reads the entries by position, in menu order. GetMenuItemCount gives -1 for a bad handle, so the
// loop does not run and the caller gets an empty list, which its size check then reports.
std::vector<Item> Items(HMENU menu) {
    std::vector<Item> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Zeroed for each entry, so a separator, which has no text, reads as an empty string.
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING | MIIM_CHECKMARKS;
        info.dwTypeData = text;
        // Counts characters, not bytes. The call overwrites cch with the length of the text, so
        // info is built anew for each entry; a reused one would cut a longer text that follows a
        // short one.
        info.cch = 255;
        // TRUE looks the entry up by position, because separators and pop-ups have no useful id.
        // ASSERT cannot be used in a function that returns a value; an entry that fails is still
        // added, so the later positions stay right.
        EXPECT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info)) << "item " << i;
        Item item;
        item.separator = (info.fType & MFT_SEPARATOR) != 0;
        item.submenu = info.hSubMenu;
        // Whatever wID holds for a separator or a pop-up is replaced by 0, so the expected tables
        // can name a fixed value for them.
        item.id = item.separator || item.submenu ? 0 : static_cast<int32_t>(info.wID);
        // wchar_t is 16 bits wide on Windows, so the buffer can be read as UTF-16 and compared
        // with u"" literals.
        item.text = reinterpret_cast<const char16_t*>(text);
        item.grayed = (info.fState & MFS_GRAYED) != 0;
        item.checked = (info.fState & MFS_CHECKED) != 0;
        item.uncheckedBitmap = info.hbmpUnchecked;
        item.checkedBitmap = info.hbmpChecked;
        items.push_back(item);
    }
    return items;
}

// A null name gives the running test program itself, so the menu and its bitmaps must be linked
// into that program. The handle is not counted and needs no release.
HINSTANCE Module() {
    return GetModuleHandleW(nullptr);
}

// The resource's texts by language: pop-up label, then the entries that differ.
const struct {
    // Rows stand in the order of the pop-ups, so a language number from 0 to 4 picks both. The
    // first entry, "Chat with", has no field because it reads the same in all five.
    const char16_t* label;
    const char16_t* share;
    const char16_t* fittingRoom;
    // Also expected once the menu has been changed for showing: this entry keeps the resource's
    // text, while entries such as share and the fitting room take theirs from the string table.
    const char16_t* create;
    const char16_t* angles;
    const char16_t* onTop;
    const char16_t* minimize;
    const char16_t* about;
    const char16_t* exit;
} RESOURCE_TEXTS[] = {
    {u"繁體", u"介紹給朋友", u"便利換衣間", u"製作 Pimlo", u"轉身", u"置頂", u"最小化", u"關於", u"離開"},
    {u"简体", u"介绍给朋友", u"便利换衣间", u"制作 Pimlo", u"转身", u"置顶", u"最小化", u"关于", u"离开"},
    {u"English", u"Share to Your Friends", u"Fitting Room", u"Create Pimlo", u"Angle Selection",
     u"Always on top", u"Minimize", u"About", u"Exit"},
    {u"ja", u"友達に紹介する", u"試着室", u"Pimloを作る", u"振り返る", u"トップに置く", u"最小化",
     u"について", u"離れる"},
    {u"fr", u"Présenter à un ami", u"Fitting Room", u"Création Pimlo", u"se retourner", u"Always on top",
     u"Réduire", u"A propos", u"Quitter"},
};

// The eight angles run from id 40015 with text "A" to id 40022 with text "H". A wrong count leaves
// only this helper, so the calling test goes on with its other checks.
void ExpectAngles(HMENU angles, const std::string& where) {
    const std::vector<Item> items = Items(angles);
    ASSERT_EQ(items.size(), 8u) << where;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(items[i].id, 40015 + i) << where << " angle " << i;
        EXPECT_EQ(items[i].text, std::u16string(1, char16_t(u'A' + i))) << where << " angle " << i;
    }
}

TEST(PlayerMenuResource, FivePopUpsWithTheSameEntries) {
    const HMENU menu = LoadMenuW(Module(), MAKEINTRESOURCEW(PLAYER_MENU_RESOURCE));
    ASSERT_NE(menu, nullptr);
    const std::vector<Item> popups = Items(menu);
    // Must stop the test on a mismatch, since the loop below indexes five pop-ups without looking
    // at the size again.
    ASSERT_EQ(popups.size(), 5u);
    for (int language = 0; language < 5; ++language) {
        const auto& t = RESOURCE_TEXTS[language];
        const std::string where = "language " + std::to_string(language);
        EXPECT_EQ(popups[language].text, t.label) << where;
        ASSERT_NE(popups[language].submenu, nullptr) << where;
        const std::vector<Item> items = Items(popups[language].submenu);
        ASSERT_EQ(items.size(), 10u) << where;
        // Id 0 marks the angles pop-up and the separator, as Items reports them. In the resource
        // the fitting room is a grayed plain command, 40024; the test of the shown menu expects an
        // enabled pop-up in its place.
        const struct {
            int32_t id;
            const char16_t* text;
            bool grayed;
        } expected[] = {
            {40010, u"Chat with", false}, {40008, t.share, false}, {40024, t.fittingRoom, true},
            {40003, t.create, false},     {0, t.angles, false},    {40001, t.onTop, false},
            {40007, t.minimize, false},   {40005, t.about, false}, {0, u"", false},
            {40002, t.exit, false},
        };
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].id, expected[i].id) << where << " position " << i;
            EXPECT_EQ(items[i].text, expected[i].text) << where << " position " << i;
            // A separator cannot be chosen, so its gray state is not compared.
            if (!items[i].separator) {
                EXPECT_EQ(items[i].grayed, expected[i].grayed) << where << " position " << i;
            }
            EXPECT_FALSE(items[i].checked) << where << " position " << i;
        }
        EXPECT_TRUE(items[8].separator) << where;
        ASSERT_NE(items[4].submenu, nullptr) << where;
        ExpectAngles(items[4].submenu, where);
    }
    // A menu loaded without a window has to be destroyed by its user. This takes the nested
    // pop-ups with it, so the handles read above must not be used afterwards.
    DestroyMenu(menu);
}

// A table whose text n in language l reads "t<n>.<l>".
StringTable Texts(int32_t language) {
    // Fills just the six ids listed below, all in category 0. Text 13 in language 2, for example,
    // reads "t13.2", so a wrong id and a wrong language both show up in a failed comparison.
    StringTable table(language);
    for (uint32_t id : {3u, 6u, 8u, 9u, 13u, 14u}) {
        StringRecord& r = table.categories[0][id];
        for (int l = 0; l < STRING_LANGUAGE_COUNT; ++l) {
            const std::string t = "t" + std::to_string(id) + "." + std::to_string(l);
            r.texts[l] = std::u16string(t.begin(), t.end());
        }
    }
    return table;
}

// Must spell the text exactly as Texts does. Copying char by char into UTF-16 works because the
// letters, digits and dot are plain ASCII.
std::u16string T(int id, int language) {
    const std::string t = "t" + std::to_string(id) + "." + std::to_string(language);
    return std::u16string(t.begin(), t.end());
}

AdvertiserRecord Advertiser(const char16_t* name, const char16_t* language) {
    AdvertiserRecord a;
    a.name = name;
    a.language = language;
    return a;
}

TEST(PlayerMenuShown, OwnAndContactAvatarsWithTheFittingRoomInEveryLanguage) {
    // The order matters, because the fitting room's ids follow the position in this list, counted
    // from 1. With the language "fr", Alpha gives 30001, Beta is left out, and Gamma gives 30003,
    // not 30002.
    const std::vector<AdvertiserRecord> feed = {Advertiser(u"Alpha", u"fr"), Advertiser(u"Beta", u"en"),
                                                Advertiser(u"Gamma", u"fr")};
    // English on purpose while the menu's language is French: the advertiser's own entry is still
    // expected, although the fitting room leaves Beta out.
    const AdvertiserRecord current = Advertiser(u"Beta", u"en");
    const struct {
        // In these four rows onTop is the opposite of contact, and visible the opposite of
        // advertiser. Add a row if a change makes one of those pairs depend on each other.
        bool contact;
        bool advertiser;
        bool visible;
        bool onTop;
    } cases[] = {
        {false, false, true, true},
        {true, true, false, false},
        {true, false, true, false},
        {false, true, false, true},
    };
    for (int language = 0; language < 5; ++language) {
        for (const auto& c : cases) {
            const std::string where =
                "language " + std::to_string(language) + (c.contact ? " contact" : " own") +
                (c.advertiser ? " advertiser" : "") + (c.visible ? " visible" : " hidden");
            const StringTable texts = Texts(language);
            PlayerMenuState state;
            state.language = language;
            state.userHandle = "me";
            // The avatar counts as the user's own when this has the same text as userHandle, here
            // "me"; "bob" makes it a contact's.
            state.shownHandle = c.contact ? u"bob" : u"me";
            // The state holds plain pointers, so current and feed are declared outside the loops
            // and outlive each state.
            state.currentAdvertiser = c.advertiser ? &current : nullptr;
            state.advertisers = &feed;
            state.uiLanguage = u"fr";
            state.windowVisible = c.visible;
            state.alwaysOnTop = c.onTop;
            LoadedPlayerMenu loaded(Module(), PlanPlayerMenu(state, texts));
            ASSERT_NE(loaded.Popup(), nullptr) << where;
            const std::vector<Item> items = Items(loaded.Popup());
            // The advertiser's entry goes in at position 2 and pushes down what follows: the
            // fitting room moves from 2 to 3, and exit from 9 to 10.
            const size_t shift = c.advertiser ? 1 : 0;
            ASSERT_EQ(items.size(), 10u + shift) << where;

            EXPECT_EQ(items[0].id, 40010) << where;
            EXPECT_EQ(items[0].text, c.contact ? u"bob" : T(8, language)) << where;
            EXPECT_EQ(items[1].id, 40008) << where;
            EXPECT_EQ(items[1].text, T(9, language)) << where;
            // The user's own avatar cannot be shared from here: the entry stays in place but is
            // grayed, so the positions do not change.
            EXPECT_EQ(items[1].grayed, !c.contact) << where;
            if (c.advertiser) {
                EXPECT_EQ(items[2].id, 40004) << where;
                EXPECT_EQ(items[2].text, u"Beta") << where;
            }
            const Item& fitting = items[2 + shift];
            EXPECT_EQ(fitting.text, T(13, language)) << where;
            EXPECT_FALSE(fitting.grayed) << where;
            ASSERT_NE(fitting.submenu, nullptr) << where;
            const std::vector<Item> room = Items(fitting.submenu);
            // Two French advertisers and the closing entry 39999, which follows them.
            ASSERT_EQ(room.size(), 3u) << where;
            EXPECT_EQ(room[0].id, 30001) << where;
            EXPECT_EQ(room[0].text, u"Alpha") << where;
            EXPECT_EQ(room[1].id, 30003) << where;
            EXPECT_EQ(room[1].text, u"Gamma") << where;
            EXPECT_EQ(room[2].id, 39999) << where;
            EXPECT_EQ(room[2].text, T(14, language)) << where;

            EXPECT_EQ(items[3 + shift].id, 40003) << where;
            EXPECT_EQ(items[3 + shift].text, RESOURCE_TEXTS[language].create) << where;
            ASSERT_NE(items[4 + shift].submenu, nullptr) << where;
            ExpectAngles(items[4 + shift].submenu, where);
            EXPECT_EQ(items[5 + shift].id, 40001) << where;
            EXPECT_EQ(items[5 + shift].checked, c.onTop) << where;
            EXPECT_EQ(items[6 + shift].id, 40007) << where;
            // A visible window gets text 3 without a check mark, a hidden one text 6 with a check
            // mark; the id stays 40007 for both.
            EXPECT_EQ(items[6 + shift].text, T(c.visible ? 3 : 6, language)) << where;
            EXPECT_EQ(items[6 + shift].checked, !c.visible) << where;
            EXPECT_EQ(items[7 + shift].id, 40005) << where;
            EXPECT_TRUE(items[8 + shift].separator) << where;
            EXPECT_EQ(items[9 + shift].id, 40002) << where;

            // Every entry but the separator shows a bitmap; one picture per resource id, so
            // entries with the same picture share one and those with different ones do not.
            std::map<int32_t, HBITMAP> byId;
            // The first bitmap seen for a picture id is kept, because emplace does not replace an
            // existing key. A later entry with the same id but another handle then fails the
            // comparison.
            auto expectBitmap = [&](const Item& item, int32_t unchecked, int32_t checked, const char* what) {
                EXPECT_NE(item.uncheckedBitmap, nullptr) << where << " " << what;
                EXPECT_NE(item.checkedBitmap, nullptr) << where << " " << what;
                for (const auto& [id, bitmap] :
                     {std::pair{unchecked, item.uncheckedBitmap}, std::pair{checked, item.checkedBitmap}}) {
                    const auto known = byId.emplace(id, bitmap);
                    EXPECT_EQ(known.first->second, bitmap) << where << " " << what << " bitmap " << id;
                }
            };
            expectBitmap(items[0], 117, 117, "chat with");
            expectBitmap(items[1], 116, 116, "share");
            if (c.advertiser) expectBitmap(items[2], 127, 127, "advertiser");
            expectBitmap(fitting, 128, 128, "fitting room");
            for (const Item& entry : room) expectBitmap(entry, 128, 128, "fitting room entry");
            expectBitmap(items[3 + shift], 106, 106, "create");
            expectBitmap(items[4 + shift], 118, 118, "angles");
            const std::vector<Item> angles = Items(items[4 + shift].submenu);
            // A to G use pictures 120 to 126, and H breaks the run with 119.
            for (int i = 0; i < 8; ++i)
                expectBitmap(angles[i], i == 7 ? 119 : 120 + i, i == 7 ? 119 : 120 + i, "angle");
            // The one entry whose two pictures differ: 113 unchecked and 114 checked. For minimize
            // the picture depends on the window being visible instead, and is the same in both
            // states.
            expectBitmap(items[5 + shift], 113, 114, "always on top");
            expectBitmap(items[6 + shift], c.visible ? 112 : 115, c.visible ? 112 : 115, "minimize");
            expectBitmap(items[7 + shift], 107, 107, "about");
            expectBitmap(items[9 + shift], 102, 102, "exit");
            // Counts the ids gathered above: chat, share, fitting room, create and angles make 5,
            // the eight letters 13, the two for always on top 15, and minimize, about and exit 18.
            // Picture 127 is the nineteenth when there is an advertiser.
            EXPECT_EQ(byId.size(), 18u + (c.advertiser ? 1 : 0)) << where << ": distinct pictures";
        }
    }
}

TEST(PlayerMenuShown, ABitmapHasTheCheckMarksSizeAndTheMenusColour) {
    PlayerMenuState state;
    const StringTable texts = Texts(2);
    LoadedPlayerMenu loaded(Module(), PlanPlayerMenu(state, texts));
    const std::vector<Item> items = Items(loaded.Popup());
    ASSERT_FALSE(items.empty());
    BITMAP info = {};
    // GetObjectW returns 0 on failure, and info would then hold no real size to compare.
    ASSERT_NE(GetObjectW(items[0].uncheckedBitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, GetSystemMetrics(SM_CXMENUCHECK));
    EXPECT_EQ(info.bmHeight, GetSystemMetrics(SM_CYMENUCHECK));
    // The corner of the chat bubble is transparent: it shows the menu's colour.
    const HDC dc = CreateCompatibleDC(nullptr);
    // The bitmap belongs to the menu, so it is only lent to the DC. The old object goes back
    // before DeleteDC, which leaves the bitmap free to be selected elsewhere.
    const HGDIOBJ old = SelectObject(dc, items[0].uncheckedBitmap);
    const COLORREF corner = GetPixel(dc, 0, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    // GetPixel gives CLR_INVALID when it cannot read the pixel, which equals no system colour, so
    // a failed read fails here too.
    EXPECT_EQ(corner, GetSysColor(COLOR_MENU));
}

}  // namespace
