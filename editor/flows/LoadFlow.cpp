// The load reply, the loaded avatar applied, a new avatar and the new-avatar question.
#include <string>

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/Palettes.h"
#include "editor/flows/PublishFlow.h"
#include "editor/panels/ChatEditRules.h"
#include "editor/panels/ChatSequence.h"
#include "editor/publish/LoadedAvatar.h"
#include "editor/shell/EditorMessages.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"

namespace {

// Takes the service's answer to a load request and rebuilds the avatar from it, either at once or,
// if something is being edited, after a question. Applying starts from a new avatar and then
// selects, place by place, what the reply names and the local lists contain; anything not found
// stays as the new avatar has it. Choices are first written to the model and worn together, and
// the chat entries follow. The lists are searched by id, since the model's selections are indexes.
enum : uint32_t {
    TEXT_NOT_FOUND = 480,
    TEXT_NEW_AVATAR = 484,
};

// Gives the first match, or -1, which the backdrop selections also use for "nothing chosen".
template <typename Entries, typename Id>
int32_t IndexOf(const Entries& entries, Id id) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (id(entries[i])) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace

void PublishFlow::OnLoadReply(size_t length, const uint8_t* bytes) {
    LoadReply reply;
    // Bytes that cannot be taken or parsed overwrite the status, so a damaged reply ends in the
    // same message as status 1.
    if (!reply.SetBytes(bytes, length) || !reply.Parse()) reply.status = NET_STATUS_NO_REPLY;
    DiagnosticsLog::Write("reply", {{"type", NET_LOAD_REPLY}, {"status", reply.status}});
    switch (reply.status) {
        case 0:
            // A load started from a web page does not throw away an avatar being made.
            if (AvatarBeingEdited()) {
                // The reply is a local, so it is copied for use when the answer comes.
                pendingLoad = reply;
                Show(TEXT_NEW_AVATAR, MESSAGE_OK_CANCEL, true, QUESTION_REPLACE_AVATAR);
            } else {
                ApplyLoadedAvatar(reply);
            }
            break;
        case 1:
        case NET_STATUS_NO_REPLY:
            Show(TEXT_NO_SERVICE, MESSAGE_OK);
            break;
        case 2:
            Show(TEXT_NOT_FOUND, MESSAGE_OK);
            break;
        default:
            break;
    }
    // Runs for each status, including unknown ones that show nothing and a load still waiting for
    // its answer.
    host.Shutdown();
}

// "Unset" is -1 for the backdrops and the body colour but 0 for an item id, so body colour 0
// counts as an edit. One chat entry or one non-empty text is enough.
bool PublishFlow::AvatarBeingEdited() const {
    if (!TheChatSequence().Empty() || model.backdropSel1 != -1 || model.backdropSel2 != -1 ||
        model.bodyColour != -1)
        return true;
    for (const ItemEntry& entry : model.chosen)
        if (entry.itemId != 0) return true;
    for (int32_t id : {ID_NICKNAME, ID_SIGNATURE, ID_THIRD_TEXT})
        if (!Text(id).empty()) return true;
    return false;
}

void PublishFlow::ApplyLoadedAvatar(const LoadReply& reply) {
    // The reset comes first so that nothing of the previous avatar survives where the reply has no
    // match. The actor is fetched after it; without one, the function ends with the avatar already
    // reset.
    NewAvatar();
    G_Actor* actor = model.host.Actor();
    if (!actor) return;
    model.direction = LoadedDirection(reply.direction);

    model.backdropSel1 = IndexOf(model.backdropList1, [&](const ThumbEntry& e) {
        return e.backdropId == static_cast<int32_t>(reply.backdrop1);
    });
    // The selection keeps the list index, but the actor is given the backdrop id. An id missing
    // from the list leaves the selection at -1 and the actor's backdrop untouched.
    if (model.backdropSel1 != -1) actor->SetBackdrop(BACKDROP_SLOT_A, static_cast<int32_t>(reply.backdrop1));
    model.backdropSel2 = IndexOf(model.backdropList2, [&](const ThumbEntry& e) {
        return e.backdropId == static_cast<int32_t>(reply.backdrop2);
    });
    if (model.backdropSel2 != -1) actor->SetBackdrop(BACKDROP_SLOT_B, static_cast<int32_t>(reply.backdrop2));

    const int32_t body = LoadedBodyColour(reply.colourIndex, Palette(PALETTE_BODY));
    if (body != -1) {
        actor->SetColourIndex(body);
        model.bodyColour = body;
    }

    // A set holds the places after its own: what a record has there is not worn with it.
    for (int32_t c = 0; c < static_cast<int32_t>(SERVICE_ITEM_ENTRIES); ++c) {
        // Tested on each pass because an earlier one may have chosen the set. This relies on the
        // categories being visited in ascending order.
        if (c > BUNDLE_CATEGORY && model.WornSet()) break;
        // itemList is shared and refilled for each category, so an index is good only until the
        // next fill; the entry itself is therefore copied into chosen.
        model.FillItemList(c);
        const ServiceItemEntry& wanted = reply.items[static_cast<size_t>(c)];
        const int32_t index = IndexOf(model.itemList, [&](const ItemEntry& e) {
            return e.itemId == static_cast<int32_t>(wanted.itemId);
        });
        if (index == -1) continue;
        model.categorySel[c] = index;
        ItemEntry& chosen = model.chosen[c];
        chosen = model.itemList[static_cast<size_t>(index)].CopyWithoutTexture();
        // The copy has to come first, because the entry's own colour is one of the arguments here.
        chosen.colour = LoadedItemColour(c, wanted.colour, chosen.colour, Palette(PALETTE_ITEMS));
    }

    // The accessory has its own field in the reply and is handled outside the loop, so a worn set
    // that ends the loop does not skip it.
    model.FillItemList(ACCESSORY_CATEGORY);
    const int32_t accessory = IndexOf(model.itemList, [&](const ItemEntry& e) {
        return e.itemId == static_cast<int32_t>(reply.accessory);
    });
    if (accessory != -1) {
        model.categorySel[ACCESSORY_CATEGORY] = accessory;
        model.chosen[ACCESSORY_CATEGORY] =
            model.itemList[static_cast<size_t>(accessory)].CopyWithoutTexture();
    }
    model.WearChoices();

    // A text the bubble cannot show (the service keeps what it is sent) is made to fit, so
    // that its row shows a bubble of its own.
    const auto fits = [actor](const std::u16string& text) { return ChatTextFits(actor, text); };
    for (ChatEntry& entry : LoadedChatEntries(reply.chatEntries, Actions())) {
        // The text is fitted before the entry is moved into the sequence; after the move the entry
        // must not be read.
        entry.text = BubbleText(entry.text, fits);
        TheChatSequence().Append(std::move(entry));
    }
    model.ResetChatBar();
    actor->ReplayBaseAction(model.direction);
    DiagnosticsLog::Write("loaded", {{"entries", TheChatSequence().Size()}});
}

void PublishFlow::NewAvatar() {
    // If closing the profile panel throws, the model's reset is skipped. Callers are not told of a
    // failure, so ApplyLoadedAvatar carries on either way.
    try {
        host.CloseProfilePanel();
        model.NewAvatar();
    } catch (const std::exception&) {
        // The avatar stays as far as it got.
    }
}

void PublishFlow::AskNewAvatar() {
    // The same text also asks about replacing an avatar by a loaded one. That question is marked
    // by its value, this one by pendingDialog, which is set before the dialog is shown.
    model.pendingDialog = PENDING_NEW_AVATAR;
    Show(TEXT_NEW_AVATAR, MESSAGE_OK_CANCEL, false, 0);
}
