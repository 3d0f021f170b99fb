// Atlas pages of glyph cells and the reuse of the cells given back.
#include "framework/text/GlyphAtlas.h"

// Hands out glyph cells from the free list first, then from the newest page, asking the maker for
// another page only when both are exhausted. Given-back cells bypass the page's counter, so older
// pages never need searching.
bool GlyphAtlas::Take(GlyphCell* cell) {
    if (!freeCells.empty()) {
        *cell = freeCells.back();
        freeCells.pop_back();
        return true;
    }
    Page* page = pages.empty() || pages.back().used == CELLS_PER_PAGE ? nullptr : &pages.back();
    if (!page) {
        const uint32_t texture = maker ? maker->MakeAtlasPage(PAGE_SIDE) : 0;
        if (texture == 0) return false;
        pages.push_back(Page{texture, 0});
        page = &pages.back();
    }
    const int32_t index = page->used++;
    cell->page = page->texture;
    // Index 35 gives x = 3 * 16 = 48 and y = 2 * 16 = 32.
    cell->x = static_cast<int16_t>(index % CELLS_PER_ROW * CELL);
    cell->y = static_cast<int16_t>(index / CELLS_PER_ROW * CELL);
    return true;
}

void GlyphAtlas::Give(const GlyphCell& cell) {
    if (cell.page != 0) freeCells.push_back(cell);
}

void GlyphAtlas::Clear() {
    for (const Page& page : pages) {
        if (maker) maker->DeleteAtlasPage(page.texture);
    }
    pages.clear();
    freeCells.clear();
}
