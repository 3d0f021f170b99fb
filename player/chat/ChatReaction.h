// The avatar's answer to a chat text: the action of its first keyword (or the default
// action) and the text in a speech bubble, shortened when it does not fit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "player/chat/ChatKeywords.h"

constexpr uint32_t CHAT_BUBBLE_MS = 10000;
constexpr size_t CHAT_SHORT_BUBBLE_CHARS = 10;  // a refused text is said as this many and "..."
// A longer text cannot fit the bubble (its first line would be wider than 160 pixels unless
// its characters averaged under a third of a pixel), so it is said shortened at once,
// without the scene measuring it all.
constexpr size_t CHAT_BUBBLE_MAX_CHARS = 1024;

// What the reaction does on the player's scene.
class ReactionScene {
public:
    virtual ~ReactionScene() = default;
    // Plays the action once, facing the avatar's direction, without forcing it.
    virtual void PlayAction(int32_t key) = 0;
    // Shows text in a bubble of the given variant for the given time; false when the scene
    // refuses it (its first line does not fit the bubble).
    virtual bool Say(const std::u16string& text, int32_t variant, uint32_t milliseconds) = 0;
};

// Matches text (MatchChatKeywords), plays the first queued action when the catalogue has it
// (actionExists) and otherwise the default action, and says the text: when the scene refuses
// it, or it is longer than CHAT_BUBBLE_MAX_CHARS, its first 10 characters (a surrogate pair
// is not split) followed by "...". Always true.
bool ReactToChatText(const std::u16string& text, int32_t language, const ChatMatchSources& sources,
                     ActionQueue& queue, const std::function<bool(int32_t)>& actionExists,
                     ReactionScene& scene);

// The shortened text of a refused bubble.
std::u16string ShortBubbleText(const std::u16string& text);
