// The chat text box: the toolkit's edit box with the bubble's fit test before every insertion.
#include "editor/panels/ChatEdit.h"
#include "editor/shell/EditorGlobals.h"
#include "framework/platform/Win32.h"
#include "framework/ui/Clipboard.h"

namespace {

std::u16string ToU16(const std::wstring& s) {
    // Both types have 16-bit units on Windows, so surrogate halves are copied unchanged.
    return std::u16string(s.begin(), s.end());
}

}  // namespace

// The default source reads g_actor at each fit test and not once here, so a replaced avatar is the
// one asked.
ChatEdit::ChatEdit(Widget* parentWidget, ActorSource actor)
    : EditBox(parentWidget),
      actorSource(actor ? std::move(actor) : ActorSource([] { return g_actor.get(); })) {}

bool ChatEdit::Fits(const std::wstring& inserted) const {
    std::u16string candidate;
    // The length limits come first, so the avatar is asked only about a text the box could hold.
    if (!TextAfterInsertion(editText, caretIndex, anchorIndex, ToU16(inserted), maxLength, candidate))
        return false;
    return ChatTextFits(actorSource(), candidate);
}

bool ChatEdit::PasteFits() const {
    std::wstring pasted;
    return ReadClipboardText(pasted) && Fits(pasted);
}

void ChatEdit::InsertIfFits(const std::u16string& character) {
    if (character.empty() || !Fits(std::wstring(character.begin(), character.end()))) return;
    // Fits has already counted the selection as replaced, so the deletion can wait until the text
    // is known to fit.
    if (HasSelection()) DeleteSelection();
    if (!Accepts(character)) return;
    Insert(character);  // both halves of a pair at once, one change for the parent
    Changed();
}

bool ChatEdit::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    if (!enabled || !visible) return false;
    if (message != WM_CHAR) return EditBox::OnMessage(message, wParam, lParam);
    const wchar_t c = static_cast<wchar_t>(LOWORD(wParam));
    if (c == 0) return false;
    const ChatCharAction action = ClassifyChatChar(static_cast<char16_t>(c), IsMultiLine());
    // A control code between the halves of a surrogate pair drops the waiting half, so it cannot
    // join a later character.
    if (action != ChatCharAction::INSERT) typedUnits.Reset();
    switch (action) {
        case ChatCharAction::PASTE:
            if (IsPassword() || editMode == EDIT_DIGITS) return false;
            // The whole pasted text fits or none of it goes in. A refused paste still returns true
            // and is not handed on to EditBox, and the parent hears of no change.
            if (PasteFits()) {
                Paste();
                Changed();
            }
            return true;
        case ChatCharAction::INSERT:
            // Take gives back a whole character, or nothing while the second half of a pair is
            // awaited; InsertIfFits ignores the empty text.
            InsertIfFits(typedUnits.Take(static_cast<char16_t>(c)));
            return true;
        case ChatCharAction::NOTHING:
            return true;
        default:  // select all, copy, cut, backspace and Enter as in every edit box
            return EditBox::OnMessage(message, wParam, lParam);
    }
}
