// The editor panel's mouse and key input: hover and tooltips, presses on grids, palettes,
// rows and links, and the arrow keys.
#include <algorithm>
#include <utility>

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"
#include "editor/panels/EditorPanelModel.h"
#include "editor/panels/PageFlow.h"
#include "editor/panels/PanelGeometry.h"

namespace {

// Both MouseMove and MouseDown test this one rectangle on page 8, so the hand cursor shows exactly
// where a press opens the privacy message.
constexpr Rect PRIVACY_LINK = {170, 387, 220, 407};
// Each part is paired with its string id. CAPTIONS in EditorPanelModel.cpp gives these five parts
// the same ids, so a change of text has to be made in both tables.
constexpr std::pair<int32_t, uint32_t> PICTURE_CAPTIONS[] = {
    {ID_CLEAR, 482}, {ID_TURN, 483}, {ID_CHAT_UP, 496}, {ID_CHAT_DOWN, 497}, {ID_CHAT_DELETE, 498}};

int32_t Size(const std::vector<ThumbEntry>& list) {
    return static_cast<int32_t>(list.size());
}

}  // namespace

// A hidden part never counts as hit, so callers can test parts that belong to other pages without
// first asking which page is open.
bool EditorPanelModel::PartUnder(int32_t part, int32_t x, int32_t y) const {
    return host.IsPartShown(part) && host.PartRect(part).Contains(x, y);
}

// The right edge is fixed and the left one follows the text, so the link grows to the left in a
// longer language. A text 60 wide gives 560 to 637.
Rect EditorPanelModel::AccountLinkRect() {
    const int32_t w1 = host.TextWidth(TEXT_ACCOUNT_LINK);
    return Rect{620 - w1, 71, 637, 91};
}

// This link sits left of the account link and moves with that link's width too. Widths of 60 and
// 80 give 450 to 547, which leaves 13 free before the account link at 560.
Rect EditorPanelModel::RegisterLinkRect() {
    const int32_t w1 = host.TextWidth(TEXT_ACCOUNT_LINK), w2 = host.TextWidth(TEXT_REGISTER_LINK);
    return Rect{590 - w1 - w2, 71, 607 - w1, 91};
}

// The range is tested before the list is read, because itemSel is -1 while nothing is selected. A
// colour of -1 marks an entry that takes no colour.
bool EditorPanelModel::ItemSelHasColour() const {
    return itemSel >= 0 && itemSel < static_cast<int32_t>(itemList.size()) &&
           itemList[static_cast<size_t>(itemSel)].colour != -1;
}

// --- Hover -------------------------------------------------------------------------------

bool EditorPanelModel::MouseMove(int32_t x, int32_t y) {
    // All marks are dropped first because the branches below return as soon as they find a cell.
    // Each sets only its own mark, so at most one is set afterwards.
    backdropHover1 = backdropHover2 = bodyColourHover = itemHover = colourHover = actionHover = chatHover =
        -1;
    hoverSince = host.FrameTime();
    tooltip.clear();
    if (PartUnder(ID_PUBLISH_SKYPE, x, y)) tooltip = Text(TEXT_PUBLISH_SKYPE_TOOLTIP);
    if (PartUnder(ID_PUBLISH_PLAYER, x, y)) tooltip = Text(TEXT_PUBLISH_PLAYER_TOOLTIP);

    if (page == 0) {
        const int32_t s1 = host.ScrollPosition(SCROLL_BACKDROPS1),
                      s2 = host.ScrollPosition(SCROLL_BACKDROPS2);
        // BackdropCellAt is given the scroll position but returns a cell counted from the top of
        // the view, so the rows scrolled past are added back. Cell 3 with s1 at 2 is list index 3
        // + 2 * BACKDROP_COLUMNS.
        if (int32_t c = BackdropCellAt(1, x, y, Size(backdropList1), s1); c >= 0) {
            backdropHover1 = c + BACKDROP_COLUMNS * s1;
            return false;
        }
        if (int32_t c = BackdropCellAt(2, x, y, Size(backdropList2), s2); c >= 0) {
            backdropHover2 = c + BACKDROP_COLUMNS * s2;
            return false;
        }
        if (int32_t c = PaletteCellAt(x, y, bodyPaletteWidth - 3, bodyPaletteHeight, BODY_COLOUR_CELLS);
            c >= 0) {
            bodyColourHover = c;
            return false;
        }
    } else if (page >= 1 && page <= 6) {
        const int32_t scroll = host.ScrollPosition(SCROLL_ITEMS);
        if (int32_t c = ItemCellAt(x, y, static_cast<int32_t>(itemList.size()), scroll); c >= 0) {
            itemHover = c + ITEM_COLUMNS * scroll;
            return false;
        }
        const Rect palette{PALETTE_X, PALETTE_Y, PALETTE_X + itemPaletteWidth - 3,
                           PALETTE_Y + itemPaletteHeight};
        if (palette.Contains(x, y)) {
            // With an entry that takes no colour the palette area still ends the search, but no
            // colour cell is marked.
            if (!ItemSelHasColour()) return false;
            if (int32_t c = PaletteCellAt(x, y, itemPaletteWidth - 3, itemPaletteHeight, ITEM_COLOUR_CELLS);
                c >= 0) {
                colourHover = c;
                return false;
            }
        }
    } else if (page == 7) {
        if (ActionRowsContain(x, y, host.ScrollPageSize(SCROLL_ACTIONS))) {
            const int32_t row = ActionRowAt(y, host.ScrollPosition(SCROLL_ACTIONS));
            // The area can reach below the last row when the list is short, so the row is checked
            // against the list as well.
            if (row >= 0 && row < static_cast<int32_t>(actionList.size())) {
                actionHover = row;
                return false;
            }
        }
        if (ChatRowsContain(x, y)) {
            const int32_t row = ChatRowAt(y, host.ScrollPosition(SCROLL_CHAT));
            if (row >= 0 && row < TheChatSequence().Size()) {
                chatHover = row;
                return false;
            }
        }
    } else if (page == 8) {
        const Rect registerLink{400, 476, 420 + host.TextWidth(TEXT_REGISTER_LINK), 494};
        const Rect resetLink{400, 497, 420 + host.TextWidth(TEXT_RESET_LINK), 515};
        if (PRIVACY_LINK.Contains(x, y) || registerLink.Contains(x, y) || resetLink.Contains(x, y))
            host.SetHandCursor();
    }

    if (AccountLinkRect().Contains(x, y) || RegisterLinkRect().Contains(x, y)) host.SetHandCursor();
    // The tab texts have consecutive ids in tab order, so tab 3 takes TEXT_TAB_TOOLTIP_FIRST + 3.
    // A later match in this function replaces an earlier tooltip.
    for (int32_t tab = 0; tab < 8; ++tab)
        if (PartUnder(ID_TAB_FIRST + tab, x, y))
            tooltip = Text(TEXT_TAB_TOOLTIP_FIRST + static_cast<uint32_t>(tab));
    if (PartUnder(ID_CHAT_ADD, x, y)) tooltip = Text(TEXT_ADD_TOOLTIP);
    if (PartUnder(ID_SEARCH, x, y)) tooltip = Text(TEXT_SEARCH_TOOLTIP);
    // The captions of the small picture buttons, which have no room for them.
    for (const auto& [id, caption] : PICTURE_CAPTIONS)
        if (PartUnder(id, x, y)) tooltip = Text(caption);
    // True means that the search got as far as the tooltips, whether or not one was found. False
    // means that a cell, a row or the palette ended it early.
    return true;
}

// --- Presses -----------------------------------------------------------------------------

void EditorPanelModel::ButtonPressed() {
    if (playing) StopPlayback();
}

// Returns true when something took the press. The two links at the top are tested before the
// page's own parts because they work on every page.
bool EditorPanelModel::MouseDown(int32_t x, int32_t y) {
    if (AccountLinkRect().Contains(x, y)) {
        host.OpenWebPage(PanelWebPage::ACCOUNT);
        return true;
    }
    if (RegisterLinkRect().Contains(x, y)) {
        host.OpenWebPage(PanelWebPage::REGISTRATION);
        return true;
    }
    // There may be no actor. The selections below are stored all the same, and only the calls on
    // the avatar are left out.
    G_Actor* actor = host.Actor();
    if (page == 0) {
        const int32_t s1 = host.ScrollPosition(SCROLL_BACKDROPS1),
                      s2 = host.ScrollPosition(SCROLL_BACKDROPS2);
        if (int32_t c = BackdropCellAt(1, x, y, Size(backdropList1), s1); c >= 0) {
            backdropSel1 = c + BACKDROP_COLUMNS * s1;
            if (actor)
                actor->SetBackdrop(BACKDROP_SLOT_A,
                                   backdropList1[static_cast<size_t>(backdropSel1)].backdropId);
            ReplayBase();
            // ArrowKey reads this to learn which of the page's lists was pressed last, and so
            // which selection the keys move.
            capturedScrollBar = SCROLL_BACKDROPS1;
            return true;
        }
        if (int32_t c = BackdropCellAt(2, x, y, Size(backdropList2), s2); c >= 0) {
            backdropSel2 = c + BACKDROP_COLUMNS * s2;
            if (actor)
                actor->SetBackdrop(BACKDROP_SLOT_B,
                                   backdropList2[static_cast<size_t>(backdropSel2)].backdropId);
            ReplayBase();
            capturedScrollBar = SCROLL_BACKDROPS2;
            return true;
        }
        // The palette does not scroll, so the cell number is itself the colour index.
        if (int32_t c = PaletteCellAt(x, y, bodyPaletteWidth, bodyPaletteHeight, BODY_COLOUR_CELLS); c >= 0) {
            bodyColour = c;
            if (actor) actor->SetColourIndex(c);
            ReplayBase();
            return true;
        }
    } else if (page >= 1 && page <= 6) {
        const int32_t scroll = host.ScrollPosition(SCROLL_ITEMS);
        if (int32_t c = ItemCellAt(x, y, static_cast<int32_t>(itemList.size()), scroll); c >= 0) {
            ChooseItem(c + ITEM_COLUMNS * scroll);
            return true;
        }
        const Rect palette{PALETTE_X, PALETTE_Y, PALETTE_X + itemPaletteWidth, PALETTE_Y + itemPaletteHeight};
        if (page <= 5 && palette.Contains(x, y)) {
            // The press counts as handled although nothing changes, so it goes no further.
            if (!ItemSelHasColour()) return true;
            if (int32_t c = PaletteCellAt(x, y, itemPaletteWidth, itemPaletteHeight, ITEM_COLOUR_CELLS);
                c >= 0) {
                ChooseItemColour(c);
                return true;
            }
        }
    } else if (page == 7) {
        if (ActionRowsContain(x, y, host.ScrollPageSize(SCROLL_ACTIONS))) {
            // The row is stored before it is checked. A press on blank space below the last row
            // puts the selection back to -1 and goes on to the chat test.
            actionSel = ActionRowAt(y, host.ScrollPosition(SCROLL_ACTIONS));
            if (actionSel >= 0 && actionSel < static_cast<int32_t>(actionList.size())) {
                Say(u"", 0);
                PlayLooped(ActionKeyOfRow(actionSel));
                capturedScrollBar = SCROLL_ACTIONS;
                return true;
            }
            actionSel = -1;
        }
        if (ChatRowsContain(x, y)) {
            chatRow = ChatRowAt(y, host.ScrollPosition(SCROLL_CHAT));
            if (chatRow >= 0 && chatRow < TheChatSequence().Size()) {
                PlayEntry(chatRow);
                capturedScrollBar = SCROLL_CHAT;
                return true;
            }
            chatRow = -1;
        }
    } else if (page == 8) {
        if (PRIVACY_LINK.Contains(x, y)) {
            host.ShowMessage(TEXT_PRIVACY_HELP, TEXT_PRIVACY_HELP_MORE, TEXT_PRIVACY_TITLE);
            return true;
        }
        if (Rect{420, 476, 420 + host.TextWidth(TEXT_REGISTER_LINK), 494}.Contains(x, y)) {
            host.OpenWebPage(PanelWebPage::REGISTRATION);
            return true;
        }
        if (Rect{420, 497, 420 + host.TextWidth(TEXT_RESET_LINK), 515}.Contains(x, y)) {
            host.OpenWebPage(PanelWebPage::PASSWORD_RESET);
            return true;
        }
    }
    return false;
}

// The entry becomes its category's choice and the avatar wears the choices. A set takes the
// places of the jacket, the trousers or skirt and the shoes, so their choices go; anything
// chosen for one of those places takes the set off again.
void EditorPanelModel::ChooseItem(int32_t index) {
    // The index must lie within itemList, as it is used unchecked. MouseDown gets it from
    // ItemCellAt, which is told the list's size.
    itemSel = index;
    const ItemEntry& entry = itemList[static_cast<size_t>(index)];
    // The choice outlives the list, whose textures are released at each refill, so the copy must
    // not hold one.
    chosen[category] = entry.CopyWithoutTexture();
    // FillItemList uses this index to mark the entry again when the category is next opened.
    categorySel[category] = index;
    const bool setPlace = category > BUNDLE_CATEGORY && category < ACCESSORY_CATEGORY;
    // WornSet looks at the bundle category's choice, so that choice must already be stored above.
    // An entry there that is not a set leaves the other places alone.
    if (category == BUNDLE_CATEGORY && WornSet()) {
        for (int32_t c = BUNDLE_CATEGORY + 1; c < ACCESSORY_CATEGORY; ++c) {
            chosen[c].Clear();
            categorySel[c] = -1;
        }
    } else if (setPlace && WornSet()) {
        chosen[BUNDLE_CATEGORY].Clear();
        categorySel[BUNDLE_CATEGORY] = -1;
    }
    // This comes after the clearing above because it dresses the avatar from the choices and
    // settles simpleMode from them.
    WearChoices();
    ReplayBase();
    // The preview is drawn from the actor, so the accessory has to be on it first.
    if (category == ACCESSORY_CATEGORY) RefreshPreview();
    colourSel = entry.colour;
}

// A set worn in slot 6 skips pages 3 to 5: their tabs go and those of pages 6 and 7
// move left; anything else puts them back (a hidden tab shows again on its next visit).
void EditorPanelModel::ApplyBundleRule(bool bundle) {
    // The tab places below are worked out from simpleMode, so it is set first. NextPage and
    // ShowTabs read it later.
    simpleMode = bundle;
    if (bundle)
        for (int32_t id : {404, 405, 406}) host.ShowPart(id, false);
    host.MovePart(ID_TAB_FIRST + 6, TabRect(6, simpleMode));
    host.MovePart(ID_TAB_FIRST + 7, TabRect(7, simpleMode));
}

void EditorPanelModel::ChooseItemColour(int32_t cell) {
    // The palette mark moves in any case, but only a choice that already has a colour is
    // recoloured and worn again. The change goes to the copy in chosen, not to the list entry,
    // which keeps its own colour.
    colourSel = cell;
    ItemEntry& worn = chosen[category];
    if (worn.colour != -1) {
        worn.colour = cell;
        WearChoices();
    }
    ReplayBase();
}

// --- Arrow keys --------------------------------------------------------------------------

void EditorPanelModel::KeepVisible(int32_t bar, int32_t row, int32_t visibleRows, int32_t backWhenBelow) {
    // The row counts lines of the list, not cells, so the grids divide their selection by the
    // column count before calling this.
    host.SetScrollPosition(bar, ScrollToShow(row, host.ScrollPosition(bar), visibleRows, backWhenBelow));
}

void EditorPanelModel::ArrowKey(uint32_t key) {
    // Turns the key into a signed step through the list. The vertical step is the number of
    // entries in a row, and any other key gives 0.
    auto step = [key](int32_t vertical) {
        switch (key) {
            case KEY_UP:
                return -vertical;
            case KEY_DOWN:
                return vertical;
            case KEY_LEFT:
                return -1;
            case KEY_RIGHT:
                return 1;
            default:
                return 0;
        }
    };
    // A step past either end is refused, not shortened: with 10 entries in rows of 5, Down from 7
    // would be 12, so the selection stays at 7. Right from 4 goes to 5, the start of the next row.
    auto move = [](int32_t& sel, int32_t delta, int32_t size) {
        if (sel + delta >= 0 && sel + delta < size) sel += delta;
    };
    if (page == 0) {
        const bool first = capturedScrollBar == SCROLL_BACKDROPS1,
                   second = capturedScrollBar == SCROLL_BACKDROPS2;
        // The page has two grids, so the keys do nothing until a press has captured one of them.
        if (!first && !second) return;
        int32_t& sel = first ? backdropSel1 : backdropSel2;
        if (sel == -1) return;
        move(sel, step(BACKDROP_COLUMNS), Size(first ? backdropList1 : backdropList2));
        KeepVisible(capturedScrollBar, sel / BACKDROP_COLUMNS, BACKDROP_VISIBLE_ROWS, 1);
    } else if (page >= 1 && page <= 6) {
        if (itemSel < 0 || itemSel >= static_cast<int32_t>(itemList.size())) return;
        // The keys only move the mark and the palette's colour. The avatar goes on wearing its
        // earlier choice, as ChooseItem is not called here.
        move(itemSel, step(ITEM_COLUMNS), static_cast<int32_t>(itemList.size()));
        colourSel = itemList[static_cast<size_t>(itemSel)].colour;
        KeepVisible(SCROLL_ITEMS, itemSel / ITEM_COLUMNS, ITEM_VISIBLE_ROWS, 1);
    } else if (page == 7 && capturedScrollBar == SCROLL_ACTIONS) {
        // Left and Right leave here, before the replay below, so they do not restart the action.
        // Up on the first row keeps the selection but does play it again.
        if (actionSel == -1 || (key != KEY_UP && key != KEY_DOWN)) return;
        move(actionSel, step(1), static_cast<int32_t>(actionList.size()));
        const int32_t pageSize = host.ScrollPageSize(SCROLL_ACTIONS);
        KeepVisible(SCROLL_ACTIONS, actionSel, pageSize, pageSize - 1);
        Say(u"", 0);
        PlayLooped(ActionKeyOfRow(actionSel));
    }
}
