// The speech bubble: accepting and splitting a text, drawing the bubble on screen and into
// the canvas; and the name tag in the canvas (the player's build).
#include "avatar/actor/G_Actor.h"

#include <algorithm>

#include "avatar/actor/BubbleRenderer.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/Utf16Units.h"

namespace {

// Widths, measured with the bubble font, up to which a text stays on one line, and beyond
// which a first line is refused.
constexpr int32_t ONE_LINE_MAX_WIDTH = 88;
// Tested only on the first line; the second is not measured.
constexpr int32_t LINE_MAX_WIDTH = 160;
// How far a split point moves on to keep a Latin word whole.
constexpr int32_t WORD_MAX_SHIFT = 12;
// Characters of each line that go into the canvas.
constexpr size_t CANVAS_LINE1_CHARS = 50;
constexpr size_t CANVAS_LINE2_CHARS = 30;
constexpr uint8_t BUBBLE_INK = 38;

// One value for all actors: a Say on any of them also changes how long the bubbles already showing
// stay up.
uint32_t g_bubbleDisplayTime = DEFAULT_BUBBLE_MS;
// Also shared by all actors. It affects the tag in the canvas only; Draw does not ask for it.
bool g_nameTagHidden = false;

// Digits, accented letters and punctuation do not count, so a split may fall right beside them.
bool IsLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

struct Rgb {
    uint8_t red, green, blue;
};

// The player's name-tag colours.
Rgb CanvasNameColour(const ActorBaseInfo* info) {
    if (info && info->IsSelf()) return {230, 230, 230};
    if (info && info->IsFriend()) return {30, 182, 247};
    return {247, 182, 31};
}

}  // namespace

uint32_t G_Actor::BubbleDisplayTime() { return g_bubbleDisplayTime; }
void G_Actor::SetNameTagHidden(bool hidden) { g_nameTagHidden = hidden; }
bool G_Actor::NameTagHidden() { return g_nameTagHidden; }

bool G_Actor::Say(const char16_t* text, int32_t variant, uint32_t showMs) {
    if (!text) return false;
    g_bubbleDisplayTime = showMs;
    bubbleVariant = variant;
    const std::u16string whole(text);
    ActorFont* font = host ? host->BubbleFont() : nullptr;
    auto widthOf = [font](const std::u16string& s) {
        if (!font) return 0;
        font->SetText(s);
        return font->GetWidth();
    };
    const int32_t w = widthOf(whole);
    if (w <= ONE_LINE_MAX_WIDTH) {
        lineCount = 1;
        line1 = whole;
        bubbleWidth = w + 2;
        sayStart = clock();
        return true;
    }
    // Split where the left part first reaches half the width (the glyph fonts keep the width
    // of every start, so the search is one pass over the text)...
    const size_t n = whole.size();
    size_t i = n;
    for (size_t k = 0; k < n; ++k)
        if (static_cast<double>(font->GetWidthOfFirst(static_cast<int32_t>(k))) >= w * 0.5) {
            i = k;
            break;
        }
    // ...not inside a surrogate pair: back to its start (past it when it begins the text)...
    if (SplitsPair(whole, i)) i = i > 1 ? i - 1 : i + 1;
    // ...and not inside a Latin word that ends within a few letters.
    for (int32_t moved = 0; moved < WORD_MAX_SHIFT && i < n && IsLatinLetter(whole[i]); ++moved) ++i;
    const std::u16string first = whole.substr(0, i);
    const int32_t c = widthOf(first);
    if (c > LINE_MAX_WIDTH) return false;
    line1 = first;
    line2 = whole.substr(i);
    bubbleWidth = c + 2;
    lineCount = line2.empty() ? 1 : 2;
    sayStart = clock();
    return true;
}

// Compares with the time of the current draw, so lastTick must be set first, as Draw and
// RenderFrame do. A text said at 5000 with a display time of 3000 shows up to tick 7999.
bool G_Actor::BubbleShown() const { return !line1.empty() && lastTick - sayStart < g_bubbleDisplayTime; }

// Places add catalogue coordinates to each other: they are summed 64 bits wide and kept
// within the 32-bit range (ClampedCoordinate), where a place off the screen or canvas stays
// off it.

void G_Actor::DrawSpeechBubble() {
    const int32_t half = static_cast<int32_t>(bubbleWidth * 0.5);
    const bool twoLines = lineCount != 1;
    if (BubbleRenderer* bubbles = host ? host->Bubbles() : nullptr)
        bubbles->DrawBubbleFrame(frameX, ClampedCoordinate(int64_t{frameY} - 1), half, twoLines,
                                 bubbleVariant);
    if (ActorFont* font = host ? host->BubbleFont() : nullptr) {
        const Colour ink = Colour::FromBytes(BUBBLE_INK, BUBBLE_INK, BUBBLE_INK, 255);
        const int32_t left = ClampedCoordinate(int64_t{frameX} - half + 62);
        font->SetText(line1);
        font->Draw(left, ClampedCoordinate(int64_t{frameY} - (twoLines ? 22 : 8)), ink);
        if (twoLines) {
            font->SetText(line2);
            font->Draw(left, ClampedCoordinate(int64_t{frameY} - 8), ink);
        }
    }
    RenderSetColour(Colour::FromFloats(0.0f, 0.0f, 0.0f, 1.0f));
}

// The canvas shows at most 50 units of line 1 and 30 of line 2; a pair at the limit is left
// out whole.
std::u16string_view G_Actor::CanvasLine1() const {
    return std::u16string_view(line1).substr(0, PairSafeCut(line1, CANVAS_LINE1_CHARS));
}
std::u16string_view G_Actor::CanvasLine2() const {
    return std::u16string_view(line2).substr(0, PairSafeCut(line2, CANVAS_LINE2_CHARS));
}

std::u16string G_Actor::CanvasBubbleText() const {
    std::u16string shown(CanvasLine1());
    if (lineCount != 1) (shown += u' ') += CanvasLine2();
    return shown;
}

void G_Actor::BlitBubble(int32_t lx, int32_t ly) {
    const int32_t half = static_cast<int32_t>(bubbleWidth * 0.5);
    const bool twoLines = lineCount != 1;
    if (BubbleRenderer* bubbles = host ? host->Bubbles() : nullptr)
        bubbles->BlitBubbleFrame(*this, ClampedCoordinate(int64_t{lx} - 40),
                                 ClampedCoordinate(int64_t{ly} - 41), half, twoLines);
    ActorFont* font = host ? host->BubbleFont() : nullptr;
    if (!font) return;
    const int64_t column = int64_t{lx} - half + 22;
    BlitGlyphs(*font, CanvasLine1(),
               {{column, (twoLines ? 259 : 245) - int64_t{ly}, BUBBLE_INK, BUBBLE_INK, BUBBLE_INK}});
    if (twoLines)
        BlitGlyphs(*font, CanvasLine2(), {{column, 245 - int64_t{ly}, BUBBLE_INK, BUBBLE_INK, BUBBLE_INK}});
}

void G_Actor::BlitGlyphs(ActorFont& font, std::u16string_view text, std::initializer_list<GlyphInk> inks) {
    std::vector<uint8_t> glyph;
    int64_t pen = 0;
    for (char16_t c : text) {
        bool drawn = false;
        int32_t w = 0, h = 0, advance = 0;
        for (const GlyphInk& ink : inks) {
            if (!font.RenderChar(c, glyph, w, h, advance, ink.red, ink.green, ink.blue)) continue;
            BlitToCanvas(glyph.data(), glyph.size(), ClampedCoordinate(ink.column + pen),
                         ClampedCoordinate(ink.row), w, h);
            drawn = true;
        }
        if (drawn) pen += advance;
    }
}

void G_Actor::BlitNameTag(int32_t lx, int32_t ly) {
    ActorFont* font = host ? host->BubbleFont() : nullptr;
    if (!font) return;
    font->SetText(name);
    const int64_t left = int64_t{lx} - static_cast<int32_t>(font->GetWidth() * 0.5);
    const Rgb colour = CanvasNameColour(info.get());
    // Glyph by glyph: the black shadow one pixel right and down, then the glyph itself.
    BlitGlyphs(*font, name,
               {{left + 24, 216 - int64_t{ly}, 0, 0, 0},
                {left + 23, 217 - int64_t{ly}, colour.red, colour.green, colour.blue}});
}
