// The About panel: pictures, version notice, links and what they open.
#include "editor/dialogs/AboutPanel.h"

#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/DialogLayout.h"
#include "editor/dialogs/TitleFrame.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/EditorTexts.h"
#include "editor/shell/ShellActions.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/skin/SkinStore.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"
#include "framework/ui/controls/Button.h"

namespace {

// Lays out and draws the About panel and acts on clicks on its links. Drawing, hit testing and the
// pointing hand all take a link's position from LinkPlace, which measures the caption anew each
// time, so the drawn link and its click area stay together. A left press on a link goes from
// OnMessage through LinkAtPoint to Open, which opens a page or asks for the version; other
// messages go to the base class.
constexpr uint32_t TEXT_VERSION_NOTICE = 400;
constexpr uint32_t TEXT_UPDATE_CHECK = 401;
constexpr uint32_t TEXT_HELP = 486;
constexpr uint32_t LOGO_IMAGE = 16001109;
constexpr uint32_t PICTURE_IMAGE = 16001110;
const wchar_t NOTICE[] = L"Ostrel \u00b7 the avatar editor";
// Distances from the panel's top, indexed by the Link enum, so the order and number of entries
// must follow it.
const int32_t LINK_BASELINES[] = {95, 141, 164};

void LoadPicture(uint32_t number, ImageRecord& image) {
    // The rectangle is set only after a successful load; DrawPicture tests the texture before it
    // uses the rectangle.
    if (g_skinStore.GetImage(number, image, true)) image.rect = Rect{0, 0, image.width, image.height};
}

// The picture with its top-left corner at (x, y), over its own rectangle.
void DrawPicture(ImageRecord& image, int32_t x, int32_t y) {
    if (!image.texture) return;
    RenderSetColour(Colour::FromArgb(TEXT_WHITE));
    RenderDrawTexture(&image.texture,
                      Rect{image.rect.left + x, image.rect.top + y, image.rect.right + x, image.rect.bottom + y});
}

int32_t HalfAnchor(const ImageRecord& image) {
    return static_cast<int32_t>(static_cast<uint32_t>(image.anchorX) / 2);
}

}  // namespace

void AboutPanel::OnCreate() {
    id = ABOUT_PANEL_ID;
    int32_t numbers[FRAME_IMAGE_COUNT] = {16001103, 16001104, 16001105};
    // The first three cells have images of their own. The others take the default frame's image
    // for the same cell, so cell 3 gets DEFAULT_FRAME_FIRST_IMAGE + 3.
    for (int cell = 3; cell < FRAME_IMAGE_COUNT; ++cell) numbers[cell] = DEFAULT_FRAME_FIRST_IMAGE + cell;
    SetFrameImages(numbers);
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    // Relative to the panel: at 314 x 274 the button spans 130 to 184 across and 244 to 264 down.
    okButton = AddButton(2, UiText(TEXT_OK), Rect{w / 2 - 27, h - 30, w / 2 + 27, h - 10}, BUTTON_IMAGE_FRAMES);
    LoadPicture(LOGO_IMAGE, logo);
    LoadPicture(PICTURE_IMAGE, picture);
}

std::wstring AboutPanel::LinkCaption(int link) const {
    switch (link) {
        case WEB_SITE:
            return AnsiToWide(Shell().Endpoints().webBaseText.c_str());
        case UPDATE_CHECK:
            return UiText(TEXT_UPDATE_CHECK);
        default:
            return UiText(TEXT_HELP);
    }
}

LinkGeometry AboutPanel::LinkPlace(int link) const {
    // Until there is a text object the width counts as 0, and the link is placed at the panel's
    // middle.
    const int32_t width = text ? TextWidth(*text, LinkCaption(link)) : 0;
    const int32_t middle = rect.left + rect.Width() / 2;
    return LinkAt(LinkStyle::ABOUT, middle - width / 2, rect.top + LINK_BASELINES[link], width);
}

int AboutPanel::LinkAtPoint(int32_t x, int32_t y) const {
    // Should two click areas overlap, the link that comes first in the enum wins.
    for (int link = 0; link < LINK_COUNT; ++link)
        if (LinkPlace(link).click.Contains(x, y)) return link;
    return LINK_COUNT;
}

void AboutPanel::Draw() {
    Widget::Draw();
    const int32_t middle = rect.left + rect.Width() / 2;
    DrawPicture(logo, middle - HalfAnchor(logo), rect.top + 15);
    DrawPicture(picture, middle - HalfAnchor(picture), rect.top + 176);
    // The pictures need no text object, so they are drawn before this test.
    if (!text) return;
    for (int link = 0; link < LINK_COUNT; ++link) {
        const LinkGeometry place = LinkPlace(link);
        DrawLink(*text, LinkCaption(link), place.hover.left, rect.top + LINK_BASELINES[link], LinkStyle::ABOUT);
    }
    const std::u16string notice = FormatVersionNotice(Shell().Strings().GetString(TEXT_VERSION_NOTICE));
    DrawTextCentred(*text, ToWString(notice), middle, rect.top + 118, TEXT_BLACK);
    DrawTextCentred(*text, NOTICE, middle, rect.top + 231, TEXT_BLACK);
}

bool AboutPanel::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    if (message == WM_LBUTTONDOWN) {
        // The two halves of lParam are signed 16-bit numbers: 0xFFFF must become -1, not 65535,
        // for a point left of or above the client area.
        const int link = LinkAtPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
        if (link != LINK_COUNT) {
            Open(link);
            return true;
        }
    }
    return Widget::OnMessage(message, wParam, lParam);
}

void AboutPanel::OnMouseMove(int32_t x, int32_t y) {
    if (LinkAtPoint(x, y) != LINK_COUNT) ShowPointingHand();
    Widget::OnMouseMove(x, y);
}

void AboutPanel::Open(int link) {
    const std::string& base = Shell().Endpoints().webBase;
    switch (link) {
        case WEB_SITE:
            OpenWebPage(base);
            break;
        case UPDATE_CHECK:
            // Set before the request goes out, so that code reading the mode from then on finds a
            // check asked for by the user.
            versionCheckMode = VERSION_CHECK_BY_USER;
            Shell().RequestVersionInfo();
            Close();  // deletes this panel: nothing after it
            break;
        default:
            OpenWebPage(WebPages::Help(base));
            break;
    }
}

void AboutPanel::DragTo(int32_t x, int32_t y) { DialogDragTo(*this, x, y); }
