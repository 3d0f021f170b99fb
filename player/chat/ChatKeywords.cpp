// Finding keywords in a chat text.
#include "player/chat/ChatKeywords.h"

#include "player/net/ReportQueue.h"

// Cuts a chat text apart around each keyword found and queues the actions those keywords carry.
// The advertiser's keywords and then the dictionary's phrases work on one shared fragment list, so
// an earlier source takes text that a later one might also match. The queue hands its actions out
// in the order they were added, which is keyword order and not their order in the text.
int32_t ActionQueue::NextQueuedAction() {
    ++position_;
    if (position_ >= 0 && static_cast<size_t>(position_) < keys_.size())
        return keys_[static_cast<size_t>(position_)];
    Clear();
    return 0;
}

bool FindKeyword(std::list<std::u16string>& fragments, const std::u16string& keyword) {
    // An empty keyword would be found at position 0 every time, and the callers' while loops would
    // never end.
    if (keyword.empty()) return false;
    for (auto fragment = fragments.begin(); fragment != fragments.end(); ++fragment) {
        const size_t at = fragment->find(keyword);
        if (at == std::u16string::npos) continue;
        std::u16string before = fragment->substr(0, at);
        std::u16string after = fragment->substr(at + keyword.size());
        // With "hi" cut from "abhicd", erase yields the following fragment, "cd" goes in before it
        // and "ab" before "cd", so text order is kept. An empty side adds no fragment.
        fragment = fragments.erase(fragment);
        if (!after.empty()) fragment = fragments.insert(fragment, std::move(after));
        if (!before.empty()) fragments.insert(fragment, std::move(before));
        return true;
    }
    return false;
}

namespace {

void MatchList(std::list<std::u16string>& fragments, const std::vector<ChatPhrase>& phrases,
               ActionQueue& queue) {
    for (const ChatPhrase& phrase : phrases) {
        while (FindKeyword(fragments, phrase.text)) queue.Add(phrase.key);
    }
}

}  // namespace

bool MatchChatKeywords(const std::u16string& text, int32_t language, const ChatMatchSources& sources,
                       ActionQueue& queue) {
    if (text.empty()) return false;
    std::list<std::u16string> fragments{LowerCaseAscii(text.substr(0, CHAT_MATCH_MAX_CHARS))};
    // Comes after the empty-text return, so an empty message does not disturb actions still
    // waiting.
    queue.Clear();
    if (sources.advertiser) {
        for (const std::u16string& keyword : sources.advertiser->keys) {
            while (FindKeyword(fragments, keyword)) queue.Add(sources.advertiser->keyAction);
        }
        // The queue was cleared above and the dictionary has not run yet, so a non-empty queue
        // here means an advertiser hit. Moving this below the dictionary would report other hits
        // too.
        if (!queue.Empty() && sources.reports) {
            QueueAdvertiserReport(*sources.reports, sources.dataServerUrl, DataServerReport::KEY_PLAY,
                                  sources.advertiser->id);
        }
    }
    if (sources.dictionary) {
        // The language is used as an array index, so a value outside the range must skip this
        // list; the common list still applies.
        if (language >= 0 && language < CHAT_LANGUAGE_COUNT) {
            MatchList(fragments, sources.dictionary->phrasesByLanguage[language], queue);
        }
        MatchList(fragments, sources.dictionary->commonPhrases, queue);
    }
    return !queue.Empty();
}
