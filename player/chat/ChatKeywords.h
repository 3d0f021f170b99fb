// Finding keywords in a chat text: each occurrence found is cut out of the text, so text one
// keyword took cannot match a later one and no keyword matches across the cut; each adds its
// action to the queue that the player then plays one after the other.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "avatar/chat/ChatDictionary.h"
#include "player/feed/AdvertiserFeed.h"

class ReportQueue;

// Only this much of a chat text is matched, so a very long message cannot hold the UI thread.
constexpr size_t CHAT_MATCH_MAX_CHARS = 1024;
// The action of a text without keywords.
constexpr int32_t CHAT_DEFAULT_ACTION = 1353;

// The actions of the last text matched, taken one at a time.
class ActionQueue {
public:
    void Clear() {
        keys_.clear();
        position_ = -1;
    }
    void Add(int32_t key) { keys_.push_back(key); }
    bool Empty() const { return keys_.empty(); }
    const std::vector<int32_t>& Keys() const { return keys_; }
    // The next action, or 0 when the queue is used up (it is then emptied).
    int32_t NextQueuedAction();

private:
    std::vector<int32_t> keys_;
    int32_t position_ = -1;
};

// Takes the first occurrence of keyword in the first fragment that holds it out of the list:
// the fragment is replaced by the non-empty texts before and after the occurrence. False
// (nothing changed) when keyword is empty or occurs nowhere.
bool FindKeyword(std::list<std::u16string>& fragments, const std::u16string& keyword);

// What the matcher needs besides the text: the chat dictionary (phrases lower-cased), the
// current advertiser (null when there is none), and where the advertiser's hit is reported.
struct ChatMatchSources {
    const ChatDictionary* dictionary = nullptr;
    const AdvertiserRecord* advertiser = nullptr;
    ReportQueue* reports = nullptr;  // null: hits are not reported
    std::string dataServerUrl;
};

// Fills queue with the actions of the keywords in text (its first CHAT_MATCH_MAX_CHARS
// characters, letters A to Z lower-cased): first the current advertiser's keywords, each as
// often as it occurs, with its keyword action (a hit is reported once per text); then the
// phrases of the dictionary's list for language (0..4; another value skips it) and of its
// common list, in list order. An empty text leaves the queue as it was and gives false;
// otherwise true when the queue holds an action.
bool MatchChatKeywords(const std::u16string& text, int32_t language, const ChatMatchSources& sources,
                       ActionQueue& queue);
