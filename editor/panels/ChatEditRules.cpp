// Character codes, insertion and the bubble fit test of the chat text box.
#include "editor/panels/ChatEditRules.h"

#include <algorithm>

#include "avatar/actor/G_Actor.h"

namespace {
constexpr size_t EDIT_TEXT_LIMIT = 65535;
}

ChatCharAction ClassifyChatChar(char16_t c, bool multiLine) {
    switch (c) {
        case 1:
            return ChatCharAction::SELECT_ALL;
        case 3:
            return ChatCharAction::COPY;
        case 24:
            return ChatCharAction::CUT;
        case 8:
            return ChatCharAction::BACKSPACE;
        case 22:
            return ChatCharAction::PASTE;
        case 13:
            return multiLine ? ChatCharAction::INSERT : ChatCharAction::ENTER;
        default:
            // Line feed (10) ends here as NOTHING even in a multi-line box; a line break is typed
            // as 13.
            return c < 30 ? ChatCharAction::NOTHING : ChatCharAction::INSERT;
    }
}

bool TextAfterInsertion(const std::u16string& text, int32_t caret, int32_t anchor,
                        const std::u16string& inserted, int32_t maxLength, std::u16string& result) {
    const size_t size = text.size();
    // Negative positions become 0 before the cast, which would otherwise turn them into huge
    // values. Example: "abcdef" with caret 5, anchor 2 and "X" inserted gives from 2, to 5, a
    // total of 6 - 3 + 1 = 4 and the result "abXf".
    const size_t from = std::min(static_cast<size_t>(std::max(0, std::min(caret, anchor))), size);
    const size_t to = std::min(static_cast<size_t>(std::max(0, std::max(caret, anchor))), size);
    const size_t total = size - (to - from) + inserted.size();
    // A negative maxLength counts as 0, so only an empty outcome passes. On refusal the result is
    // left untouched.
    if (total > EDIT_TEXT_LIMIT || total > static_cast<size_t>(std::max(0, maxLength))) return false;
    result = text.substr(0, from) + inserted + text.substr(to);
    return true;
}

bool ChatTextFits(G_Actor* actor, const std::u16string& text) {
    return actor && actor->Say(text.c_str(), 0, 0);
}
