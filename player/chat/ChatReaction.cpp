// The avatar's answer to a chat text.
#include "player/chat/ChatReaction.h"

#include "framework/strings/Utf16Units.h"

std::u16string ShortBubbleText(const std::u16string& text) {
    return text.substr(0, PairSafeCut(text, CHAT_SHORT_BUBBLE_CHARS)) + u"...";
}

bool ReactToChatText(const std::u16string& text, int32_t language, const ChatMatchSources& sources,
                     ActionQueue& queue, const std::function<bool(int32_t)>& actionExists,
                     ReactionScene& scene) {
    int32_t action = CHAT_DEFAULT_ACTION;
    if (MatchChatKeywords(text, language, sources, queue)) {
        const int32_t first = queue.NextQueuedAction();
        if (first != 0 && actionExists && actionExists(first)) action = first;
    }
    scene.PlayAction(action);
    if (text.size() > CHAT_BUBBLE_MAX_CHARS || !scene.Say(text, 0, CHAT_BUBBLE_MS))
        scene.Say(ShortBubbleText(text), 0, CHAT_BUBBLE_MS);
    return true;
}
