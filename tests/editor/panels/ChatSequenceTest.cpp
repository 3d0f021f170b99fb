// The chat page: adding, moving and deleting entries with their limits, the keyword search
// over the action names and chat.dat, and the playback with its pauses between entries.
#include <gtest/gtest.h>

#include <cstdlib>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/chat/ChatDictionary.h"
#include "editor/panels/ActionSearch.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/PanelGeometry.h"
#include "framework/strings/Utf8Conversion.h"
#include "tests/editor/panels/PanelTestKit.h"

namespace {

using paneltest::PanelFixture;
using paneltest::SampleStrings;

// First argument of Command for a pressed button. Text boxes report through the same call with
// codes of their own, as in the search test.
constexpr int32_t CLICK = 0x101;
// These are action keys, not positions in the catalogue. ActionIndexOfKey turns a key into the
// position that the lists and entries work with.
constexpr int32_t WAVE = 1354, JUMP = 1355, NOD = 1357, SMILE = 1371, WORKOUT = 1370;

// Compares sequences by key, so the expected orders below do not depend on where an action stands
// in the catalogue.
std::vector<int32_t> Keys(const ChatSequence& chat) {
    std::vector<int32_t> keys;
    for (const ChatEntry& e : chat.Entries()) keys.push_back(ChatSequence::ActionKeyOf(e));
    return keys;
}

// Opens page 7, the chat page, for each test. TheChatSequence() is shared between tests, and those
// that count entries from zero rely on a new fixture starting with an empty sequence.
struct ChatPage : PanelFixture {
    ChatPage() { Open(7); }
};

TEST(ChatSequence, EntriesAreAddedMovedAndDeleted) {
    ChatPage f;
    ChatSequence& chat = TheChatSequence();
    f.model.Command(CLICK, ID_CHAT_ADD);
    EXPECT_EQ(f.host.messages, (std::vector<uint32_t>{TEXT_CHOOSE_ACTION})) << "nothing chosen";
    f.AddEntry(WAVE, u"Hello");
    f.AddEntry(JUMP, u"Hop");
    f.AddEntry(NOD, u"Yes");
    EXPECT_EQ(Keys(chat), (std::vector<int32_t>{WAVE, JUMP, NOD}));
    // An entry holds the catalogue index plus one, so code reading the action field has to
    // subtract one or go through ActionKeyOf.
    EXPECT_EQ(chat.At(0).action, ActionIndexOfKey(WAVE) + 1) << "one-based";
    // A successful add selects the new row, drops the action choice and empties the text box, so
    // the next add needs a fresh choice. The avatar speaks the new entry at once.
    EXPECT_EQ(f.model.chatRow, 2);
    EXPECT_EQ(f.model.actionSel, -1);
    EXPECT_TRUE(f.host.PartText(ID_CHAT_TEXT).empty());
    EXPECT_EQ(f.host.actor->Line1(), u"Yes");

    // The selection travels with the moved entry: NOD goes from row 2 to row 1 and chatRow
    // follows, so repeated presses keep moving the same entry.
    f.model.Command(CLICK, ID_CHAT_UP);
    EXPECT_EQ(Keys(chat), (std::vector<int32_t>{WAVE, NOD, JUMP}));
    EXPECT_EQ(f.model.chatRow, 1);
    f.model.Command(CLICK, ID_CHAT_UP);
    f.model.Command(CLICK, ID_CHAT_UP);  // at the top: nothing
    EXPECT_EQ(Keys(chat), (std::vector<int32_t>{NOD, WAVE, JUMP}));
    EXPECT_EQ(f.model.chatRow, 0);
    f.model.Command(CLICK, ID_CHAT_DOWN);
    EXPECT_EQ(Keys(chat), (std::vector<int32_t>{WAVE, NOD, JUMP}));
    // Clicking a row also previews it: the avatar plays its action and says its text.
    ASSERT_TRUE(f.ClickChatRow(2));
    EXPECT_EQ(f.model.chatRow, 2);
    EXPECT_EQ(f.host.actor->PlayedKey(), JUMP);
    EXPECT_EQ(f.host.actor->Line1(), u"Hop");
    f.model.Command(CLICK, ID_CHAT_DOWN);  // at the bottom: nothing
    // JUMP was the last row, so after the deletion chatRow drops from 2 to 1 to stay on an
    // existing entry.
    f.model.Command(CLICK, ID_CHAT_DELETE);
    EXPECT_EQ(Keys(chat), (std::vector<int32_t>{WAVE, NOD}));
    EXPECT_EQ(f.model.chatRow, 1);
    // Sets a row past the end by hand. Deleting has to check the row against the size before it
    // touches the sequence.
    f.model.chatRow = 5;
    f.model.Command(CLICK, ID_CHAT_DELETE);
    EXPECT_EQ(chat.Size(), 2) << "no such row";
}

// A "\r\n" pair turns into one blank, not two: "a\r\nb\nc" becomes "a b c". A text made of a
// single break still leaves a blank.
TEST(ChatSequence, LineBreaksTypedInTheChatBoxBecomeBlanks) {
    struct Case {
        const char16_t* typed;
        const char16_t* said;
    } cases[] = {
        {u"Hi\rthere", u"Hi there"},
        {u"a\r\nb\nc", u"a b c"},
        {u"\r", u" "},
        {u"no break", u"no break"},
    };
    for (const Case& c : cases) {
        // A new page for each case, since the size check below expects exactly one entry.
        ChatPage f;
        f.AddEntry(WAVE, c.typed);
        ASSERT_EQ(TheChatSequence().Size(), 1);
        EXPECT_EQ(TheChatSequence().At(0).text, c.said);
        // The bubble may spread the text over two lines, so both are joined before the comparison.
        EXPECT_EQ(f.host.actor->Line1() + f.host.actor->Line2(), c.said);
    }
}

TEST(ChatSequence, TheListScrollsToItsEnd) {
    ChatPage f;
    for (int i = 0; i < 6; ++i) f.AddEntry(SMILE, u"");
    // Position 2 with six entries means that four rows are in sight, entries 2 to 5.
    EXPECT_EQ(f.host.ScrollPosition(SCROLL_CHAT), 2);
    EXPECT_EQ(f.model.chatRow, 5);
    ASSERT_TRUE(f.ClickChatRow(0));
    // The first visible row is entry 0 + 2.
    EXPECT_EQ(f.model.chatRow, 2) << "rows count from the scroll position";
}

TEST(ChatSequence, AddingStopsAtOneHundredAndTwentyFrames) {
    ChatPage f;
    // FramesOfAction takes the plain index, without the one that an entry adds to it.
    const int32_t workout = ChatSequence::FramesOfAction(ActionIndexOfKey(WORKOUT));
    ASSERT_GT(workout, 1);
    int32_t frames = 0;
    // Long actions go in first while they still fit, then one-frame smiles fill the rest, so the
    // sum lands on the limit whatever the long action's length. With a length of 7, 17 workouts
    // make 119 frames and one smile completes 120.
    while (frames + workout <= CHAT_MAX_FRAMES) {
        f.AddEntry(WORKOUT, u"");
        frames += workout;
    }
    while (frames < CHAT_MAX_FRAMES) {
        f.AddEntry(SMILE, u"");
        ++frames;
    }
    EXPECT_EQ(f.model.TotalChatFrames(), CHAT_MAX_FRAMES) << "exactly 120 is allowed";
    EXPECT_TRUE(f.host.messages.empty());
    const int32_t entries = TheChatSequence().Size();
    // The limit is checked before anything is changed: a refused add reports its message, leaves
    // the sequence as it was and does not empty the text box.
    f.AddEntry(SMILE, u"one more");
    EXPECT_EQ(f.host.messages, (std::vector<uint32_t>{TEXT_TOO_MANY_FRAMES}));
    EXPECT_EQ(TheChatSequence().Size(), entries);
    EXPECT_EQ(f.host.PartText(ID_CHAT_TEXT), u"one more") << "the text stays for another try";
}

TEST(ChatSequence, AddingStopsBeforeTheRequestOutgrowsAMessage) {
    ChatPage f;
    const std::u16string text(60, u'w');
    int32_t added = 0;
    // The loop ends at the first message. Each smile adds one frame, so the frame limit cannot
    // come first within CHAT_MAX_FRAMES adds; if no message comes at all, the bound stops the loop
    // and the ASSERT below fails.
    while (f.host.messages.empty() && added < CHAT_MAX_FRAMES) {
        f.AddEntry(SMILE, text);
        ++added;
    }
    ASSERT_EQ(f.host.messages, (std::vector<uint32_t>{TEXT_CHAT_TOO_LONG}));
    // The refused attempt was counted in added but made no entry.
    EXPECT_EQ(TheChatSequence().Size(), added - 1);
    EXPECT_GT(added, 10);
}

TEST(ChatSequence, NextFromTheChatPageNeedsAnEntryAndFillsAnEmptySignature) {
    ChatPage f;
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.host.messages, (std::vector<uint32_t>{TEXT_CHOOSE_ACTION}));
    EXPECT_EQ(f.model.page, 7);
    f.AddEntry(WAVE, u"Hi");
    f.AddEntry(NOD, u"Yes");
    // With entries present, Next builds the signature from their texts in order, with a "\r" after
    // each one, the last included.
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.model.page, 8);
    EXPECT_EQ(f.host.PartText(ID_SIGNATURE), u"Hi\rYes\r");
    // Back on page 7 the entries are still there, so a second Next would write the same lines
    // again if it did not first check that the signature is empty.
    f.Open(7);
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.host.PartText(ID_SIGNATURE), u"Hi\rYes\r") << "a signature is kept";
}

TEST(ChatSequence, SearchFindsActionNamesInEveryLanguageAndChatKeywords) {
    ChatPage f;
    // STAGE_DIR must be set in the environment before this test runs: getenv gives null otherwise,
    // and a std::string cannot be made from null.
    f.model.PrepareChatKeywords(Utf8ToWide(std::string(std::getenv("STAGE_DIR")) + "\\data\\chat.dat"));
    struct Case {
        const char16_t* query;
        int32_t key;  // expected first, -1 for no result
    };
    // Actions 1371 and 1372 have no record in chat.dat: only their names find them.
    const Case cases[] = {
        {u"SMILE", SMILE},        // an English name, any case
        {u"\u7728\u773c", 1372},  // the traditional Chinese name, searched in English
        {u"sourire", SMILE},      // French
        {u"hello", WAVE},         // a chat.dat keyword
        {u"zzzz", -1},
    };
    for (const Case& c : cases) {
        f.host.SetPartText(ID_SEARCH_TEXT, c.query);
        // The box reports a change with this code on typing. Only CODE_EDIT_ENTER below starts the
        // search.
        f.model.Command(0x602, ID_SEARCH_TEXT);
        EXPECT_EQ(f.model.actionList.size(), Actions().size()) << "typing alone does not search";
        f.model.Command(CODE_EDIT_ENTER, ID_SEARCH_TEXT);
        // The button that brings back the full list appears even when nothing was found, otherwise
        // the user would be left with an empty list.
        EXPECT_TRUE(f.host.IsPartShown(ID_SHOW_ALL)) << WideToUtf8(c.query);
        EXPECT_EQ(f.host.ScrollPageSize(SCROLL_ACTIONS), ACTION_SEARCH_PAGE_SIZE);
        if (c.key < 0) {
            EXPECT_TRUE(f.model.actionList.empty()) << WideToUtf8(c.query);
        } else {
            ASSERT_FALSE(f.model.actionList.empty()) << WideToUtf8(c.query);
            // Only the first hit is checked, since a query may match further actions behind it.
            EXPECT_EQ(ActionKeyAt(f.model.actionList[0]), c.key) << WideToUtf8(c.query);
        }
        // Restores the full list and its larger or smaller page size. The next case depends on it,
        // because it first expects the unfiltered list.
        f.model.Command(CLICK, ID_SHOW_ALL);
        EXPECT_FALSE(f.host.IsPartShown(ID_SHOW_ALL));
        EXPECT_EQ(f.model.actionList.size(), Actions().size());
        EXPECT_EQ(f.host.ScrollPageSize(SCROLL_ACTIONS), ACTION_PAGE_SIZE);
    }
}

TEST(ChatSequence, ArrowKeysWalkTheActionListKeepingTheRowLastInSight) {
    // The full list and the search result have their own page sizes, so the scrolling is checked
    // with both.
    for (bool searched : {false, true}) {
        ChatPage f;
        if (searched) {
            f.host.SetPartText(ID_SEARCH_TEXT, u"a");  // most English names hold an a
            f.model.Command(CLICK, ID_SEARCH);
        }
        const int32_t pageSize = f.host.ScrollPageSize(SCROLL_ACTIONS);
        ASSERT_GT(static_cast<int32_t>(f.model.actionList.size()), pageSize) << "searched " << searched;
        // Starts on the last row in sight, so a single step down has to move the list by one as
        // well as the selection.
        ASSERT_TRUE(f.ClickActionRow(pageSize - 1));
        f.model.ArrowKey(KEY_DOWN);
        EXPECT_EQ(f.model.actionSel, pageSize);
        EXPECT_EQ(f.host.ScrollPosition(SCROLL_ACTIONS), 1) << "searched " << searched;
        // Moving the selection by key plays the action, just as the chosen row's index in
        // actionList says, searched or not.
        EXPECT_EQ(f.host.actor->PlayedKey(), ActionKeyAt(f.model.actionList[static_cast<size_t>(pageSize)]));
        f.model.ArrowKey(KEY_LEFT);
        EXPECT_EQ(f.model.actionSel, pageSize) << "left and right do nothing here";
        // This is pageSize + 1 presses from row pageSize, one more than needed, so the last press
        // meets the top and must leave the selection at 0.
        for (int32_t i = 0; i <= pageSize; ++i) f.model.ArrowKey(KEY_UP);
        EXPECT_EQ(f.model.actionSel, 0);
        EXPECT_EQ(f.host.ScrollPosition(SCROLL_ACTIONS), 0);
    }
}

TEST(ChatSequence, PlaybackPausesBetweenEntriesWithoutBlocking) {
    ChatPage f;
    const int32_t keys[] = {WAVE, JUMP, NOD, SMILE, WAVE};
    for (int32_t i = 0; i < 5; ++i) f.AddEntry(keys[i], u"line " + std::u16string(1, char16_t(u'0' + i)));
    f.model.Command(CLICK, ID_PLAY);
    ASSERT_TRUE(f.model.playing);
    // Play starts the first entry at once, without a pause before it, so it is recorded before the
    // loop.
    std::vector<int32_t> played{f.host.actor->PlayedKey()};
    std::vector<int32_t> scrolls{f.host.ScrollPosition(SCROLL_CHAT)};
    EXPECT_EQ(f.host.actor->Line1(), u"line 0");
    // 0 stands for no pause being timed. It is set when a pending step is first seen and cleared
    // when the next entry starts.
    uint32_t pauseStart = 0;
    // The guard ends the loop if the playback hangs, and the check on playing after it then fails.
    for (int guard = 0; guard < 2000 && f.model.playing; ++guard) {
        f.host.Run(20);
        if (f.model.StepPending() && !pauseStart) pauseStart = f.host.now;
        if (!f.model.StepPending() && pauseStart && f.model.playing) {
            // The start and the end of a pause are noticed only between runs of 20, hence the
            // tolerance of one run either way.
            EXPECT_GE(f.host.now - pauseStart, CHAT_PAUSE_MS - 20) << "entry " << played.size();
            EXPECT_LE(f.host.now - pauseStart, CHAT_PAUSE_MS + 20) << "entry " << played.size();
            pauseStart = 0;
            played.push_back(f.host.actor->PlayedKey());
            scrolls.push_back(f.host.ScrollPosition(SCROLL_CHAT));
            EXPECT_EQ(f.model.chatRow, static_cast<int32_t>(played.size()) - 1);
        }
    }
    EXPECT_FALSE(f.model.playing);
    EXPECT_EQ(played, (std::vector<int32_t>(std::begin(keys), std::end(keys))));
    // Four rows are in sight, so entries 0 to 3 need no scrolling and entry 4 moves the list to 1.
    // After the end, row and scroll position both go back to 0.
    EXPECT_EQ(scrolls, (std::vector<int32_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(f.model.chatRow, 0);
    EXPECT_EQ(f.host.ScrollPosition(SCROLL_CHAT), 0);
}

TEST(ChatSequence, APressStopsThePlaybackAndAPassDuringThePauseIsNotAStep) {
    ChatPage f;
    f.AddEntry(SMILE, u"a");
    f.AddEntry(SMILE, u"b");
    f.AddEntry(SMILE, u"c");
    f.model.Command(CLICK, ID_PLAY);
    // ActionDone returns whether the panel takes the report for itself. The first one in a
    // playback moves chatRow on at once and leaves the step pending until the pause is over.
    EXPECT_TRUE(f.model.ActionDone(SMILE));
    ASSERT_TRUE(f.model.StepPending());
    EXPECT_TRUE(f.model.ActionDone(SMILE)) << "taken while playing";
    EXPECT_EQ(f.model.chatRow, 1) << "a second pass in the pause moves nothing";
    // The clock is moved by hand and Tick is called directly, so no further finish report can slip
    // in between.
    f.host.now += CHAT_PAUSE_MS;
    f.model.Tick(f.host.now);
    EXPECT_EQ(f.host.actor->Line1(), u"b");
    f.model.ButtonPressed();
    EXPECT_FALSE(f.model.playing);
    EXPECT_FALSE(f.model.ActionDone(SMILE)) << "not the panel's once stopped";
    f.model.Command(CLICK, ID_PLAY);
    EXPECT_TRUE(f.model.ActionDone(SMILE));
    // The stop must also drop the pending step. If it stayed, the Tick after the full pause would
    // make the avatar say "b".
    f.model.ButtonPressed();  // during the pause
    f.host.now += CHAT_PAUSE_MS;
    f.model.Tick(f.host.now);
    EXPECT_EQ(f.host.actor->Line1(), u"a") << "nothing plays after a stop";
}

TEST(ChatSequence, ANewAvatarEmptiesTheSequenceAndStartsOnPageZero) {
    ChatPage f;
    f.AddEntry(WAVE, u"Hi");
    G_Actor* before = f.host.actor.get();
    f.host.SetPartText(ID_NICKNAME, u"Nick");
    f.host.SetPartText(ID_USER_NAME, u"someone");
    f.model.NewAvatar();
    EXPECT_TRUE(TheChatSequence().Empty());
    EXPECT_EQ(f.model.page, 0);
    EXPECT_NE(f.host.actor.get(), before);
    EXPECT_TRUE(f.host.PartText(ID_NICKNAME).empty());
    EXPECT_TRUE(f.host.PartText(ID_USER_NAME).empty()) << "not remembered";
    // Starts at 1 because the first tab belongs to page 0, where the new avatar begins. The tabs
    // after it are hidden until their pages are reached again.
    for (int32_t t = 1; t < 8; ++t) EXPECT_FALSE(f.host.IsPartShown(ID_TAB_FIRST + t)) << "tab " << t;
}

}  // namespace
