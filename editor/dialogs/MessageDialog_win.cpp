// The message dialog: buttons by mode, the framed text box, the title and lines, the answer.
#include "editor/dialogs/MessageDialog.h"

#include <vector>

#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/DialogLayout.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/Label.h"

namespace {

// Both Show functions log the question and go through OpenDialog, which adds a modal MessageDialog
// and then gives it its title and text. The mode decides which buttons exist and whether a click
// is reported. An answer is sent to the main window while the dialog is still open, and the base
// handler runs after it. The owner and value pair goes out with the answer and is also how an open
// dialog is found again.
constexpr int32_t THIRD_BUTTON_FIRST_IMAGE = 1006001;
constexpr int32_t TEXT_BOX_FIRST_IMAGE = 4001001;

// The area is relative to the dialog. An empty entry in the table below marks a button the mode
// does not have.
struct ButtonPlace {
    uint32_t caption;
    Rect area;
};

void OpenDialog(const std::wstring& text, const std::wstring& title, int32_t mode, Widget* owner, int32_t value,
                uint32_t textId) {
    // Without an application no dialog appears, so the asker gets no answer either.
    if (!g_application) return;
    const Rect area = CentredInClient(MESSAGE_DIALOG_WIDTH, MESSAGE_DIALOG_HEIGHT);
    auto* dialog = new MessageDialog(mode, owner, value);
    dialog->textId = textId;
    g_application->AddWidget(g_application->frameWidget, L"", &area, true, dialog);
    dialog->SetTitle(title);
    dialog->SetText(text);
}

}  // namespace

// The mode later indexes the four-row button table, so -1 or 7 has to become MESSAGE_OK here to
// keep that lookup in range.
MessageDialog::MessageDialog(int32_t mode, Widget* owner, int32_t value)
    : mode(mode >= MESSAGE_OK && mode <= MESSAGE_YES_NO_CANCEL ? mode : MESSAGE_OK), owner(owner), value(value) {}

void MessageDialog::OnCreate() {
    Widget::OnCreate();
    SetInnerRect(9, 28, 245, 137);
    // Rows are picked by the mode's number, so their order must follow the mode constants. Within
    // a row the places belong to button ids 2, 3 and 4 from left to right.
    const ButtonPlace places[4][3] = {
        {{TEXT_OK, {105, 147, 158, 167}}, {}, {}},
        {{TEXT_OK, {69, 147, 122, 167}}, {TEXT_CANCEL, {150, 147, 203, 167}}, {}},
        {{TEXT_YES, {69, 147, 122, 167}}, {TEXT_NO, {150, 147, 203, 167}}, {}},
        {{TEXT_YES, {47, 147, 87, 167}}, {TEXT_NO, {107, 147, 147, 167}}, {TEXT_CANCEL, {167, 147, 207, 167}}},
    };
    const ButtonPlace* row = places[mode];
    firstButton = AddButton(2, UiText(row[0].caption), row[0].area, BUTTON_IMAGE_FRAMES);
    // In the modes that lack them, secondButton and thirdButton stay null.
    if (mode != MESSAGE_OK) secondButton = AddButton(3, UiText(row[1].caption), row[1].area, BUTTON_IMAGE_FRAMES);
    if (mode == MESSAGE_YES_NO_CANCEL) {
        thirdButton = AddButton(4, UiText(row[2].caption), row[2].area, BUTTON_IMAGE_FRAMES);
        thirdButton->imageMode = BUTTON_IMAGE_FRAMES;
        // The third button gets two runs of frame images, numbered consecutively: 1006001, 1006002
        // and so on.
        int32_t numbers[2 * FRAME_IMAGE_COUNT];
        for (int k = 0; k < 2 * FRAME_IMAGE_COUNT; ++k) numbers[k] = THIRD_BUTTON_FIRST_IMAGE + k;
        thirdButton->SetImages(2 * FRAME_IMAGE_COUNT, numbers);
        thirdButton->SetTextColour(Colour::FromArgb(TEXT_BLACK));
    }
    textBox = AddLabel(1, L"", Rect{9, 27, 246, 137});
    int32_t frameNumbers[FRAME_IMAGE_COUNT];
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) frameNumbers[k] = TEXT_BOX_FIRST_IMAGE + k;
    textBox->SetFrameImages(frameNumbers);
}

void MessageDialog::SetTitle(const std::wstring& newTitle) {
    title = newTitle;
    if (text) text->SetText(title);
}

// All five lines are written on each call, so a shorter message leaves nothing of the previous
// one: "A", a line feed and "B" fill two lines and empty three. The loop runs over the size of
// lines, which must not exceed MESSAGE_LINE_COUNT.
void MessageDialog::SetText(const std::wstring& message) {
    const auto split = SplitMessageLines(ToU16String(message));
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = ToWString(split[i]);
}

void MessageDialog::Draw() {
    Widget::Draw();
    if (!text) return;
    DrawTextCentred(*text, title, rect.left + MESSAGE_DIALOG_WIDTH / 2, rect.top + 15, TEXT_WHITE);
    // The lines start at 50, 67, 84, 101 and 118, inside the text box that ends at 137; a sixth at
    // 135 would run into its lower edge.
    for (size_t i = 0; i < lines.size(); ++i)
        DrawTextAt(*text, lines[i], rect.left + 35, rect.top + 50 + 17 * static_cast<int32_t>(i), TEXT_BLACK);
}

void MessageDialog::OnCommand(int32_t code, int32_t childId, Control* child) {
    if (childId >= 2 && childId <= 4)
        DiagnosticsLog::Write("answer", {{"text", textId}, {"button", childId}});
    // A plain OK dialog reports nothing. In the other modes id 2 sends the first answer and id 3
    // the second, so Cancel counts as the second answer in an OK/Cancel dialog. In a Yes/No/Cancel
    // dialog Cancel has id 4 and is only logged, so the asker hears nothing.
    if (mode != MESSAGE_OK && (childId == 2 || childId == 3) && g_application) {
        const UINT answer = childId == 2 ? MSG_DIALOG_FIRST_BUTTON : MSG_DIALOG_SECOND_BUTTON;
        // Still listed while the answer is handled; it closes afterwards.
        SendMessageW(g_application->GetWindow(), answer, reinterpret_cast<WPARAM>(owner), static_cast<LPARAM>(value));
    }
    // Reached after the synchronous send, so whoever handles the answer must not delete this
    // dialog.
    Widget::OnCommand(code, childId, child);
}

void MessageDialog::DragTo(int32_t x, int32_t y) { DialogDragTo(*this, x, y); }

namespace {

// The open message dialogs, front-most first; a snapshot, so a caller may close them.
std::vector<MessageDialog*> OpenMessageDialogs() {
    std::vector<MessageDialog*> open;
    if (!g_application) return open;
    // Walking the list from its end puts the front-most dialog first, so FindMessageDialog returns
    // the front one when two share owner and value.
    for (auto it = g_application->widgets.rbegin(); it != g_application->widgets.rend(); ++it)
        if (auto* dialog = dynamic_cast<MessageDialog*>(*it)) open.push_back(dialog);
    return open;
}

}  // namespace

MessageDialog* FindMessageDialog(const Widget* owner, int32_t value) {
    for (MessageDialog* dialog : OpenMessageDialogs())
        if (dialog->owner == owner && dialog->value == value) return dialog;
    return nullptr;
}

void CloseMessageDialogsOf(const Widget* owner) {
    // Dialogs opened without an owner, such as the login panel's, hold null here; without this
    // test a null argument would close all of them.
    if (!owner) return;
    // The pointers were collected beforehand, so closing one dialog must not delete another that
    // is still to be visited.
    for (MessageDialog* dialog : OpenMessageDialogs())
        if (dialog->owner == owner) dialog->Close();
}

// The text id goes into the dialog as well, so the later "answer" entry in the log can be matched
// to this question.
void ShowMessageDialog(uint32_t textId, uint32_t titleId, int32_t mode, Widget* owner, int32_t value) {
    DiagnosticsLog::Dialog(static_cast<int>(textId), static_cast<int>(titleId), mode);
    OpenDialog(UiText(textId), UiText(titleId), mode, owner, value, textId);
}

void ShowMessageDialogText(const std::wstring& text, const std::wstring& title, int32_t mode, Widget* owner,
                           int32_t value) {
    DiagnosticsLog::Dialog(0, 0, mode);
    OpenDialog(text, title, mode, owner, value, 0);
}
