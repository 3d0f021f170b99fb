// The speech bubble: accepting and splitting a text, drawing the bubble on screen and into
// the canvas; and the name tag in the canvas (the player's build).
#include "avatar/actor/G_Actor.h"

#include <algorithm>

#include "avatar/actor/BubbleRenderer.h"
#include "framework/render/RenderOps.h"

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

// Returns false for a null text or a first line that is too wide; the lines, width and start time
// of the previous bubble then stay as they were. An empty text that fits one line is accepted and
// leaves no bubble, since BubbleShown needs a non-empty line1.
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
    // Without a font every width is 0, so a text of any length ends up here as one line. Past this
    // branch the font is therefore known to exist.
    if (w <= ONE_LINE_MAX_WIDTH) {
        // line2 may keep an older text; lineCount is what tells the drawing code to ignore it.
        lineCount = 1;
        line1 = whole;
        bubbleWidth = w + 2;
        sayStart = clock();
        return true;
    }
    // Split where the left part first reaches half the width...
    const size_t n = whole.size();
    // Stays at n if no shorter part reaches half the width, which makes the whole text the first
    // line.
    size_t i = n;
    // For a text 200 wide the target is 100: if the first 10 characters measure 96 and the first
    // 11 measure 104, the split falls at 11.
    for (size_t k = 0; k < n; ++k)
        if (static_cast<double>(font->GetWidthOfFirst(static_cast<int32_t>(k))) >= w * 0.5) {
            i = k;
            break;
        }
    // ...but not inside a Latin word that ends within a few letters.
    for (int32_t moved = 0; moved < WORD_MAX_SHIFT && i < n && IsLatinLetter(whole[i]); ++moved) ++i;
    // The split may have moved up to 12 letters to the right. If that took it to the end of the
    // text, line2 is empty and lineCount becomes 1.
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

// Relies on frameX and frameY, which Draw sets just before.
void G_Actor::DrawSpeechBubble() {
    const int32_t half = static_cast<int32_t>(bubbleWidth * 0.5);
    const bool twoLines = lineCount != 1;
    if (BubbleRenderer* bubbles = host ? host->Bubbles() : nullptr)
        bubbles->DrawBubbleFrame(frameX, frameY - 1, half, twoLines, bubbleVariant);
    if (ActorFont* font = host ? host->BubbleFont() : nullptr) {
        const Colour ink = Colour::FromBytes(BUBBLE_INK, BUBBLE_INK, BUBBLE_INK, 255);
        // The text is placed by the first line's width, and both lines start at the same column: a
        // bubbleWidth of 62 gives half 31 and a start at frameX + 31.
        const int32_t left = frameX - half + 62;
        font->SetText(line1);
        font->Draw(left, twoLines ? frameY - 22 : frameY - 8, ink);
        if (twoLines) {
            font->SetText(line2);
            font->Draw(left, frameY - 8, ink);
        }
    }
    RenderSetColour(Colour::FromFloats(0.0f, 0.0f, 0.0f, 1.0f));
}

// Gives the text as cut for the canvas, with a space between the lines, so at most 50 + 1 + 30 =
// 81 characters.
std::u16string G_Actor::CanvasBubbleText() const {
    std::u16string shown = line1.substr(0, CANVAS_LINE1_CHARS);
    if (lineCount != 1) shown += u" " + line2.substr(0, CANVAS_LINE2_CHARS);
    return shown;
}

// Works from the head layer's offsets instead of screen positions. Canvas rows count from the
// bottom, so the upper of two lines has the larger row, 259 - ly against 245 - ly.
void G_Actor::BlitBubble(int32_t lx, int32_t ly) {
    const int32_t half = static_cast<int32_t>(bubbleWidth * 0.5);
    const bool twoLines = lineCount != 1;
    if (BubbleRenderer* bubbles = host ? host->Bubbles() : nullptr)
        bubbles->BlitBubbleFrame(*this, lx - 40, ly - 41, half, twoLines);
    ActorFont* font = host ? host->BubbleFont() : nullptr;
    if (!font) return;
    const int32_t column = lx - half + 22;
    BlitLine(*font, line1, CANVAS_LINE1_CHARS, column, twoLines ? 259 - ly : 245 - ly, BUBBLE_INK, BUBBLE_INK,
             BUBBLE_INK);
    if (twoLines) BlitLine(*font, line2, CANVAS_LINE2_CHARS, column, 245 - ly, BUBBLE_INK, BUBBLE_INK, BUBBLE_INK);
}

void G_Actor::BlitLine(ActorFont& font, const std::u16string& line, size_t maxChars, int32_t column, int32_t row,
                       uint8_t red, uint8_t green, uint8_t blue) {
    std::vector<uint8_t> glyph;
    int32_t pen = 0;
    for (size_t k = 0; k < std::min(line.size(), maxChars); ++k) {
        int32_t w = 0, h = 0, advance = 0;
        // A character the font cannot render is skipped and takes no room, because the pen moves
        // only after a blit.
        if (!font.RenderChar(line[k], glyph, w, h, advance, red, green, blue)) continue;
        BlitToCanvas(glyph.data(), glyph.size(), column + pen, row, w, h);
        pen += advance;
    }
}

// Draws each character twice, black first and then in colour one column to the left and one row
// higher, which leaves a shadow at the lower right.
void G_Actor::BlitNameTag(int32_t lx, int32_t ly) {
    ActorFont* font = host ? host->BubbleFont() : nullptr;
    if (!font) return;
    font->SetText(name);
    const int32_t half = static_cast<int32_t>(font->GetWidth() * 0.5);
    const Rgb colour = CanvasNameColour(info.get());
    std::vector<uint8_t> glyph;
    int32_t pen = 0;
    for (char16_t c : name) {
        int32_t w = 0, h = 0, advance = 0;
        if (font->RenderChar(c, glyph, w, h, advance, 0, 0, 0))
            BlitToCanvas(glyph.data(), glyph.size(), lx - half + 24 + pen, 216 - ly, w, h);
        // The same buffer is rendered again in the tag's colour, and only this pass moves the pen,
        // so the shadow does not widen the spacing.
        if (!font->RenderChar(c, glyph, w, h, advance, colour.red, colour.green, colour.blue)) continue;
        BlitToCanvas(glyph.data(), glyph.size(), lx - half + 23 + pen, 217 - ly, w, h);
        pen += advance;
    }
}
