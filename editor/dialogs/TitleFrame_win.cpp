// The title frame: frame images, window and tool buttons, the logo and captions, moving the
// window, and what each button does.
#include "editor/dialogs/TitleFrame.h"

#include "editor/dialogs/AboutPanel.h"
#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/DialogLayout.h"
#include "editor/dialogs/LanguageDialog.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/ShellActions.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/skin/SkinStore.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/controls/Button.h"

namespace {

// Lays out the window's frame, its buttons and the logo, and turns button clicks into shell
// actions or panels. A mouse press goes to the base widget first; only one that nothing took, and
// that lies in a drag strip, starts a window move. The tool button table drives both creation and
// caption drawing, while OnCommand tells the buttons apart by id. The language and about panels
// are opened through one helper that looks for an open one before making another.
constexpr int32_t TRAY_BUTTON_ID = 101;
constexpr int32_t CLOSE_BUTTON_ID = 4;
constexpr int32_t NEW_AVATAR_BUTTON_ID = 201;
constexpr int32_t SEARCH_BUTTON_ID = 203;
constexpr int32_t LANGUAGE_BUTTON_ID = 204;
constexpr int32_t ABOUT_BUTTON_ID = 205;
constexpr uint32_t LOGO_IMAGE = 16001109;
constexpr int32_t CLEAR_IMAGE = 2001001;

// The area and captionX are relative to the frame. captionX is the middle of the caption: 36 for
// the first button, which spans 21 to 53.
struct ToolButton {
    int32_t id;
    Rect area;
    int32_t normal;
    int32_t pressed;
    uint32_t caption;  // drawn under the button
    int32_t captionX;
};

// A row's position is also its index in toolButtons. A new row needs its own case in OnCommand,
// and both the array size and the loop in OnCreate have to grow with it.
const ToolButton TOOL_BUTTONS[4] = {
    {NEW_AVATAR_BUTTON_ID, {21, 21, 53, 53}, 16001041, 16001040, 417, 36},
    {SEARCH_BUTTON_ID, {71, 21, 103, 53}, 16001053, 16001052, 418, 87},
    {LANGUAGE_BUTTON_ID, {126, 21, 158, 53}, 16001047, 16001046, 419, 141},
    {ABOUT_BUTTON_ID, {182, 21, 214, 53}, 16001002, 16001001, 420, 197},
};

Button* AddPictureButton(Widget& owner, int32_t id, Rect area, int32_t normal, int32_t pressed) {
    Button* button = owner.AddButton(id, L"", area, BUTTON_IMAGE_PICTURES);
    // The order is fixed: the normal picture first, the pressed one second.
    const int32_t pictures[2] = {normal, pressed};
    button->SetImages(2, pictures);
    return button;
}

// Brings the panel with the id to the front, or adds a new one made by `make`.
template <typename Make>
void OpenSingle(int32_t id, int32_t width, int32_t height, Make make) {
    // With a panel already open, `make` is not called, so no second one is created. The id is used
    // only for this search and is not passed to AddWidget; the new panel has to take the same id
    // itself, or the next click would not find it.
    if (Widget* open = g_application->FindWidget(id)) {
        g_application->BringToFront(open);
        return;
    }
    const Rect area = CentredInClient(width, height);
    Widget* panel = g_application->AddWidget(g_application->frameWidget, L"", &area, true, make());
    g_application->BringToFront(panel);
}

}  // namespace

void TitleFrame::OnCreate() {
    // Only the first three places carry a visible part of the frame; the other six share
    // CLEAR_IMAGE.
    const int32_t frameNumbers[FRAME_IMAGE_COUNT] = {16001103,    16001104,    16001105,    CLEAR_IMAGE, CLEAR_IMAGE,
                                                     CLEAR_IMAGE, CLEAR_IMAGE, CLEAR_IMAGE, CLEAR_IMAGE};
    SetFrameImages(frameNumbers);
    SetInnerRect(0, 0, rect.Width(), rect.Height());
    // The window buttons are placed from the right edge: with a width of 800 the tray button spans
    // 760 to 776 and the close button 779 to 795.
    const int32_t w = g_application ? g_application->GetWidth() : rect.Width();
    trayButton = AddPictureButton(*this, TRAY_BUTTON_ID, Rect{w - 40, 5, w - 24, 21}, 500007006, 500007005);
    closeButton = AddButton(CLOSE_BUTTON_ID, L"", Rect{w - 21, 5, w - 5, 21}, BUTTON_IMAGE_FRAMES);
    for (int i = 0; i < 4; ++i) {
        const ToolButton& tool = TOOL_BUTTONS[i];
        toolButtons[i] = AddPictureButton(*this, tool.id, tool.area, tool.normal, tool.pressed);
    }
    // The rectangle starts at 0, 0 because Draw adds the position to it on each call. If the image
    // cannot be had, the rectangle is not set here.
    if (g_skinStore.GetImage(LOGO_IMAGE, logo, true)) logo.rect = Rect{0, 0, logo.width, logo.height};
}

bool TitleFrame::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    // The buttons lie inside the top 70 pixels, so the base has to get the press first; otherwise
    // a click on one of them would drag the window.
    if (Widget::OnMessage(message, wParam, lParam)) return true;
    if (message != WM_LBUTTONDOWN || !g_application) return false;
    // The signed 16-bit cast keeps coordinates left of or above the client area negative.
    const int32_t x = static_cast<int16_t>(lParam & 0xFFFF);
    const int32_t y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    if (!InDragStrip(g_application->GetWidth(), g_application->GetHeight(), x, y)) return false;
    // Windows moves the window itself once it is told that the caption was pressed. The mouse
    // capture must be released before that, or the system's move loop would not get the mouse. The
    // send returns when the move is over.
    ReleaseCapture();
    SendMessageW(g_application->GetWindow(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return true;
}

void TitleFrame::Draw() {
    Widget::Draw();
    if (logo.texture) {
        // Half the anchor is taken off the frame's middle: a frame 800 wide and an anchor of 200
        // give left + 400 - 100 = left + 300. The division is unsigned, so the anchor is expected
        // not to be negative.
        const int32_t x = rect.left + rect.Width() / 2 - static_cast<int32_t>(static_cast<uint32_t>(logo.anchorX) / 2);
        const int32_t y = rect.top + 15;
        Rect placed{logo.rect.left + x, logo.rect.top + y, logo.rect.right + x, logo.rect.bottom + y};
        RenderSetColour(Colour::FromArgb(TEXT_WHITE));
        RenderDrawTexture(&logo.texture, placed);
    }
    if (!text) return;
    // The frame draws the captions itself, at 61, just below the buttons' lower edge at 53; the
    // buttons are created with empty text.
    for (const ToolButton& tool : TOOL_BUTTONS)
        DrawTextCentred(*text, UiText(tool.caption), rect.left + tool.captionX, rect.top + 61, TEXT_BLACK);
}

void TitleFrame::OnCommand(int32_t code, int32_t childId, Control* child) {
    switch (childId) {
        case CLOSE_BUTTON_ID:
            Shell().AskToQuit();
            return;  // the base would close the frame for id 4
        case TRAY_BUTTON_ID:
            Shell().HideToTray();
            break;
        case NEW_AVATAR_BUTTON_ID:
            // Either panel may be closed already, in which case FindWidget gives null and nothing
            // happens. Both go before the question is asked.
            if (Widget* language = g_application->FindWidget(LANGUAGE_DIALOG_ID)) language->Close();
            if (Widget* about = g_application->FindWidget(ABOUT_PANEL_ID)) about->Close();
            Shell().AskNewAvatar();
            break;
        case SEARCH_BUTTON_ID:
            OpenWebPage(WebPages::Search(Shell().Endpoints().webBase));
            break;
        case LANGUAGE_BUTTON_ID:
            OpenSingle(LANGUAGE_DIALOG_ID, LANGUAGE_DIALOG_WIDTH, LANGUAGE_DIALOG_HEIGHT,
                       [] { return new LanguageDialog(); });
            break;
        case ABOUT_BUTTON_ID:
            OpenSingle(ABOUT_PANEL_ID, ABOUT_PANEL_WIDTH, ABOUT_PANEL_HEIGHT, [] { return new AboutPanel(); });
            break;
        default:
            break;
    }
    // Apart from the close button, each command also reaches the base after its own action, as do
    // ids this switch does not know.
    Widget::OnCommand(code, childId, child);
}
