// PlayerCore: what the player's window does, apart from the window itself - the timer work
// (link upkeep, reactions to waiting chat messages and queued keyword actions, the idle rule
// and the frame schedule), the chat messages the link hands over, the ids of a second start,
// the editor's hand-over, the double click and the user handle. It runs on the UI thread
// only; time comes from an injected clock, so every rule is tested without waiting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "avatar/chat/ChatDictionary.h"
#include "player/app/FrameOutput.h"
#include "player/app/PlayerState.h"
#include "player/chat/ChatKeywords.h"
#include "player/feed/AdvertiserFeed.h"
#include "player/link/PlayerLinkPort.h"
#include "player/link/UiLanguage.h"
#include "player/net/ReportQueue.h"
#include "player/outfit/OutfitLookup.h"
#include "player/scene/PlayerScene.h"
#include "skypelink/SkypeRecords.h"

// Everything the core works with; owned elsewhere and outliving it.
struct PlayerParts {
    std::function<uint32_t()> now;  // milliseconds (the multimedia timer)
    PlayerState* state = nullptr;
    PlayerScene* scene = nullptr;
    PlayerLinkPort* link = nullptr;
    OutfitLookup* lookup = nullptr;  // the outfit lookup, on its worker
    ReportQueue* reports = nullptr;  // the reports, sent in the background; may be null
    const AdvertiserFeed* feed = nullptr;
    const ChatDictionary* dictionary = nullptr;
    // Opens a web page in the browser; the argument is one quoted http(s) address.
    std::function<void(const std::u16string&)> openWebPage;
    // Told of every reaction to a chat text: the action the avatar plays and its bubble's text
    // (two lines joined by a blank).
    std::function<void(int32_t, const std::u16string&)> onReaction;
    std::u16string programFolder;
    std::string dataServerUrl;  // both end with a slash
    std::string webSiteUrl;
};

class PlayerCore {
public:
    explicit PlayerCore(const PlayerParts& parts);

    // Settings read after construction.
    void SetEndpoints(const std::string& dataServerUrl, const std::string& webSiteUrl) {
        parts.dataServerUrl = dataServerUrl;
        parts.webSiteUrl = webSiteUrl;
    }
    void SetProgramFolder(const std::u16string& folder) { parts.programFolder = folder; }

    // --- Timers. Every tick of either timer runs TimerWork and then NextFrame; the link
    // timer's tick does LinkUpkeep first.
    void LinkUpkeep();
    // The reactions and the idle rule. Exceptions go to the caller (the window ends the
    // program on them).
    void TimerWork();
    // Renders the scene's frame while the window is visible: out (FRAME_BYTES) gets the
    // picture to hand to the system, and the result says whether it must go out this tick.
    bool NextFrame(uint8_t* out);

    // --- Messages.
    // A chat message the link hands over (its texts UTF-8, as Skype sent them).
    void OnChatMessage(const SkypeMessage& message);
    void OnApplyAdvertiser(int32_t advertiserId);
    // Asks the lookup for the outfit; its result comes through OnLookupResults.
    void OnFetchOutfit(int32_t outfitId);
    // The lookup finished: a found outfit becomes the user's own, and the user's own avatar
    // shows again.
    void OnLookupResults();
    // The editor wrote the user's outfit files.
    void OnEditorUpdate();
    void OnDoubleClick();
    // The right mouse button or the tray menu: activity that restarts the idle time.
    void OnActivity();
    // Skype reported the signed-in user (the link holds the handle). Another handle than the
    // last drops everything of the earlier user's; one that can name no file is no user.
    void OnUserHandleKnown();
    // Skype reported its interface language (the link holds it).
    void OnUiLanguageKnown();

    // --- For the window and tests.
    // The signed-in user whose files the player keeps: Skype's handle when it can name a file,
    // empty when there is none.
    std::string SignedInUser() const;
    // The advertiser of the user's interface language whose item or accessory the user
    // wears; false when there is none.
    bool CurrentAdvertiser(AdvertiserRecord& out) const;
    // Dresses the scene from the named outfit file (or pimlo.cfg).
    bool LoadOutfitFile(const std::u16string& name);
    ActionQueue& Queue() { return queue; }
    // What the core works with, for the link's work and the menu's commands.
    const PlayerParts& Parts() const { return parts; }
    const FrameOutput& Output() const { return output; }

private:
    void React(const std::u16string& body);
    void RunIdleRule(uint32_t now);
    // The steps both ids of a second start end with: the user's own avatar back.
    void ShowOwnAfterReplace(const std::string& user);
    void ShowNoUser();
    void Report(DataServerReport report, const std::u16string& advertiserId);
    // The pull_on_clothes report, when the user wears the current advertiser's outfit.
    void ReportWornAdvertiser();
    std::u16string UiLanguageText() const;

    PlayerParts parts;
    PlayerState& state;
    PlayerScene& scene;
    PlayerLinkPort& link;
    ActionQueue queue;
    FrameOutput output;
};
