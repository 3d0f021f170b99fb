// Drawing the editor panel: the parts every page shows (total price, links, tab strip, the
// avatar), each page's grids, lists and form, the busy indicator and the tooltip.
#include <algorithm>

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"
#include "editor/dialogs/DialogDrawing.h"
#include "editor/panels/CatalogueLists.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/EditorPanel.h"
#include "editor/panels/PageFlow.h"
#include "editor/panels/PanelGeometry.h"
#include "editor/panels/TextFitting.h"
#include "editor/shell/EditorGlobals.h"
#include "editor/shell/EditorShell.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/FreeTypeFont.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/FrameLayout.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/ScrollBar.h"

namespace {

// Paints the panel from the model's state, back to front: child controls and scroll bars, the
// common parts, the current page, the avatar, the busy box, the combo boxes and last the tooltip.
// Drawing also moves time on, since Draw ticks the chat playback and the busy indicator advances
// its own dots. The grids and lists turn a scroll position into a first visible entry and draw
// from there, then mark the selected and hovered ones. All text goes through one shared text
// object, which measuring overwrites, and the render colour is shared too, so both are set anew
// before use.
constexpr uint32_t BLACK = 0xFF000000u, WHITE = 0xFFFFFFFFu;
const Colour NAME_GREY = Colour::FromBytes(66, 66, 66, 255);
const Colour LIGHT_GREY = Colour::FromBytes(200, 200, 200, 255);
const Colour DARK_GREY = Colour::FromBytes(100, 100, 100, 255);
const Colour HEADER_FILL = Colour::FromBytes(232, 232, 232, 255);
const Colour TABLE_LINES = Colour::FromBytes(102, 102, 102, 255);
// Half transparent, because the row fills are laid over text that is already drawn.
const Colour SELECTED_ROW = Colour::FromBytes(128, 128, 128, 128);
const Colour HOVERED_ROW = Colour::FromFloats(0.98f, 0.83f, 0.0f, 0.27f);
const Colour PREVIEW_GROUND = Colour::FromBytes(178, 178, 178, 255);
constexpr int32_t ACTION_NAME_ROOM = 136;  // from the name column to the price

// The render colour stays in force until the next change, so it is put back to white before
// pictures and after coloured lines and fills.
void White() {
    RenderSetColour(Colour::FromArgb(WHITE));
}

// An image over its own rectangle moved by (x, y).
void DrawInRect(ImageRecord& image, int32_t x, int32_t y) {
    RenderDrawTexture(&image.texture, Rect{image.rect.left + x, image.rect.top + y, image.rect.right + x,
                                           image.rect.bottom + y});
}

// Top and left edges in the first colour, bottom and right in the second.
void Draw3DRect(const Rect& r, Colour first, Colour second) {
    // The right and bottom of a Rect lie just outside it, hence the - 1: for a rectangle from 0 to
    // 10 the edges are drawn at 0 and 9.
    RenderSetColour(first);
    RenderLine(r.left, r.top, r.right - 1, r.top);
    RenderLine(r.left, r.top, r.left, r.bottom - 1);
    RenderSetColour(second);
    RenderLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
    RenderLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
}

// Dark edges at the top and left look pressed in and mark the selected cell; Raised swaps the two
// colours for the hovered one.
void Sunken(const Rect& r) {
    Draw3DRect(r, DARK_GREY, LIGHT_GREY);
}
void Raised(const Rect& r) {
    Draw3DRect(r, LIGHT_GREY, DARK_GREY);
}

std::wstring Number(const wchar_t* format, int32_t value) {
    // Room for the longest int32_t, 11 characters with its sign, beside a short prefix. The format
    // must take exactly one int.
    wchar_t buffer[32];
    swprintf(buffer, 32, format, value);
    return buffer;
}

}  // namespace

// --- Text helpers --------------------------------------------------------------------------

int32_t EditorPanel::Width(const std::wstring& value) {
    // Measuring replaces the content of the shared text object, so a caller that draws through it
    // directly must set its own text after the last call of Width. Without a text object every
    // width is 0.
    if (!text) return 0;
    text->SetText(value);
    return text->GetWidth();
}

int32_t EditorPanel::Width(const std::u16string& value) {
    return Width(ToWString(value));
}

void EditorPanel::DrawTextAt(const std::wstring& value, int32_t x, int32_t y, uint32_t argb) {
    // The :: is needed, as the bare name would find this member and hide the free function.
    if (text) ::DrawTextAt(*text, value, x, y, argb);
}

// A price with one pixel of extra letter spacing.
void EditorPanel::DrawSpaced(const std::wstring& value, int32_t x, int32_t y) {
    if (!text) return;
    FreeTypeFont* font = text->GetFreeTypeFont();
    // The spacing belongs to the font, not to this one text; unless it is set back to 0 below,
    // texts drawn later with the font would be spread as well.
    if (font) font->SetLetterSpacing(1);
    ::DrawTextAt(*text, value, x, y, BLACK);
    if (font) font->SetLetterSpacing(0);
}

void EditorPanel::DrawPrice(int32_t price, int32_t coinX, int32_t coinY, int32_t textX, int32_t textY,
                            int32_t badgeX, int32_t badgeY) {
    White();
    // A price of 25 shows the coin and "x25"; a price of 0 shows the badge alone, at its own
    // position.
    if (price != 0) {
        DrawImageRecord(images[IMAGE_COIN], coinX, coinY);
        DrawSpaced(Number(L"x%d", price), textX, textY);
    } else {
        DrawImageRecord(images[IMAGE_FREE_BADGE], badgeX, badgeY);
    }
}

void EditorPanel::DrawLinkAt(uint32_t textId, int32_t x, int32_t y, const Rect& hover, int32_t mouseX,
                             int32_t mouseY) {
    const std::wstring caption = UiText(textId);
    const int32_t w = Width(caption);
    // The hover rectangle comes from the caller and may reach beyond the caption: the register
    // link of page 8 is drawn at x 420 but lights up from 400.
    const Colour colour = Colour::FromArgb(hover.Contains(mouseX, mouseY) ? LINK_HOVER_COLOUR : LINK_COLOUR);
    if (text) {
        text->SetText(caption);
        text->Draw(x, y, colour);
    }
    RenderSetColour(colour);
    // y is the caption's baseline, so the underline runs three pixels below it, in the same colour
    // and as wide as the caption.
    RenderLine(x, y + 3, x + w, y + 3);
    White();
}

// A header row and the lines of `rows` rows under it: columns at 30 and 171, and at 221
// unless narrow.
void EditorPanel::DrawTable(int32_t x, int32_t y, int32_t rows, bool narrow) {
    const int32_t width = narrow ? 171 : 221;
    RenderSetColour(HEADER_FILL);
    RenderFillRect(Rect{x, y, x + width, y + ROW_HEIGHT});
    RenderSetColour(TABLE_LINES);
    // Rows plus the header make rows + 1 bands, which need rows + 2 lines: 5 rows take 7 lines.
    // The last one lies at the bottom computed next, where the column lines end.
    for (int32_t k = 0; k < rows + 2; ++k) RenderLine(x, y + ROW_HEIGHT * k, x + width, y + ROW_HEIGHT * k);
    const int32_t bottom = y + ROW_HEIGHT * (rows + 1);
    for (int32_t column : {0, 30, 171, 221})
        if (column <= width) RenderLine(x + column, y, x + column, bottom);
    White();
}

// --- The whole panel -----------------------------------------------------------------------

void EditorPanel::Draw() {
    if (!visible) return;
    // Ticking first lets an entry that has come due start within this frame. As a hidden panel
    // returns above, the pause between entries can't end from here while the panel is not visible.
    model.Tick(FrameTime());
    Widget::Draw();
    // The slots are not tested for null, so creation must have filled them all before the visible
    // panel is drawn.
    for (ScrollBar* bar : scrollBars)
        if (bar->visible) bar->Draw();
    DrawCommon();
    switch (model.page) {
        case 0:
            DrawBackdropPage();
            break;
        case 7:
            DrawChatPage();
            break;
        case 8:
            DrawPublishPage();
            break;
        default:
            DrawItemPage();
            break;
    }
    if (g_actor) {
        int32_t x = 0, y = 0;
        AvatarOrigin(model.page, x, y);
        White();
        g_actor->Draw(x, y);
    }
    DrawTextAt(UiText(model.page == 8 ? 447 : 448), 587, 504, BLACK);
    if (model.busy) {
        // The picture's anchor is used as the size of the box: in a panel 680 wide, an anchorX of
        // 200 gives x = 340 - 100 = 240, which centres it.
        const ImageRecord& box = images[IMAGE_BUSY_BOX];
        DrawBusyIndicator(rect.Width() / 2 - box.anchorX / 2, rect.Height() / 2 - box.anchorY / 2);
    }
    // Drawn this late so that the combo boxes, and a list opened from one, lie over the page, the
    // avatar and the busy box.
    for (int32_t id : {ID_LANGUAGE, ID_STYLE})
        if (Control* combo = Part(id); combo && combo->visible) combo->Draw();
    DrawTooltip();
    White();
    LogDrawn();
}

// For tests that look at the screen: a line once a change has been drawn (on the second
// frame, so the first is on the screen), one as each chat entry starts playing, and one
// each time what the avatar wears or costs changes.
void EditorPanel::LogDrawn() {
    LogOutfit();
    // A count of 2 becomes 1 on the first frame and 0 on the second, which writes the line; the
    // test for > 0 keeps it from going on below 0.
    if (framesUntilDrawnLine > 0 && --framesUntilDrawnLine == 0)
        DiagnosticsLog::Write("drawn", {{"page", model.page}});
    // During the pause chatRow already names the entry to come, so the pause counts as -1 and the
    // line for a row waits until it really plays. The -1 is logged as well, and it lets the same
    // row be reported again on a later run.
    const int32_t row = model.playing && !model.StepPending() ? model.chatRow : -1;
    if (row != loggedChatRow) {
        loggedChatRow = row;
        DiagnosticsLog::Write("playing", {{"row", row}});
    }
}

// The outfit as the publish request would carry it: the five places as id:colour, the
// accessory, the backdrops, the body colour, and the total shown.
void EditorPanel::LogOutfit() {
    const ActorOutfit outfit = model.Outfit();
    std::string items;
    for (const ServiceItemEntry& entry : ServiceItemEntriesOf(outfit)) {
        if (!items.empty()) items += ',';
        items += std::to_string(entry.itemId) + ':' + std::to_string(entry.colour);
    }
    const int32_t total = TotalPrice();
    // This string holds all the logged values and serves just for the comparison, so a change in
    // one of them is enough for a new line and an unchanged outfit writes nothing on the following
    // frames. loggedOutfit starts empty, which this string can't be, so the first call writes.
    const std::string line = items + ' ' + std::to_string(model.chosen[ACCESSORY_CATEGORY].itemId) + ' ' +
                             std::to_string(outfit.BackdropA()) + ' ' + std::to_string(outfit.BackdropB()) +
                             ' ' + std::to_string(outfit.colourIndex) + ' ' + std::to_string(total);
    if (line == loggedOutfit) return;
    loggedOutfit = line;
    DiagnosticsLog::Write("outfit", {{"items", items},
                                     {"accessory", model.chosen[ACCESSORY_CATEGORY].itemId},
                                     {"backdrop1", outfit.BackdropA()},
                                     {"backdrop2", outfit.BackdropB()},
                                     {"colour", outfit.colourIndex},
                                     {"total", total}});
}

void EditorPanel::DrawCommon() {
    White();
    DrawImageRecord(images[IMAGE_COIN], 597, 98);
    const std::wstring total = UiText(513);
    // Right-aligned: the text ends at 590 whatever its length in the current language, so a width
    // of 40 starts it at 550. The amount below ends at 635 in the same way.
    DrawTextAt(total, 590 - Width(total), 108, BLACK);
    const std::wstring price = Number(L"%d", TotalPrice());
    DrawTextAt(price, 635 - Width(price), 108, BLACK);

    int32_t mouseX = 0, mouseY = 0;
    CursorInClient(mouseX, mouseY);
    const int32_t w1 = TextWidth(TEXT_ACCOUNT_LINK), w2 = TextWidth(TEXT_REGISTER_LINK);
    // The links are laid out from the right edge, since their widths change with the language.
    // With w1 = 80 and w2 = 60 the account link spans 557 to 637 with its icon at 540, and the
    // register link spans 467 to 527 with its icon at 450.
    const int32_t accountX = 637 - w1, registerX = 607 - w1 - w2;
    DrawLinkAt(TEXT_ACCOUNT_LINK, accountX, 86, Rect{accountX, 71, accountX + w1, 91}, mouseX, mouseY);
    DrawImageRecord(images[IMAGE_ACCOUNT_ICON], 620 - w1, 76);
    DrawLinkAt(TEXT_REGISTER_LINK, registerX, 86, Rect{registerX, 71, registerX + w2, 91}, mouseX, mouseY);
    DrawImageRecord(images[IMAGE_REGISTER_ICON], 590 - w1 - w2, 76);

    DrawInRect(images[IMAGE_TAB_STRIP], 26, 128);
    const int32_t page = model.page;
    switch (page) {
        case 6:
            DrawInRect(images[IMAGE_VIEW_PICTURE], 586, 443);
            break;
        case 7:
            DrawInRect(images[IMAGE_VIEW_PICTURE], 22, 447);
            break;
        case 8:
            DrawInRect(images[IMAGE_VIEW_PICTURE], 26, 392);
            break;
        default:
            DrawInRect(images[IMAGE_VIEW_PICTURE], 372, 390);
            break;
    }
    // The spot at (586, 443) holds one picture per page: the view picture on page 6, the first
    // publish picture on page 8 and the corner picture on the others.
    if (page == 8) {
        DrawInRect(images[IMAGE_CORNER_PICTURE], 340, 400);
        DrawInRect(images[IMAGE_PUBLISH_PICTURE1], 586, 443);
        DrawInRect(images[IMAGE_PUBLISH_PICTURE2], 155, 392);
    } else if (page != 6) {
        DrawInRect(images[IMAGE_CORNER_PICTURE], 586, 443);
    }
    // The page is added to an image index, so it must be in range; the nine highlighted tabs lie
    // one after another in page order, and page 3 takes the fourth.
    if (page >= 0 && page < PAGE_COUNT)
        DrawInRect(images[IMAGE_TAB_CURRENT_FIRST + page], HighlightedTabX(page, model.simpleMode), 80);
}

// --- Page 0 --------------------------------------------------------------------------------

void EditorPanel::DrawBackdropGrid(int32_t grid) {
    const std::vector<ThumbEntry>& list = grid == 1 ? model.backdropList1 : model.backdropList2;
    const int32_t sel = grid == 1 ? model.backdropSel1 : model.backdropSel2;
    const int32_t hover = grid == 1 ? model.backdropHover1 : model.backdropHover2;
    // The bar counts rows of cells, not entries, so its position is multiplied by the columns to
    // get the first visible entry.
    const int32_t first =
        BACKDROP_COLUMNS * ScrollPosition(grid == 1 ? SCROLL_BACKDROPS1 : SCROLL_BACKDROPS2);
    const int32_t dy = grid == 1 ? 0 : 191;
    // The clamp gives 0 when the bar still stands beyond the end of a list, where the difference
    // is negative, and a full view at most.
    const int32_t count = std::clamp(static_cast<int32_t>(list.size()) - first, 0, BACKDROP_VISIBLE_CELLS);
    for (int32_t v = 0; v < count; ++v) {
        const int32_t e = first + v;
        // The selected cell's content moves one pixel down and right and the hovered one's up and
        // left, in keeping with the sunken and raised edges. A cell that is both counts as
        // selected.
        const int32_t s = e == sel ? 1 : (e == hover ? -1 : 0);
        const int32_t x = 61 * (v % BACKDROP_COLUMNS), y = 75 * (v / BACKDROP_COLUMNS) + dy;
        White();
        DrawImageRecord(model.cellFrame, x - 8 + s, y + 143 + s);
        DrawImageRecord(list[static_cast<size_t>(e)].thumbnail, x - 8 + s, y + 143 + s);
        DrawPrice(list[static_cast<size_t>(e)].price, x + 40 + s, y + 210 + s, x + 52 + s, y + 220 + s,
                  x + 45 + s, y + 210 + s);
    }
    // The edges come after all cells, so no neighbour's picture covers them. The test also drops a
    // selection scrolled out of view, and -1 for none, as first is not negative.
    if (sel >= first && sel < first + count) Sunken(BackdropCellRect(grid, sel - first));
    if (hover != sel && hover >= first && hover < first + count)
        Raised(BackdropCellRect(grid, hover - first));
    White();
}

void EditorPanel::DrawBackdropPage() {
    DrawTextAt(UiText(424), 44, 139, BLACK);
    DrawTextAt(UiText(425), 392, 401, BLACK);
    DrawBackdropGrid(1);
    DrawBackdropGrid(2);
    White();
    DrawInRect(images[IMAGE_BODY_PALETTE], PALETTE_X, PALETTE_Y);
    // The palette does not scroll, so the colour number is the cell number; -1 or a number past
    // the last cell gets no mark.
    if (model.bodyColour >= 0 && model.bodyColour < BODY_COLOUR_CELLS)
        Sunken(PaletteCellRect(model.bodyColour));
    if (model.bodyColourHover != model.bodyColour && model.bodyColourHover >= 0 &&
        model.bodyColourHover < BODY_COLOUR_CELLS)
        Raised(PaletteCellRect(model.bodyColourHover));
    White();
}

// --- Pages 1 to 6 --------------------------------------------------------------------------

void EditorPanel::DrawItemPage() {
    const int32_t page = model.page;
    const auto& list = model.itemList;
    const int32_t size = static_cast<int32_t>(list.size());
    White();
    // A colour of -1 marks an item that can't be recoloured, so the palette appears just for a
    // selected item with another value.
    if (model.itemSel >= 0 && model.itemSel < size && list[static_cast<size_t>(model.itemSel)].colour != -1)
        DrawInRect(images[IMAGE_ITEM_PALETTE], PALETTE_X, PALETTE_Y);
    if (page <= 5) {
        // Each of these pages has two consecutive texts: page 1 takes 426 and 427, page 5 takes
        // 434 and 435. Page 6 breaks the pattern and names its texts singly.
        DrawTextAt(UiText(424 + 2 * page), 44, 140, BLACK);
        DrawTextAt(UiText(425 + 2 * page), 392, 401, BLACK);
    } else {
        DrawTextAt(UiText(436), 44, 140, BLACK);
        DrawTextAt(UiText(536), 480, 391, BLACK);
        DrawTextAt(UiText(537), 480, 406, BLACK);
        const std::wstring orNext = UiText(538);
        DrawTextAt(orNext, 570 - Width(orNext), 504, BLACK);
        RenderSetColour(PREVIEW_GROUND);
        RenderFillRect(Rect{370, 380, 468, 478});
        // One pixel inside the ground on each side, which leaves a border of 1 around a 96 by 96
        // window. The preview is placed well to the upper left of it, and the clip cuts away what
        // falls outside; it must be cleared again or the cells below would be cut too.
        const Rect clip{371, 381, 467, 477};
        RenderSetClip(&clip);
        White();
        DrawImageRecord(model.preview, 291, 247);
        RenderClearClip();
    }
    const int32_t first = ITEM_COLUMNS * ScrollPosition(SCROLL_ITEMS);
    const int32_t count = std::clamp(size - first, 0, ITEM_VISIBLE_CELLS);
    const TextMeasure measure = [this](const std::u16string& s) { return Width(s); };
    for (int32_t v = 0; v < count; ++v) {
        const int32_t e = first + v;
        const int32_t x = 103 * (v % ITEM_COLUMNS), y = 114 * (v / ITEM_COLUMNS);
        // On these pages just the thumbnail shifts; price and name keep their place.
        const int32_t shift = e == model.itemSel ? 1 : (e == model.itemHover ? -1 : 0);
        White();
        DrawImageRecord(model.Thumbnail(e), x + 55 + shift, y + 150 + shift);
        const ItemEntry& entry = list[static_cast<size_t>(e)];
        DrawPrice(entry.price, x + 60, y + 240, x + 72, y + 250, x + 63, y + 240);
        // ItemCellName is given a measure that writes into the shared text object, so the name has
        // to be set again after it and before drawing.
        const std::wstring name = ToWString(ItemCellName(entry, measure));
        if (text) {
            text->SetText(name);
            // Centred on x + 77: a name 50 pixels wide starts at x + 52.
            text->Draw(x + 77 - text->GetWidth() / 2, y + 263, NAME_GREY);
        }
    }
    if (model.itemSel >= first && model.itemSel < first + count) Sunken(ItemCellRect(model.itemSel - first));
    if (model.itemHover != model.itemSel && model.itemHover >= first && model.itemHover < first + count)
        Raised(ItemCellRect(model.itemHover - first));
    if (model.colourSel >= 0 && model.colourSel < ITEM_COLOUR_CELLS) Sunken(PaletteCellRect(model.colourSel));
    if (model.colourHover != model.colourSel && model.colourHover >= 0 &&
        model.colourHover < ITEM_COLOUR_CELLS)
        Raised(PaletteCellRect(model.colourHover));
    White();
}

// --- Page 7 --------------------------------------------------------------------------------

void EditorPanel::DrawChatPage() {
    DrawTextAt(UiText(437), 44, 139, BLACK);
    DrawTextAt(UiText(438), 42, 457, BLACK);
    DrawTextAt(UiText(414), 355, 370, BLACK);
    if (model.playing) DrawTextAt(UiText(423), 320, 150, BLACK);

    // The number of rows is read from the bar because a search sets its own page size; the table,
    // the rows and the highlights all follow it.
    const int32_t rows = ScrollPageSize(SCROLL_ACTIONS);
    const int32_t first = ScrollPosition(SCROLL_ACTIONS);
    const auto& actions = Actions();
    const TextMeasure measure = [this](const std::u16string& s) { return Width(s); };
    DrawTable(28, 179, rows, false);
    const std::wstring no = L"No.";
    DrawTextAt(no, 45 - Width(no) / 2, 194, BLACK);
    DrawTextAt(UiText(439), 100, 194, BLACK);
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t i = first + r;
        if (i < 0 || i >= static_cast<int32_t>(model.actionList.size())) break;
        const int32_t index = model.actionList[static_cast<size_t>(i)];
        // An index outside the action table leaves its row blank and goes on, whereas the end of
        // the list above ends the loop.
        if (index < 0 || static_cast<size_t>(index) >= actions.size()) continue;
        const ActionRecord& action = actions[static_cast<size_t>(index)];
        const int32_t baseline = 214 + ROW_HEIGHT * r;
        // This is the place in the current list, not the action's number. After a search the first
        // row reads 001 even if its action is number 57, which the chat table below then shows as
        // 057.
        DrawTextAt(Number(L"%03d", i + 1), 35, baseline, BLACK);
        // An action without a name in the current language shows its key in digits, so the row can
        // still be told apart.
        std::wstring name = ToWString(Shell().Strings().GetGroupString(2, action.key));
        if (name.empty()) name = Number(L"%d", action.key);
        DrawTextAt(ToWString(CutWithEllipsis(ToU16String(name), ACTION_NAME_ROOM, measure)), 63, baseline, BLACK);
        DrawPrice(action.price, 203, 204 + ROW_HEIGHT * r, 217, baseline, 210, 202 + ROW_HEIGHT * r);
    }
    auto highlight = [](int32_t row, int32_t from, int32_t shown, Colour colour, bool chat) {
        const int32_t k = row - from;
        if (row < 0 || k < 0 || k >= shown) return;
        RenderSetColour(colour);
        RenderFillRect(chat ? ChatRowRect(k) : ActionRowRect(k));
    };
    highlight(model.actionSel, first, rows, SELECTED_ROW, false);
    highlight(model.actionHover, first, rows, HOVERED_ROW, false);

    const ChatSequence& chat = TheChatSequence();
    const int32_t chatFirst = ScrollPosition(SCROLL_CHAT);
    DrawTable(312, 404, CHAT_VISIBLE_ROWS, true);
    DrawTextAt(no, 327 - Width(no) / 2, 419, BLACK);
    DrawTextAt(UiText(440), 380, 419, BLACK);
    for (int32_t r = 0; r < CHAT_VISIBLE_ROWS; ++r) {
        const int32_t row = chatFirst + r;
        if (row < 0 || row >= chat.Size()) break;
        const ChatEntry& entry = chat.At(row);
        const int32_t baseline = 437 + ROW_HEIGHT * r;
        DrawTextAt(Number(L"%03d", entry.action), 318, baseline, BLACK);
        DrawTextAt(ToWString(CutToWidth(entry.text, CHAT_TEXT_MAX_WIDTH, measure)), 348, baseline, BLACK);
    }
    highlight(model.chatRow, chatFirst, CHAT_VISIBLE_ROWS, SELECTED_ROW, true);
    highlight(model.chatHover, chatFirst, CHAT_VISIBLE_ROWS, HOVERED_ROW, true);
    White();
}

// --- Page 8 --------------------------------------------------------------------------------

void EditorPanel::DrawPublishPage() {
    DrawTextAt(UiText(441), 46, 140, BLACK);
    DrawTextAt(UiText(409), 46, 186, BLACK);
    DrawTextAt(UiText(442), 46, 265, BLACK);
    DrawTextAt(UiText(411), 46, 322, BLACK);
    DrawTextAt(UiText(443), 46, 360, BLACK);
    // The same condition by which Command shows the password box, so the label comes and goes with
    // it.
    if (IsPartShown(ID_PRIVATE_PASSWORD) && IsChecked(ID_PRIVATE_PASSWORD))
        DrawTextAt(UiText(445), 65, 490, BLACK);
    DrawTextAt(UiText(414), 420, 375, BLACK);
    DrawTextAt(UiText(415), 370, 410, BLACK);
    DrawTextAt(UiText(87), 370, 440, BLACK);
    int32_t mouseX = 0, mouseY = 0;
    CursorInClient(mouseX, mouseY);
    DrawLinkAt(TEXT_PRIVACY_LINK, 170, 402, Rect{170, 387, 220, 407}, mouseX, mouseY);
    DrawLinkAt(TEXT_REGISTER_LINK, 420, 490, Rect{400, 476, 420 + TextWidth(TEXT_REGISTER_LINK), 494}, mouseX,
               mouseY);
    DrawLinkAt(TEXT_RESET_LINK, 420, 510, Rect{400, 497, 420 + TextWidth(TEXT_RESET_LINK), 515}, mouseX,
               mouseY);
}

// --- Busy indicator and tooltip ------------------------------------------------------------

void EditorPanel::DrawBusyIndicator(int32_t x, int32_t y) {
    White();
    DrawInRect(images[IMAGE_BUSY_BOX], x, y);
    // The dots stand 17 pixels apart from x + 44, so the third is at x + 78. The count moves on
    // after they are drawn and thus shows from the next frame.
    for (int32_t i = 0; i < model.busyDots; ++i) DrawInRect(images[IMAGE_BUSY_DOT], x + 44 + 17 * i, y + 5);
    model.AdvanceBusyDots(GetTickCount());
    const std::wstring label = UiText(449);
    DrawTextAt(label, x + images[IMAGE_BUSY_BOX].anchorX / 2 - Width(label) / 2, y + 27, WHITE);
}

void EditorPanel::DrawTooltip() {
    if (!model.TooltipDue(FrameTime()) || !text || !g_application) return;
    POINT cursor{};
    RECT client{};
    HWND window = g_application->GetWindow();
    // The cursor comes in screen coordinates and is turned into the window's own; if one of the
    // calls fails, this frame has no tooltip.
    if (!GetCursorPos(&cursor) || !ScreenToClient(window, &cursor) || !GetClientRect(window, &client)) return;
    // Right and bottom are the first pixels outside the client area, hence >=.
    if (cursor.x < 0 || cursor.y < 0 || cursor.x >= client.right || cursor.y >= client.bottom) return;
    const std::wstring tip = ToWString(model.tooltip);
    const Rect box = TooltipBox(cursor.x, cursor.y, Width(tip), fontSize, client.right, client.bottom);
    DrawTooltipFrame(box);
    DrawTextAt(tip, box.left + 3, box.top + 12, BLACK);
}
