// The count dialog: two buttons, the framed number and the answer.
#include "editor/dialogs/CountDialog.h"

#include <string>

#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/text/FreeTypeFont.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/Label.h"

namespace {
// Asks the user to accept or refuse a number. OpenCountDialog creates the widget and then stores
// the number, which Draw turns into text on each call. A press on either button is logged and sent
// to the main window as a first-button or second-button message, and the base class gets the
// command afterwards.
constexpr uint32_t TEXT_COUNT_TITLE = 406;
constexpr uint32_t TEXT_QUESTION = 407;
constexpr int32_t NUMBER_FRAME_FIRST_IMAGE = 4002001;
constexpr int32_t NUMBER_RIGHT = 185;
}  // namespace

CountDialog* OpenCountDialog(int32_t count) {
    // Callers must be ready for null, which is the answer when there is no application to hold the
    // dialog.
    if (!g_application) return nullptr;
    const Rect area = CentredInClient(COUNT_DIALOG_WIDTH, COUNT_DIALOG_HEIGHT);
    auto* dialog = new CountDialog();
    g_application->AddWidget(g_application->frameWidget, L"", &area, true, dialog);
    // OnCreate does not use the count: it makes the number box with an empty caption, and Draw
    // paints the number over it.
    dialog->count = count;
    DiagnosticsLog::Write("count", {{"count", count}});
    return dialog;
}

void CountDialog::OnCreate() {
    Widget::OnCreate();
    SetInnerRect(9, 28, 245, 137);
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    // At a width of 254 OK spans 64 to 117 and Cancel 137 to 190, which leaves 10 pixels on each
    // side of the middle.
    okButton = AddButton(2, UiText(TEXT_OK), Rect{w / 2 - 63, h - 30, w / 2 - 10, h - 10}, BUTTON_IMAGE_FRAMES);
    cancelButton = AddButton(3, UiText(TEXT_CANCEL), Rect{w / 2 + 10, h - 30, w / 2 + 63, h - 10}, BUTTON_IMAGE_FRAMES);
    numberBox = AddLabel(1, L"", Rect{130, 30, 190, 53});
    int32_t numbers[FRAME_IMAGE_COUNT];
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = NUMBER_FRAME_FIRST_IMAGE + k;
    numberBox->SetFrameImages(numbers);
}

void CountDialog::Draw() {
    Widget::Draw();
    if (!text) return;
    DrawTextCentred(*text, UiText(TEXT_COUNT_TITLE), rect.left + COUNT_DIALOG_WIDTH / 2, rect.top + 15, TEXT_WHITE);
    DrawTextAt(*text, UiText(TEXT_QUESTION), rect.left + 21, rect.top + 45, TEXT_BLACK);
    FreeTypeFont* font = text->GetFreeTypeFont();
    // The spacing is set on the font, not on this one string, so it goes back to 0 below;
    // otherwise later texts in the same font would be spread too.
    if (font) font->SetLetterSpacing(1);
    const std::wstring number = std::to_wstring(count);
    text->SetText(number);
    // Right-aligned: a number 24 pixels wide starts at 161 and ends at 185, and a longer one grows
    // to the left.
    text->Draw(rect.left + NUMBER_RIGHT - text->GetWidth(), rect.top + 47, Colour::FromArgb(TEXT_BLACK));
    if (font) font->SetLetterSpacing(0);
}

void CountDialog::OnCommand(int32_t code, int32_t childId, Control* child) {
    if ((childId == 2 || childId == 3) && g_application) {
        DiagnosticsLog::Write("answer", {{"count", count}, {"button", childId}});
        // SendMessageW returns only when the window has handled the answer, so that is done before
        // the base class sees the command.
        SendMessageW(g_application->GetWindow(), childId == 2 ? MSG_DIALOG_FIRST_BUTTON : MSG_DIALOG_SECOND_BUTTON, 0, 0);
    }
    Widget::OnCommand(code, childId, child);
}
