// The avatar's answer to a chat text.
#include "player/chat/ChatReaction.h"

std::u16string ShortBubbleText(const std::u16string& text) {
    size_t count = text.size() < CHAT_SHORT_BUBBLE_CHARS ? text.size() : CHAT_SHORT_BUBBLE_CHARS;
    // Keep a surrogate pair whole: leave out a high surrogate whose partner would be cut off.
    if (count == CHAT_SHORT_BUBBLE_CHARS && count < text.size() && text[count - 1] >= 0xD800 &&
        text[count - 1] <= 0xDBFF)
        --count;
    return text.substr(0, count) + u"...";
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
    if (!scene.Say(text, 0, CHAT_BUBBLE_MS)) scene.Say(ShortBubbleText(text), 0, CHAT_BUBBLE_MS);
    return true;
}
