// PanelHost: everything the editor panel's logic reaches outside itself - its child
// controls and scroll bars, the current avatar, the string table, the message dialogs, web
// pages and the publishing flows. The window panel implements it over its controls; tests
// implement it with plain fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/panels/PanelIds.h"
#include "framework/render/Rect.h"

class G_Actor;
class StringTable;

class PanelHost {
public:
    virtual ~PanelHost() = default;

    // --- Child controls, by control id or PanelArea.
    virtual void ShowPart(int32_t part, bool shown) = 0;
    virtual bool IsPartShown(int32_t part) const = 0;
    virtual Rect PartRect(int32_t part) const = 0;
    virtual void MovePart(int32_t part, const Rect& rect) = 0;
    virtual bool IsChecked(int32_t id) const = 0;
    // The text of an edit box, or the caption of a control.
    virtual std::u16string PartText(int32_t id) const = 0;
    virtual void SetPartText(int32_t id, const std::u16string& text) = 0;
    // Refills a combo box; with keepSelection the selected row stays (when it still exists).
    virtual void FillComboBox(int32_t id, const std::vector<std::u16string>& items, bool keepSelection) = 0;
    virtual void FocusPart(int32_t id) = 0;

    // --- Scroll bars (PanelScrollBar), with the toolkit's clamping.
    virtual int32_t ScrollPosition(int32_t bar) const = 0;
    virtual int32_t ScrollPageSize(int32_t bar) const = 0;
    virtual void SetScrollPosition(int32_t bar, int32_t position) = 0;
    virtual void SetScrollRange(int32_t bar, int32_t min, int32_t max) = 0;
    virtual void SetScrollPageSize(int32_t bar, int32_t pageSize) = 0;

    // --- The rest of the editor.
    // The current avatar; null when there is none.
    virtual G_Actor* Actor() = 0;
    virtual StringTable& Strings() = 0;
    // The width of a text of the string table in the panel's caption font.
    virtual int32_t TextWidth(uint32_t textId) = 0;
    // The application's frame time in milliseconds.
    virtual uint32_t FrameTime() const = 0;
    // A message dialog with OK and no owner: the first text, the second after it when not
    // 0, and the title.
    virtual void ShowMessage(uint32_t textId, uint32_t secondTextId, uint32_t titleId) = 0;
    virtual void OpenWebPage(PanelWebPage page) = 0;
    virtual void SetHandCursor() = 0;
    // Told each time a page is opened (for the diagnostics log).
    virtual void PageShown(int32_t page) = 0;

    // --- The publishing flows.
    // The next button of page 8.
    virtual void PublishFromForm() = 0;
    // The publish buttons of page 6: target 2 Skype picture, 1 player.
    virtual void PublishShortcut(uint8_t target) = 0;
    // The remember box (612) changed.
    virtual void SaveLogin() = 0;
    // Replaces the current avatar with a new one, built as at start-up and standing.
    virtual void StartNewActor() = 0;
};
