// The rules of the chat text box: what each typed character code does, the text a paste
// would leave, and the fit test against the avatar's speech bubble. The box itself
// (ChatEdit) applies them to the toolkit's edit box.
#pragma once

#include <cstdint>
#include <string>

class G_Actor;

enum class ChatCharAction {
    SELECT_ALL,  // Ctrl+A
    COPY,        // Ctrl+C
    CUT,         // Ctrl+X
    BACKSPACE,
    PASTE,    // Ctrl+V
    ENTER,    // Enter in a one-line box: tell the parent
    INSERT,   // a character to insert when it fits
    NOTHING,  // any other control code
};

ChatCharAction ClassifyChatChar(char16_t c, bool multiLine);

// The text the box would hold with [min(caret, anchor), max(caret, anchor)) replaced by
// `inserted`; false when that breaks the box's limits (65535 characters and maxLength),
// which refuses a paste before anything is deleted.
bool TextAfterInsertion(const std::u16string& text, int32_t caret, int32_t anchor,
                        const std::u16string& inserted, int32_t maxLength, std::u16string& result);

// Whether the actor's bubble takes the text: its Say with display time 0, so no bubble
// shows while the user types. No actor: nothing fits.
bool ChatTextFits(G_Actor* actor, const std::u16string& text);
