// Fuzzes the chat.dat reader in both phrase modes, and the search over what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "avatar/chat/ChatDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChatDictionary editor, player;
    const size_t records = ParseChatDictionary(data, size, editor, ChatPhraseCase::AS_STORED);
    if (ParseChatDictionary(data, size, player, ChatPhraseCase::LOWER_CASE) != records) abort();
    for (const auto& list : editor.phrasesByLanguage)
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i - 1].text.size() < list[i].text.size()) abort();
    std::vector<int32_t> keys;
    SearchChatKeywords(editor, u"a", keys, 2);
    SearchChatKeywords(player, u"", keys, 7);
    return 0;
}
