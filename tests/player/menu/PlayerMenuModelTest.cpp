// What the player's menu shows for the user shown, the advertisers and the window's state,
// and the join message it sends.
#include <gtest/gtest.h>

#include "player/menu/PlayerMenuModel.h"

namespace {

// A table whose text n in language l reads "t<n>.<l>".
StringTable Texts() {
    // The table starts in English, which is language 2, so expected texts below end in ".2" unless
    // a test sets another language.
    StringTable table(STRING_LANGUAGE_ENGLISH);
    for (uint32_t id : {3u, 6u, 8u, 9u, 12u, 13u, 14u}) {
        StringRecord& r = table.categories[0][id];
        r.id = id;
        for (int l = 0; l < STRING_LANGUAGE_COUNT; ++l) {
            const std::string t = "t" + std::to_string(id) + "." + std::to_string(l);
            r.texts[l] = std::u16string(t.begin(), t.end());
        }
    }
    return table;
}

AdvertiserRecord Advertiser(const char16_t* name, const char16_t* language) {
    AdvertiserRecord a;
    a.name = name;
    a.language = language;
    return a;
}

std::vector<int32_t> Ids(const std::vector<MenuEntry>& entries) {
    std::vector<int32_t> ids;
    for (const MenuEntry& e : entries) ids.push_back(e.id);
    return ids;
}

// An entry is named either by its place in the menu or by its id, so the number alone is not
// enough to find it. The result points into the plan and is valid only while the plan lives; null
// means there is no such bitmap.
const MenuBitmap* FindBitmap(const PlayerMenuPlan& plan, bool byPosition, int32_t item) {
    for (const MenuBitmap& b : plan.bitmaps)
        if (b.byPosition == byPosition && b.item == item) return &b;
    return nullptr;
}

TEST(PlayerMenuModel, TheOwnAvatarOffersChatAndGreysShare) {
    const StringTable texts = Texts();
    const struct {
        const char16_t* shown;
        const char* user;
        bool own;
    } cases[] = {
        {u"", "", true},       {u"", "me", true},
        {u"me", "me", true},   {u"\u00e9l\u00e8ve", "\xc3\xa9l\xc3\xa8ve", true},
        {u"bob", "me", false}, {u"bob", "", false},
        {u"Me", "me", false},
    };
    // An empty shown handle stands for the user's own avatar, whether or not the user is known.
    // The shown handle is UTF-16 and the user's UTF-8, so "élève" matches only after conversion;
    // case counts, so "Me" is somebody else to "me".
    for (const auto& c : cases) {
        PlayerMenuState state;
        state.shownHandle = c.shown;
        state.userHandle = c.user;
        const PlayerMenuPlan plan = PlanPlayerMenu(state, texts);
        EXPECT_EQ(plan.ownShown, c.own) << c.user;
        // For the own avatar the entry shows text 8 of the table, for anyone else the shown handle
        // itself.
        EXPECT_EQ(plan.chatWithText, c.own ? u"t8.2" : std::u16string(c.shown)) << c.user;
        EXPECT_EQ(plan.shareText, u"t9.2") << c.user;
        EXPECT_EQ(plan.shareEnabled, !c.own) << c.user;
    }
}

TEST(PlayerMenuModel, TheFittingRoomHoldsTheAdvertisersOfTheInterfaceLanguage) {
    const StringTable texts = Texts();
    const std::vector<AdvertiserRecord> feed = {Advertiser(u"A", u"ja"), Advertiser(u"B", u"en"),
                                                Advertiser(u"C", u"ja"), Advertiser(u"D", u"JA"),
                                                Advertiser(u"E&F", u"ja")};
    PlayerMenuState state;
    state.advertisers = &feed;
    state.uiLanguage = u"ja";
    PlayerMenuPlan plan = PlanPlayerMenu(state, texts);
    // An id is 30000 plus the place in the whole feed, counted from 1. Skipping B and D leaves
    // gaps, so C is 30003 and E&F 30005, and an id still leads back to its record. "JA" does not
    // match "ja", and 39999 closes the list.
    EXPECT_EQ(Ids(plan.fittingRoom), (std::vector<int32_t>{30001, 30003, 30005, 39999}))
        << "ids keep feed order";
    // A single & in a menu text marks the access key, so it is doubled to be shown.
    EXPECT_EQ(plan.fittingRoom[2].text, u"E&&F");
    EXPECT_EQ(plan.fittingRoom[3].text, u"t14.2");
    EXPECT_EQ(plan.fittingRoomText, u"t13.2");
    for (const MenuEntry& e : plan.fittingRoom) EXPECT_NE(FindBitmap(plan, false, e.id), nullptr) << e.id;

    state.uiLanguage = std::u16string(1, u'\x02');  // Skype has not said yet
    // When no advertiser fits, or there is no feed at all, the closing entry is still there.
    EXPECT_EQ(Ids(PlanPlayerMenu(state, texts).fittingRoom), std::vector<int32_t>{39999});
    state.advertisers = nullptr;
    state.uiLanguage = u"ja";
    EXPECT_EQ(Ids(PlanPlayerMenu(state, texts).fittingRoom), std::vector<int32_t>{39999});
}

TEST(PlayerMenuModel, FittingRoomIdsNeverReachTheCommands) {
    // A feed far longer than any the data server sends: the ids stop below the account page.
    const StringTable texts = Texts();
    const std::vector<AdvertiserRecord> feed(FITTING_ROOM_MAX + 3000, Advertiser(u"A", u"en"));
    PlayerMenuState state;
    state.advertisers = &feed;
    state.uiLanguage = u"en";
    const PlayerMenuPlan plan = PlanPlayerMenu(state, texts);
    ASSERT_EQ(plan.fittingRoom.size(), FITTING_ROOM_MAX + 1);
    EXPECT_EQ(plan.fittingRoom[FITTING_ROOM_MAX - 1].id, CMD_ACCOUNT_PAGE - 1) << "the last advertiser's";
    EXPECT_EQ(plan.fittingRoom.back().id, CMD_ACCOUNT_PAGE);
    for (size_t i = 0; i < FITTING_ROOM_MAX; ++i) {
        ASSERT_LT(plan.fittingRoom[i].id, CMD_ACCOUNT_PAGE) << i;
    }
}

TEST(PlayerMenuModel, TheAdvertiserEntryMovesThePopUpsDown) {
    const StringTable texts = Texts();
    const AdvertiserRecord current = Advertiser(u"Shop & Co", u"en");
    for (bool withAdvertiser : {false, true}) {
        PlayerMenuState state;
        state.currentAdvertiser = withAdvertiser ? &current : nullptr;
        const PlayerMenuPlan plan = PlanPlayerMenu(state, texts);
        EXPECT_EQ(plan.hasAdvertiser, withAdvertiser);
        // The advertiser's entry comes before both pop-ups, which are found by position: the
        // fitting room moves from 2 to 3 and the angles from 4 to 5. Without the shift their
        // pictures would land on the wrong entries.
        const int32_t shift = withAdvertiser ? 1 : 0;
        ASSERT_NE(FindBitmap(plan, true, 2 + shift), nullptr) << withAdvertiser;
        EXPECT_EQ(FindBitmap(plan, true, 2 + shift)->unchecked, 128) << "fitting room";
        ASSERT_NE(FindBitmap(plan, true, 4 + shift), nullptr) << withAdvertiser;
        EXPECT_EQ(FindBitmap(plan, true, 4 + shift)->unchecked, 118) << "angles";
        // Entry 40004 has a bitmap exactly when there is an advertiser to show.
        EXPECT_EQ(FindBitmap(plan, false, 40004) != nullptr, withAdvertiser);
        if (withAdvertiser) {
            EXPECT_EQ(plan.advertiserName, u"Shop && Co");
        }
    }
}

TEST(PlayerMenuModel, ChecksAndTheMinimizeEntryFollowTheWindow) {
    const StringTable texts = Texts();
    const struct {
        bool visible, onTop;
        const char16_t* minimize;
        int32_t minimizeBitmap;
    } cases[] = {
        {true, true, u"t3.2", 112},
        {false, true, u"t6.2", 115},
        {true, false, u"t3.2", 112},
        {false, false, u"t6.2", 115},
    };
    // All four combinations are run, so a mix-up of the two flags would show: the minimize entry
    // depends on visibility alone, and the other check on alwaysOnTop alone.
    for (const auto& c : cases) {
        PlayerMenuState state;
        state.windowVisible = c.visible;
        state.alwaysOnTop = c.onTop;
        const PlayerMenuPlan plan = PlanPlayerMenu(state, texts);
        EXPECT_EQ(plan.minimizeText, c.minimize) << c.visible << c.onTop;
        EXPECT_EQ(plan.minimizeChecked, !c.visible);
        EXPECT_EQ(plan.alwaysOnTopChecked, c.onTop);
        const MenuBitmap* minimize = FindBitmap(plan, false, 40007);
        ASSERT_NE(minimize, nullptr);
        EXPECT_EQ(minimize->unchecked, c.minimizeBitmap);
        // The minimize entry has the same picture checked and unchecked, since the picture changes
        // with its text; the always-on-top entry below has one for each state.
        EXPECT_EQ(minimize->checked, c.minimizeBitmap);
        const MenuBitmap* onTop = FindBitmap(plan, false, 40001);
        ASSERT_NE(onTop, nullptr);
        EXPECT_EQ(onTop->unchecked, 113);
        EXPECT_EQ(onTop->checked, 114);
    }
}

TEST(PlayerMenuModel, ThePopUpAndTextsFollowTheTablesLanguage) {
    StringTable texts = Texts();
    for (int32_t language : {0, 1, 2, 3, 4}) {
        // The language is set in two places: the texts come from the table's, the pop-up from the
        // state's.
        texts.SetLanguage(language);
        PlayerMenuState state;
        state.language = language;
        const PlayerMenuPlan plan = PlanPlayerMenu(state, texts);
        EXPECT_EQ(plan.popup, language);
        EXPECT_EQ(plan.shareText, u"t9." + std::u16string(1, char16_t(u'0' + language)));
    }
    PlayerMenuState state;
    state.language = STRING_LANGUAGE_NONE;
    // Without a language the pop-up falls back to English, although the loop has left the table at
    // language 4.
    EXPECT_EQ(PlanPlayerMenu(state, texts).popup, STRING_LANGUAGE_ENGLISH);
}

TEST(PlayerMenuModel, TheJoinMessageEndsInTheAccountName) {
    StringTable texts = Texts();
    EXPECT_EQ(JoinMessage(texts, "http://site/", "acct"), u"t12.2\nhttp://site/?c=join&u=acct");
    // An empty account name keeps the "u=" parameter with nothing after it.
    EXPECT_EQ(JoinMessage(texts, "http://site/", ""), u"t12.2\nhttp://site/?c=join&u=");
    texts.SetLanguage(3);
    // The three UTF-8 bytes become the one character U+592A, put into the address as it is and not
    // percent-encoded.
    EXPECT_EQ(JoinMessage(texts, "http://site/", "\xe5\xa4\xaa"), u"t12.3\nhttp://site/?c=join&u=\u592a");
    // The byte 0xFF never occurs in valid UTF-8; such a name throws and gives no message.
    EXPECT_ANY_THROW(JoinMessage(texts, "http://site/", "\xff"));
}

}  // namespace
