// Action lists and the action names as search keywords.
#include "editor/panels/ActionSearch.h"

#include "avatar/catalogue/Catalogue.h"
#include "avatar/chat/ChatDictionary.h"
#include "framework/strings/StringTable.h"

namespace {
constexpr int32_t ACTION_NAME_GROUP = 2;
}

std::vector<int32_t> AllActionIndexes() {
    std::vector<int32_t> out(Actions().size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int32_t>(i);
    return out;
}

// A linear search on every call; when keys repeat, the lowest index wins.
int32_t ActionIndexOfKey(int32_t key) {
    const auto& actions = Actions();
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].key == key) return static_cast<int32_t>(i);
    return -1;
}

int32_t ActionKeyAt(int32_t index) {
    const auto& actions = Actions();
    if (index < 0 || static_cast<size_t>(index) >= actions.size()) return -1;
    return actions[static_cast<size_t>(index)].key;
}

std::vector<int32_t> SearchActions(const ChatDictionary& dictionary, const std::u16string& query,
                                   int32_t language) {
    std::vector<int32_t> keys;
    SearchChatKeywords(dictionary, query, keys, language);
    std::vector<int32_t> out;
    // The dictionary answers in action keys but the list works with table indexes, so each key is
    // translated, and a key returned twice gives its index twice.
    for (int32_t key : keys) {
        const int32_t index = ActionIndexOfKey(key);
        if (index >= 0) out.push_back(index);
    }
    return out;
}

void AddActionNamesAsKeywords(ChatDictionary& dictionary, StringTable& strings) {
    // The loop below switches the shared table's language, so the current one is kept here and set
    // back at the end; an early exit added in between would leave the table in another language.
    const int32_t language = strings.language;
    for (const ActionRecord& action : Actions()) {
        // Names are appended without looking for duplicates, so a second run on the same
        // dictionary adds each of them again.
        std::vector<std::u16string>& keywords = dictionary.keywords[action.key];
        for (int32_t l = 0; l < STRING_LANGUAGE_COUNT; ++l) {
            strings.SetLanguage(l);
            keywords.push_back(LowerCaseAscii(strings.GetGroupString(ACTION_NAME_GROUP, action.key)));
        }
    }
    strings.SetLanguage(language);
}
