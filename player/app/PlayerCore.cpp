// The player's window rules, apart from the window.
#include "player/app/PlayerCore.h"

#include "avatar/catalogue/Catalogue.h"
#include "framework/strings/Utf8Conversion.h"
#include "player/app/PlayerConstants.h"
#include "player/chat/ChatReaction.h"
#include "player/feed/AdvertiserOutfit.h"
#include "player/feed/WebAddress.h"
#include "player/outfit/OutfitNumbers.h"
#include "player/outfit/OwnOutfit.h"
#include "player/outfit/UserStore.h"
#include "player/scene/OutfitDressing.h"
#include "player/scene/SceneReaction.h"

namespace {

// Applies the player's rules between the chat link, the scene and the user's outfit store. The
// timer methods and message handlers share PlayerState. A message from a new sender waits in
// state.pendingChat while action 1360 plays; TimerWork then shows the sender and calls React.
// Advertiser and outfit ids that arrive before the signed-in user is known wait in the state until
// OnUserHandleKnown. CurrentAdvertiser is worked out afresh for each use, from the feed, the own
// outfit and the interface language.
constexpr int32_t LINK_UPKEEP_TICKS = 4;  // connectable users are asked for on every fifth tick

bool ActionExists(int32_t key) {
    return FindAction(key) != nullptr;
}

// A display name that is empty or a single blank shows the handle instead.
std::u16string ShownName(const std::u16string& name, const std::u16string& handle) {
    return name.empty() || name == u" " ? handle : name;
}

}  // namespace

PlayerCore::PlayerCore(const PlayerParts& parts)
    : parts(parts), state(*parts.state), scene(*parts.scene), link(*parts.link) {}

// --- Timers ------------------------------------------------------------------------------

void PlayerCore::LinkUpkeep() {
    const bool attached = link.IsAttached();
    if (!attached) link.Rediscover();
    if (++state.linkUpkeep > LINK_UPKEEP_TICKS) {
        // Only about a channel that exists: without Skype there is none to ask about.
        if (attached && link.HasCurrentApplication()) link.RequestConnectable();
        state.linkUpkeep = 0;
    }
}

void PlayerCore::TimerWork() {
    G_Actor& actor = scene.Actor();
    if (!actor.IsPlaying()) {
        if (actor.PlayedKey() == ACTION_SWITCH_KEY) {
            // Action 1360 has played out: the waiting sender's avatar shows and answers.
            if (!state.pendingChat.sender.empty()) {
                G_Actor::SetNameTagHidden(false);
                state.shownHandle = state.pendingChat.sender;
                LoadOutfitFile(state.shownHandle);
                scene.Info().SetDisplayName(state.pendingChat.name.c_str());
                actor.UpdateName();
                // The body is copied and the pending entry cleared before React, so the next tick
                // finds no sender and does not answer the same message again.
                const std::u16string body = state.pendingChat.body;
                state.pendingChat.sender.clear();
                state.pendingChat.body.clear();
                React(body);
            }
        } else {
            const int32_t key = queue.NextQueuedAction();
            // A key of 0, or one without a catalogue entry, starts nothing.
            if (key != 0 && ActionExists(key)) {
                actor.PlayAction(key, scene.Direction(), false);
                actor.SetPlayRange(0, -1, false);
            }
        }
    }
    const uint32_t now = parts.now();
    // With idleSince at 10000 the rule first runs at 310000. It sets idleSince to now, so it
    // repeats every five minutes while nothing else happens.
    if (now - state.idleSince >= IDLE_AFTER_MS) RunIdleRule(now);
}

void PlayerCore::RunIdleRule(uint32_t now) {
    const std::string user = SignedInUser();
    const std::u16string own = Utf8ToWide(user);
    LoadOutfitFile(own);
    G_Actor& actor = scene.Actor();
    AdvertiserRecord advertiser;
    if (CurrentAdvertiser(advertiser)) {
        Report(DataServerReport::AD_PLAY, advertiser.id);
        actor.PlayAction(advertiser.action, scene.Direction(), false);
        actor.Say(advertiser.message.c_str(), 1, ADVERTISER_BUBBLE_MS);
    } else {
        actor.PlayAction(ACTION_IDLE_KEY, scene.Direction(), false);
    }
    state.shownHandle = own;
    G_Actor::SetNameTagHidden(true);
    actor.SetPlayRange(0, -1, false);
    state.idleSince = now;
}

bool PlayerCore::NextFrame(uint8_t* out) {
    // While the window is hidden no frame is rendered and the repeat counter of output stands
    // still.
    if (!state.windowVisible) return false;
    return output.Prepare(scene.Actor().RenderFrame(), out);
}

// --- Messages ----------------------------------------------------------------------------

void PlayerCore::OnChatMessage(const SkypeMessage& message) {
    // A chat message counts as activity and puts off the idle rule.
    state.idleSince = parts.now();
    const std::u16string handle = Utf8ToWide(message.partnerHandle);
    const std::u16string body = Utf8ToWide(message.body);
    const std::u16string name = ShownName(Utf8ToWide(message.partnerDisplayName), handle);
    ActorBaseInfo& info = scene.Info();
    // A message carrying the user's own handle marks the avatar as self and never as a friend; the
    // link is asked about friendship only for others.
    if (message.partnerHandle == link.UserHandle()) {
        info.SetSelf(true);
        info.SetFriend(false);
    } else {
        info.SetSelf(false);
        info.SetFriend(link.IsFriend(message.partnerHandle));
    }
    G_Actor& actor = scene.Actor();
    if (handle == state.shownHandle) {
        info.SetDisplayName(name.c_str());
        actor.UpdateName();
        React(body);
        return;
    }
    // Another sender: action 1360 plays first; the timer shows the sender when it has ended.
    G_Actor::SetNameTagHidden(true);
    // There is one slot: another message stored before the action ends replaces this one, which is
    // then neither shown nor answered.
    state.pendingChat = PendingChat{handle, name, body};
    actor.PlayAction(ACTION_SWITCH_KEY, scene.Direction(), false);
    actor.SetPlayRange(0, -1, false);
}

void PlayerCore::OnApplyAdvertiser(int32_t advertiserId) {
    const std::string user = SignedInUser();
    if (user.empty()) {
        state.pendingAdvertiserId = advertiserId;
        return;
    }
    ApplyAdvertiserOutfit(parts.feed->advertisers, advertiserId, state.store, user,
                          static_cast<int32_t>(parts.now()));
    ShowOwnAfterReplace(user);
}

void PlayerCore::OnFetchOutfit(int32_t outfitId) {
    if (SignedInUser().empty()) {
        state.pendingOutfitId = outfitId;
        return;
    }
    parts.lookup->Ask(parts.webSiteUrl, outfitId);
}

void PlayerCore::OnLookupResults() {
    for (const OutfitLookupResult& result : parts.lookup->TakeResults()) {
        // The user of now: one who signed out meanwhile gets nothing.
        const std::string user = SignedInUser();
        if (user.empty()) continue;
        if (result.found)
            ReplaceOwnOutfit(state.store, user, OutfitFromNumbers(result.numbers, static_cast<int32_t>(parts.now())));
        ShowOwnAfterReplace(user);
    }
}

// Brings the screen in line after the user's outfit was replaced: store, name and outfit file
// first, and the streams requested last, once everything is loaded.
void PlayerCore::ShowOwnAfterReplace(const std::string& user) {
    LoadUserStore(state.store, user);
    state.shownHandle = Utf8ToWide(user);
    scene.Info().SetDisplayName(state.shownHandle.c_str());
    scene.Actor().UpdateName();
    LoadOutfitFile(state.shownHandle);
    if (link.HasCurrentApplication()) link.RequestStreams();
}

void PlayerCore::OnEditorUpdate() {
    const std::string user = SignedInUser();
    if (user.empty()) return;
    if (WideToUtf8(state.shownHandle) == user) LoadOutfitFile(Utf8ToWide(user));
    LoadUserStore(state.store, user);
    if (link.HasCurrentApplication()) link.RequestStreams();
    ReportWornAdvertiser();
}

void PlayerCore::OnDoubleClick() {
    AdvertiserRecord advertiser;
    if (CurrentAdvertiser(advertiser)) {
        state.advertiserUrl = advertiser.url;
        // Only an http(s) address reaches the browser, as one quoted argument.
        if (IsWebAddress(state.advertiserUrl) && parts.openWebPage)
            parts.openWebPage(QuotedArgument(state.advertiserUrl));
        return;
    }
    // An empty handle or the user's own opens the contact list; any other opens a chat with that
    // contact.
    const std::string shown = WideToUtf8(state.shownHandle);
    if (shown.empty() || shown == link.UserHandle())
        link.OpenContacts();
    else
        link.OpenIm(shown);
}

void PlayerCore::OnActivity() {
    state.idleSince = parts.now();
}

void PlayerCore::OnUserHandleKnown() {
    const std::string handle = link.UserHandle();
    if (handle == state.store.owner) return;
    // Another user: nothing of the earlier one's account stays.
    state.store.owner = handle;
    state.store.accountName.clear();
    state.store.acks.clear();
    state.signInReportWaits = false;
    const std::string user = SignedInUser();
    if (user.empty()) return ShowNoUser();
    if (state.pendingAdvertiserId != 0) {
        ApplyAdvertiserOutfit(parts.feed->advertisers, state.pendingAdvertiserId, state.store, user,
                              static_cast<int32_t>(parts.now()));
        state.pendingAdvertiserId = 0;
    } else if (state.pendingOutfitId != 0) {
        parts.lookup->Ask(parts.webSiteUrl, state.pendingOutfitId);
        state.pendingOutfitId = 0;
    }
    LoadUserStore(state.store, user);
    state.shownHandle = Utf8ToWide(user);
    LoadOutfitFile(state.shownHandle);
    if (link.HasCurrentApplication()) link.RequestStreams();
    // Skype names the user as it attaches, often before it answers for its language, which
    // chooses the advertiser: the report then waits for the language.
    state.signInReportWaits = link.UiLanguage().empty();
    if (!state.signInReportWaits) ReportWornAdvertiser();
}

void PlayerCore::ShowNoUser() {
    // Nobody's avatar: the default outfit, without a name; the ids of a second start wait.
    state.shownHandle.clear();
    scene.Info().SetDisplayName(u"");
    scene.Actor().UpdateName();
    LoadOutfitFile(std::u16string());
}

void PlayerCore::OnUiLanguageKnown() {
    state.strings.SetLanguage(LanguageIndexOf(link.UiLanguage()));
    if (state.signInReportWaits && !link.UiLanguage().empty()) {
        state.signInReportWaits = false;
        ReportWornAdvertiser();
    }
}

// --- Helpers -----------------------------------------------------------------------------

std::string PlayerCore::SignedInUser() const {
    const std::string user = link.UserHandle();
    std::u16string path;
    return state.store.FilePathFor(user, u".cfg", path) ? user : std::string();
}

bool PlayerCore::CurrentAdvertiser(AdvertiserRecord& out) const {
    // A caller may use out only when this returns true.
    return FindCurrentAdvertiser(parts.feed->advertisers, FindOwnOutfit(state.store), UiLanguageText(), &out);
}

void PlayerCore::ReportWornAdvertiser() {
    AdvertiserRecord advertiser;
    if (CurrentAdvertiser(advertiser)) Report(DataServerReport::PULL_ON_CLOTHES, advertiser.id);
}

bool PlayerCore::LoadOutfitFile(const std::u16string& name) {
    // The leading :: is needed because this member hides the free function of the same name.
    return ::LoadOutfitFile(scene.Actor(), parts.programFolder, name, scene.Direction());
}

void PlayerCore::React(const std::u16string& body) {
    AdvertiserRecord advertiser;
    const bool haveAdvertiser = CurrentAdvertiser(advertiser);
    ChatMatchSources sources;
    sources.dictionary = parts.dictionary;
    // Points to a local, which lives until the reaction has run; null means no advertiser takes
    // part.
    sources.advertiser = haveAdvertiser ? &advertiser : nullptr;
    sources.reports = parts.reports;
    sources.dataServerUrl = parts.dataServerUrl;
    SceneReaction reaction(scene);
    // Gets the same queue that TimerWork plays from once the actor has stopped.
    ReactToChatText(body, state.strings.language, sources, queue, ActionExists, reaction);
    // Read after the reaction, so the callback gets the key and bubble text the actor holds by
    // then.
    if (parts.onReaction) parts.onReaction(scene.Actor().PlayedKey(), scene.Actor().CanvasBubbleText());
}

void PlayerCore::Report(DataServerReport report, const std::u16string& advertiserId) {
    // Without a report queue the report is dropped.
    if (parts.reports) QueueAdvertiserReport(*parts.reports, parts.dataServerUrl, report, advertiserId);
}

std::u16string PlayerCore::UiLanguageText() const {
    // Skype's text; one that is not UTF-8 names no advertiser's language.
    return Utf8ToWideLenient(link.UiLanguage());
}
