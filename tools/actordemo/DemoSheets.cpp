// The canvas sheets. The player's canvases keep their alpha in the files.
#include "tools/actordemo/DemoSheets.h"

#include <vector>

#include "tests/avatar/PngFile.h"
#include "tools/actordemo/DemoScene.h"

namespace {

// Dresses one actor in each sample outfit, turns it through every direction and copies the
// rendered canvases into one large RGBA grid, with outfits as rows and directions as columns. The
// grid is then written as a PNG. The same routine runs once with the editor's host and policy and
// once with the player's, so both sheets have the same layout.
const char16_t* const SAYINGS[8] = {
    u"Hello!", u"\u4f60\u597d\uff01", u"\u60a8\u597d\uff01", u"\u3053\u3093\u306b\u3061\u306f",
    u"Bonjour !", u"Two lines of text in one speech bubble", u"\u4eca\u5929\u5929\u6c23\u771f\u597d\uff0c\u6211\u5011\u53bb\u516c\u5712\u5427", u"OK",
};

bool WriteSheet(const std::string& path, ActorHost* host, ActorPolicy policy) {
    const int32_t rows = DemoScene::OutfitCount();
    const int width = ACTOR_CANVAS_SIDE * DIRECTION_COUNT, height = ACTOR_CANVAS_SIDE * rows;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    G_Actor actor(host, policy);
    auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    actor.SetInfo(info);
    actor.LoadFromInfo(true);
    for (int32_t row = 0; row < rows; ++row) {
        DemoScene::Dress(actor, row);
        for (int32_t dir = 0; dir < DIRECTION_COUNT; ++dir) {
            actor.ReplayBaseAction(dir);
            // Row 0 has an empty text. Later rows shift the sayings by one each: row 1, direction
            // 7 gives (7 + 1) % 8 = 0, "Hello!".
            actor.Say(row == 0 ? u"" : SAYINGS[(dir + row) % 8], 0, 10000);
            const uint8_t* canvas = actor.RenderFrame();
            for (int y = 0; y < ACTOR_CANVAS_SIDE; ++y)
                for (int x = 0; x < ACTOR_CANVAS_SIDE; ++x) {
                    // Canvas rows are read from the last to the first, because the sheet runs top
                    // down.
                    const uint8_t* s = canvas + (static_cast<size_t>(ACTOR_CANVAS_SIDE - 1 - y) * ACTOR_CANVAS_SIDE + x) * 4;
                    uint8_t* t = &rgba[((static_cast<size_t>(row) * ACTOR_CANVAS_SIDE + y) * width +
                                        dir * ACTOR_CANVAS_SIDE + x) * 4];
                    // Red and blue change places for the PNG; alpha is copied as it is.
                    t[0] = s[2], t[1] = s[1], t[2] = s[0], t[3] = s[3];
                }
        }
    }
    return testfiles::WritePng(path, width, height, rgba);
}

}  // namespace

bool WriteCanvasSheets(const std::string& folder, ActorHost* editorHost, ActorHost* playerHost) {
    const bool editor = WriteSheet(folder + "\\actordemo-editor.png", editorHost, ActorPolicy::Editor());
    const bool player = WriteSheet(folder + "\\actordemo-player.png", playerHost, ActorPolicy::Player());
    // Both results are kept first, so a failed editor sheet does not stop the player's.
    return editor && player;
}
