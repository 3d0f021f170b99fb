// ChatEdit: the text box of the chat page in which the speech of the next chat entry is
// typed. It takes a typed character or a paste only when the text it would leave still fits
// the avatar's speech bubble (ChatEditRules.h); a refused insertion changes nothing, the
// selection included. A character typed as the two halves of a surrogate pair is one
// insertion.
#pragma once

#include <functional>

#include "editor/panels/ChatEditRules.h"
#include "framework/ui/controls/EditBox.h"

class G_Actor;

class ChatEdit : public EditBox {
public:
    // The avatar whose bubble the text must fit; the editor's current one when not given.
    using ActorSource = std::function<G_Actor*()>;
    explicit ChatEdit(Widget* parentWidget = nullptr, ActorSource actor = {});

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    // Whether the clipboard's text, put in place of the selection, fits the limits and the
    // bubble. Nothing is changed.
    bool PasteFits() const;

private:
    void InsertIfFits(const std::u16string& character);
    bool Fits(const std::wstring& inserted) const;
    ActorSource actorSource;
};
