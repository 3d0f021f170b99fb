// The player's start-up steps without a window.
#include "player/app/PlayerStartup.h"

#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/chat/ChatDictionary.h"
#include "framework/io/FileAccess.h"
#include "player/app/PlayerConstants.h"
#include "player/app/PlayerCore.h"

namespace {
// A string table larger than this is not the player's.
constexpr size_t STRING_FILE_MAX_BYTES = 16u << 20;
}  // namespace

bool LoadPlayerCatalogue(const std::string& folder) {
    // The lock is set up ahead of the load, so no image work done while loading can meet it
    // uninitialised.
    InitImageLock();
    return LoadAvatarData(folder, "pimlo.dat", false);
}

void StartScene(PlayerScene& scene, PlayerCore& core, const std::string& fontPath) {
    scene.LoadBubbleSprites(fontPath);
    scene.LoadNewInfo();
    // The outfit is loaded before the action and the bubble start, so the welcome is played by an
    // avatar that is already dressed.
    core.LoadOutfitFile(u"config");
    G_Actor& actor = scene.Actor();
    actor.PlayAction(ACTION_STAND_KEY, 0, true);
    actor.Say(WELCOME_TEXT, 1, WELCOME_BUBBLE_MS);
    actor.SetPlayRange(0, -1, false);
}

void LoadPlayerFiles(PlayerState& state, const std::u16string& folder) {
    // MatchChatKeywords lower-cases A to Z in the chat text before searching, so a phrase kept
    // with a capital letter would never match.
    LoadChatDictionary(folder + u"\\data\\chat.dat", ChatPhraseCase::LOWER_CASE);
    state.store.Open(folder);
    std::vector<uint8_t> bytes;
    // When the read fails, the string table keeps the content it was constructed with.
    if (ReadFileBytesW(folder + u"\\data\\pimloLang.bin", bytes, STRING_FILE_MAX_BYTES))
        state.strings.LoadBytes(bytes.data(), bytes.size());
}
