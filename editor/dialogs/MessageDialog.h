// MessageDialog: the editor's one message box - a modal 254 x 176 panel centred in the
// window with a title, up to five lines and one to three buttons. The answer goes to the
// main window as 1025 (first button) or 1026 (second), with the asker's owner and value,
// before the dialog closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/shell/EditorMessages.h"
#include "framework/ui/Widget.h"

class Button;
class Label;

constexpr int32_t MESSAGE_DIALOG_WIDTH = 254;
constexpr int32_t MESSAGE_DIALOG_HEIGHT = 176;

class MessageDialog : public Widget {
public:
    // A mode outside 0..3 becomes 0.
    MessageDialog(int32_t mode, Widget* owner, int32_t value);

    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void DragTo(int32_t x, int32_t y) override;
    void OnCreate() override;
    void Draw() override;

    void SetTitle(const std::wstring& newTitle);
    void SetText(const std::wstring& message);

    Button* firstButton = nullptr;
    Button* secondButton = nullptr;
    Button* thirdButton = nullptr;
    Label* textBox = nullptr;
    int32_t mode;
    std::array<std::wstring, 5> lines;
    std::wstring title;
    Widget* owner;
    int32_t value;
    uint32_t textId = 0;  // for the diagnostics log's line of the answer
};

// The open message dialog that answers for owner and value, if there is one.
MessageDialog* FindMessageDialog(const Widget* owner, int32_t value);
// Closes, without an answer, every open message dialog that answers for owner: a panel that
// goes takes its questions with it, so that no answer names a panel that is gone.
void CloseMessageDialogsOf(const Widget* owner);

// Opens the dialog with the texts of the string table, in front and modal; the diagnostics
// log hears of it.
void ShowMessageDialog(uint32_t textId, uint32_t titleId, int32_t mode, Widget* owner, int32_t value);
// The same with texts of the caller's own (the log names ids 0).
void ShowMessageDialogText(const std::wstring& text, const std::wstring& title, int32_t mode, Widget* owner,
                           int32_t value);
