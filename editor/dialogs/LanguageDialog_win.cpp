// The language dialog: the list of languages and the change of language on OK.
#include "editor/dialogs/LanguageDialog.h"

#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/TitleFrame.h"
#include "editor/options/Options.h"
#include "editor/options/OptionsStore.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/text/Text.h"
#include "framework/ui/controls/ComboBox.h"

namespace {
// Lets the user pick the interface language from a list. OnCreate fills the list in language order
// and selects the current one, so the selected index can be stored as the language without
// translation. OnCommand applies the choice on OK only; the base class then gets the command in
// either case.
constexpr uint32_t TEXT_CHOOSE = 402;
// The list's items in language order; the item index is the language index.
const uint32_t LANGUAGE_NAMES[5] = {476, 477, 478, 479, 481};
}  // namespace

void LanguageDialog::OnCreate() {
    id = LANGUAGE_DIALOG_ID;
    Widget::OnCreate();
    SetInnerRect(9, 28, 245, 137);
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    okButton = AddButton(2, UiText(TEXT_OK), Rect{w / 2 - 27, h - 30, w / 2 + 27, h - 10}, BUTTON_IMAGE_FRAMES);
    languages = AddComboBox(101, Rect{80, 60, 200, 76});
    for (uint32_t name : LANGUAGE_NAMES) languages->AddItem(UiText(name).c_str(), 0);
    languages->SetSelection(g_options.language);
}

void LanguageDialog::Draw() {
    Widget::Draw();
    if (text) DrawTextAt(*text, UiText(TEXT_CHOOSE), rect.left + 81, rect.top + 45, TEXT_BLACK);
}

void LanguageDialog::OnCommand(int32_t code, int32_t childId, Control* child) {
    // With nothing selected the index is negative, and the language stays as it is.
    if (childId == 2 && languages && languages->selected >= 0) {
        g_options.language = languages->selected;
        EditorShell& shell = Shell();
        // SaveOptions is handed only the folder, so the new language must already be in g_options.
        // The strings and fonts are then switched in the running editor, without a restart.
        SaveOptions(shell.ProgramDir());
        shell.Strings().SetLanguage(g_options.language);
        shell.ReloadFonts();
        DiagnosticsLog::Write("language", {{"index", g_options.language}});
    }
    Widget::OnCommand(code, childId, child);
}

void LanguageDialog::DragTo(int32_t x, int32_t y) { DialogDragTo(*this, x, y); }
