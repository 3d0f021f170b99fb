// The help panel: the picture, the help lines and the on-line help link.
#include "editor/dialogs/HelpPanel.h"

#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/DialogLayout.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/EditorTexts.h"
#include "editor/shell/ShellActions.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/skin/SkinStore.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/Label.h"

namespace {
// Shows the help picture and text with a link to the on-line page. OnCreate builds the controls
// and loads the picture once, while Draw fetches the strings anew and cuts them with
// SplitHelpLines. LinkPlace gives the area that OnMessage tests for a press and OnMouseMove for
// the pointing hand.
constexpr uint32_t TEXT_HELP = 525;
constexpr uint32_t TEXT_HELP_LINK = 528;
constexpr uint32_t PICTURE_IMAGE = 16001130;
constexpr int32_t TEXT_X = 223;
}  // namespace

Rect HelpPanelRect() {
    const int32_t cx = g_application ? g_application->GetWidth() / 2 : 0;
    const int32_t cy = g_application ? g_application->GetHeight() / 2 : 0;
    // The panel reaches 196 above and 236 below the client's centre, so it is 432 high and its
    // middle lies 20 pixels lower. Without an application the centre is (0, 0).
    return Rect{cx - 211, cy - 196, cx + 211, cy + 236};
}

void HelpPanel::OnCreate() {
    Widget::OnCreate();
    DiagnosticsLog::Write("panel", {{"name", "help"}});
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    SetInnerRect(9, 28, w - 9, h - 40);
    okButton = AddButton(2, UiText(TEXT_OK), Rect{w / 2 - 26, h - 30, w / 2 + 26, h - 10}, BUTTON_IMAGE_FRAMES);
    textBox = AddLabel(1, L"", Rect{9, 27, w - 8, h - 40});
    int32_t numbers[FRAME_IMAGE_COUNT];
    // The frame's images are numbered consecutively, one for each cell.
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = 4001001 + k;
    textBox->SetFrameImages(numbers);
    // The picture gets its rectangle only when it loads; otherwise Draw goes by the missing
    // texture and leaves it out.
    if (g_skinStore.GetImage(PICTURE_IMAGE, picture, true)) picture.rect = Rect{0, 0, picture.width, picture.height};
}

LinkGeometry HelpPanel::LinkPlace() const {
    const int32_t width = text ? TextWidth(*text, UiText(TEXT_HELP_LINK)) : 0;
    // This position must stay the same as the one Draw passes to DrawLink, or the click area would
    // part from the visible link.
    return LinkAt(LinkStyle::HELP, rect.left + TEXT_X, rect.top + 160, width);
}

void HelpPanel::Draw() {
    Widget::Draw();
    if (picture.texture) {
        RenderSetColour(Colour::FromArgb(TEXT_WHITE));
        DrawImageRecord(picture, rect.left + 30, rect.top + 42);
    }
    if (!text) return;
    DrawTextCentred(*text, UiText(TEXT_TITLE), rect.left + rect.Width() / 2, rect.top + 15, TEXT_WHITE);
    const auto lines = SplitHelpLines(Shell().Strings().GetString(TEXT_HELP));
    for (size_t i = 0; i < lines.size(); ++i)
        DrawTextAt(*text, ToWString(lines[i]), rect.left + TEXT_X, rect.top + 70 + 20 * static_cast<int32_t>(i),
                   TEXT_BLACK);
    DrawLink(*text, UiText(TEXT_HELP_LINK), rect.left + TEXT_X, rect.top + 160, LinkStyle::HELP);
}

bool HelpPanel::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    // The button test comes first, so the link is measured only for a left press and not for each
    // message.
    if (message == WM_LBUTTONDOWN &&
        LinkPlace().click.Contains(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF))) {
        OpenWebPage(WebPages::HelpView(Shell().Endpoints().webBase));
        // A press on the link ends here and does not reach the base class.
        return true;
    }
    return Widget::OnMessage(message, wParam, lParam);
}

void HelpPanel::OnMouseMove(int32_t x, int32_t y) {
    if (LinkPlace().click.Contains(x, y)) ShowPointingHand();
    Widget::OnMouseMove(x, y);
}
