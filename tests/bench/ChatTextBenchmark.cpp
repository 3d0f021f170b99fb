// Benchmark (a program, not a test): what a chat text of any length costs the player on its
// UI thread, on the staged sample and the real bubble font.
// - G_Actor::Say on the player's scene, for texts of 1,000 to 60,000 characters of words and
//   emoji (the measure of the split);
// - the whole reaction to a chat message of those lengths: keywords, action, bubble.
// Both builds make it: natively without the sanitizers, and as a Windows program run under
// Wine.
//
//   chat_text_benchmark <program folder> <font file>
#include <cstdio>
#include <string>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/chat/ChatDictionary.h"
#include "player/chat/ChatReaction.h"
#include "player/scene/PlayerScene.h"
#include "player/scene/SceneReaction.h"
#include "tests/bench/BestTime.h"

using bench::Best;

namespace {

constexpr int32_t ENGLISH = 2;

// Words and emoji as a chat carries them, `units` UTF-16 units long (a pair is not cut).
std::u16string ChatText(size_t units) {
    const std::u16string piece = u"that haha \U0001F602 ok later \u4f60\u597d ";
    std::u16string text;
    while (text.size() < units) text += piece;
    text.resize(units);
    if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.back() = u'!';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program folder> <font file>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    InitImageLock();
    if (!LoadAvatarData(folder, "pimlo.dat", false)) {
        std::fprintf(stderr, "catalogue not loaded from %s: %s\n", folder.c_str(),
                     LastCatalogueError().c_str());
        return 1;
    }
    LoadChatDictionary(std::u16string(folder.begin(), folder.end()) + u"\\data\\chat.dat",
                       ChatPhraseCase::LOWER_CASE);
    PlayerScene scene([] { return 0u; });
    if (!scene.LoadBubbleSprites(argv[2])) {
        std::fprintf(stderr, "font not opened: %s\n", argv[2]);
        return 1;
    }
    scene.LoadNewInfo();
    ChatMatchSources sources;
    sources.dictionary = &TheChatDictionary();
    SceneReaction reaction(scene);
    ActionQueue queue;

    for (size_t length : {1000u, 5000u, 20000u, 60000u}) {
        const std::u16string text = ChatText(length);
        bool said = false;
        const double say =
            Best(5, length > 10000 ? 2 : 10, [&] { said = scene.Actor().Say(text.c_str(), 0, 10000); });
        const double react = Best(5, 10, [&] {
            ReactToChatText(
                text, ENGLISH, sources, queue, [](int32_t key) { return FindAction(key) != nullptr; },
                reaction);
        });
        std::printf(
            "%6zu characters: G_Actor::Say %8.3f ms (%s); the player's reaction %7.3f ms (a bubble of %zu)\n",
            length, say * 1e3, said ? "accepted" : "refused", react * 1e3,
            scene.Actor().CanvasBubbleText().size());
    }
    return 0;
}
