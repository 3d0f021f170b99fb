// Chat reactions over a small dictionary: which actions a text queues, which one plays, what
// the bubble shows, and how often an advertiser's hit is reported.
#include <gtest/gtest.h>

#include <set>

#include "player/chat/ChatReaction.h"
#include "player/net/ReportQueue.h"
#include "tests/player/net/FakeHttpClient.h"

namespace {

// A text goes through ReactToChatText with a dictionary, an optional advertiser, an action queue
// and a scene that records what it is told. Matching works on the lower-cased text and cuts every
// hit out of it, so the order of the phrases decides what is left for the later ones. The hits
// fill the queue, the first one plays at once and NextQueuedAction hands out those after it. The
// keyword tests at the end check the cutting and the length limit by themselves. This constant is
// the language index of the main phrase list.
constexpr int32_t ENGLISH = 2;

// Phrases as the player keeps them (lower case), each list longest first.
ChatDictionary SmallDictionary() {
    ChatDictionary d;
    // The order matters: with "night" in front, "good night" would be cut apart before its turn
    // came, and 1362 would be queued instead of 1361.
    d.phrasesByLanguage[ENGLISH] = {
        {1361, u"good night"}, {9999, u"zapzapzap"}, {1354, u"hello"}, {1362, u"night"}};
    d.phrasesByLanguage[1] = {{1355, u"你好"}};
    // "oh" is there for the text "helloh": once "hello" is cut out only "h" is left, so 1365 must
    // not be queued.
    d.commonPhrases = {{1363, u"Hello"}, {1364, u"lol"}, {1365, u"oh"}};  // "Hello" as stored never matches
    return d;
}

// Both keywords lead to action 1356, but only "tea" can be found: the text is lower-cased and the
// keyword is not, so "Coffee" fails even against "Coffee".
AdvertiserRecord TeaHouse() {
    AdvertiserRecord a;
    a.id = u"101";
    a.keyAction = 1356;
    a.keys = {u"tea", u"Coffee"};
    return a;
}

// A scene whose bubble takes at most `width` characters.
class FakeScene : public ReactionScene {
public:
    explicit FakeScene(size_t width) : width_(width) {}
    void PlayAction(int32_t key) override { played.push_back(key); }
    // Each attempt is recorded, and false means that the text does not fit. The reaction then
    // tries once more with the shortened text, and if that is refused too, shown stays empty.
    bool Say(const std::u16string& text, int32_t variant, uint32_t milliseconds) override {
        said.push_back(text);
        if (text.size() > width_) return false;
        shown = text;
        EXPECT_EQ(variant, 0);
        EXPECT_EQ(milliseconds, 10000u);
        return true;
    }
    std::vector<int32_t> played;
    std::vector<std::u16string> said;
    std::u16string shown;  // the bubble that was accepted, empty when none

private:
    size_t width_;
};

// Units are copied one by one and not converted to UTF-8. Both sides of a comparison pass through
// here, so equal bubbles stay equal.
std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

TEST(ChatReaction, TheCasesOverASmallDictionary) {
    const ChatDictionary dictionary = SmallDictionary();
    const AdvertiserRecord tea = TeaHouse();
    // 9999 is left out on purpose: it is queued like any other hit, but the default 1353 plays in
    // its place.
    const std::set<int32_t> catalogue = {1353, 1354, 1355, 1356, 1361, 1362, 1363, 1364, 1365};
    struct Case {
        const char* name;
        std::u16string text;
        int32_t language;
        bool advertiser;
        // For "a very long message" 13 is just enough for ten characters and three dots. With 3
        // even "hello..." is refused, and the action plays without a bubble.
        size_t bubbleWidth;
        // The keys after the reaction, including the one that is already playing.
        std::vector<int32_t> queued;
        int32_t played;
        std::u16string shown;
        // Counts messages with an advertiser hit, not hits: "tea? TEA! night tea" queues 1356
        // three times and sends one report.
        size_t reports;
    } cases[] = {
        {"lower-cased text matches a lower-case phrase",
         u"Hello there",
         ENGLISH,
         false,
         99,
         {1354},
         1354,
         u"Hello there",
         0},
        {"the longer phrase takes its shorter one",
         u"Good night, all",
         ENGLISH,
         false,
         99,
         {1361},
         1361,
         u"Good night, all",
         0},
        {"a phrase twice queues its action twice",
         u"hello hello",
         ENGLISH,
         false,
         99,
         {1354, 1354},
         1354,
         u"hello hello",
         0},
        {"no match across a cut", u"helloh", ENGLISH, false, 99, {1354}, 1354, u"helloh", 0},
        {"advertiser first, reported once for three hits",
         u"tea? TEA! night tea",
         ENGLISH,
         true,
         99,
         {1356, 1356, 1356, 1362},
         1356,
         u"tea? TEA! night tea",
         1},
        {"an advertiser keyword with a capital never matches",
         u"coffee Coffee",
         ENGLISH,
         true,
         99,
         {},
         1353,
         u"coffee Coffee",
         0},
        {"no keyword plays the default and shows the bubble",
         u"nothing here",
         ENGLISH,
         true,
         99,
         {},
         1353,
         u"nothing here",
         0},
        {"a first action the catalogue lacks falls back",
         u"zapzapzap hello",
         ENGLISH,
         false,
         99,
         {9999, 1354},
         1353,
         u"zapzapzap hello",
         0},
        {"other languages' phrases do not count",
         u"你好 hello lol",
         1,
         false,
         99,
         {1355, 1364},
         1355,
         u"你好 hello lol",
         0},
        {"an unknown language index takes only the common phrases",
         u"hello lol",
         7,
         false,
         99,
         {1364},
         1364,
         u"hello lol",
         0},
        {"too wide: ten characters and dots",
         u"a very long message",
         ENGLISH,
         false,
         13,
         {},
         1353,
         u"a very lon...",
         0},
        {"ten characters still too wide: nothing", u"hello", ENGLISH, false, 3, {1354}, 1354, u"", 0},
    };
    for (const Case& c : cases) {
        // Client, worker and queue are new for every case, so no request or queued action carries
        // over into the next one.
        FakeHttpClient http;
        ReportQueue reports(http);
        ChatMatchSources sources{&dictionary, c.advertiser ? &tea : nullptr, &reports, "http://d/"};
        ActionQueue queue;
        FakeScene scene(c.bubbleWidth);
        EXPECT_TRUE(ReactToChatText(
            c.text, c.language, sources, queue, [&](int32_t key) { return catalogue.count(key) > 0; }, scene))
            << c.name;
        // The queue in list order: the advertiser's, then the language's and the common phrases.
        std::vector<int32_t> queued = queue.Keys();
        EXPECT_EQ(queued, c.queued) << c.name;
        ASSERT_EQ(scene.played.size(), 1u) << c.name;
        EXPECT_EQ(scene.played[0], c.played) << c.name;
        EXPECT_EQ(Narrow(scene.shown), Narrow(c.shown)) << c.name;
        // Reports are sent by a worker, so the requests may be read only after it has finished.
        ASSERT_TRUE(reports.WaitUntilIdle(5000));
        const auto sent = http.Requests();
        ASSERT_EQ(sent.size(), c.reports) << c.name;
        for (const auto& request : sent) {
            EXPECT_EQ(request.url, "http://d/server/key_play.aspx") << c.name;
            EXPECT_EQ(request.body, "cid=101") << c.name;
        }
    }
}

TEST(ChatReaction, QueuedActionsFollowOneByOneAndAnEmptyTextLeavesThem) {
    const ChatDictionary dictionary = SmallDictionary();
    // Without an advertiser there is nothing to report, so the report queue may be null too.
    ChatMatchSources sources{&dictionary, nullptr, nullptr, ""};
    ActionQueue queue;
    FakeScene scene(99);
    const auto any = [](int32_t) { return true; };
    // The queue follows the phrase lists and not the text: 1354, 1354, 1364, although "lol" stands
    // between the two hellos. The first 1354 plays here, which leaves the other two for the calls
    // below.
    ReactToChatText(u"hello lol hello", ENGLISH, sources, queue, any, scene);
    EXPECT_EQ(scene.played, (std::vector<int32_t>{1354}));
    // An empty text plays the default action and keeps the queue of the text before.
    ReactToChatText(u"", ENGLISH, sources, queue, any, scene);
    EXPECT_EQ(scene.played.back(), 1353);
    EXPECT_EQ(queue.NextQueuedAction(), 1354);
    EXPECT_EQ(queue.NextQueuedAction(), 1364);
    EXPECT_EQ(queue.NextQueuedAction(), 0) << "used up";
    EXPECT_TRUE(queue.Empty());
    // Asking an empty queue again is allowed and gives 0 again.
    EXPECT_EQ(queue.NextQueuedAction(), 0);
}

TEST(ChatKeywords, FragmentsAreCutAtEachOccurrence) {
    std::list<std::u16string> fragments{u"abcXdefXghi"};
    ASSERT_TRUE(FindKeyword(fragments, u"X"));
    // One call removes one occurrence and puts the text before and after it back as two fragments,
    // so a phrase that occurs twice takes two calls.
    EXPECT_EQ(fragments, (std::list<std::u16string>{u"abc", u"defXghi"}));
    ASSERT_TRUE(FindKeyword(fragments, u"X"));
    EXPECT_EQ(fragments, (std::list<std::u16string>{u"abc", u"def", u"ghi"}));
    // "c" and "d" had the X between them. Fragments are searched one at a time, so text on both
    // sides of a cut never joins into a new word.
    EXPECT_FALSE(FindKeyword(fragments, u"cd")) << "across a cut";
    // An empty keyword counts as not found; otherwise a caller that repeats the search until it
    // fails would never finish.
    EXPECT_FALSE(FindKeyword(fragments, u""));
    ASSERT_TRUE(FindKeyword(fragments, u"abc"));
    // A fragment that is matched completely disappears and leaves no empty pieces behind.
    EXPECT_EQ(fragments, (std::list<std::u16string>{u"def", u"ghi"}));
}

TEST(ChatKeywords, OnlyTheFirstPartOfALongTextIsMatched) {
    const ChatDictionary dictionary = SmallDictionary();
    ChatMatchSources sources{&dictionary, nullptr, nullptr, ""};
    ActionQueue queue;
    // The blanks end five characters before the limit, so "hello" still fits exactly and
    // everything after it is left out.
    const std::u16string text = std::u16string(CHAT_MATCH_MAX_CHARS - 5, u' ') + u"hello lol";
    EXPECT_TRUE(MatchChatKeywords(text, ENGLISH, sources, queue));
    EXPECT_EQ(queue.Keys(), (std::vector<int32_t>{1354})) << "lol lies beyond the matched part";
}

TEST(ChatReaction, ATextTooLongForAnyBubbleIsShortenedBeforeTheSceneMeasuresIt) {
    ChatMatchSources sources{nullptr, nullptr, nullptr, ""};
    ActionQueue queue;
    const auto any = [](int32_t) { return true; };
    const std::u16string longest(CHAT_BUBBLE_MAX_CHARS, u'x');
    // Scenes whose bubbles would take every text offered.
    FakeScene taken(2 * CHAT_BUBBLE_MAX_CHARS);
    ReactToChatText(longest, ENGLISH, sources, queue, any, taken);
    EXPECT_EQ(taken.said, (std::vector<std::u16string>{longest}))
        << "up to the limit the whole text is offered";
    FakeScene shortened(2 * CHAT_BUBBLE_MAX_CHARS);
    ReactToChatText(longest + u"\U0001F600", ENGLISH, sources, queue, any, shortened);
    EXPECT_EQ(shortened.said, (std::vector<std::u16string>{u"xxxxxxxxxx..."}))
        << "beyond it only the short form";
}

TEST(ChatReaction, AShortenedBubbleKeepsCharacterPairsWhole) {
    EXPECT_EQ(ShortBubbleText(u"0123456789abc"), u"0123456789...");
    // The dots are added to a text under ten characters as well, so this is called for only when
    // the full text did not fit.
    EXPECT_EQ(ShortBubbleText(u"short"), u"short...");
    const std::u16string pair = u"\U0001F600";
    // The emoji takes the tenth and eleventh UTF-16 unit. A cut after ten would leave half of it,
    // so the text ends after nine.
    EXPECT_EQ(ShortBubbleText(u"012345678" + pair + u"x"), u"012345678...");
}

}  // namespace
