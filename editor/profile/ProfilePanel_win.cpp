// The profile panel: its controls, drawing, links, tooltip and the answers to its questions.
#include "editor/profile/ProfilePanel.h"

#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/profile/PhotoSnapshot.h"
#include "editor/shell/EditorMessages.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/skin/SkinStore.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/EditBox.h"
#include "framework/ui/controls/Label.h"

namespace {


// Builds the profile panel's controls, draws its texts, links, pictures and preview directly, and
// turns presses and dialog answers into calls on the host. The links are not controls: drawing,
// mouse moves and presses each work out their rectangles again from PROFILE_LINKS and the measured
// texts. Measuring and drawing share one text object, so a text must be set again after anything
// else was measured. Questions go out through ShowMessage with this panel as owner, and their
// answers return through OnMessage, told apart by the value sent along.
enum : uint32_t {
    TEXT_USER_NAME = 415,
    TEXT_COPIED_FIRST = 523,
    TEXT_COPIED_SECOND = 524,
    TEXT_PRIVACY = 526,
    TEXT_COPY_TOOLTIP = 527,
    TEXT_SKYPE_QUESTION = 504,
    TEXT_DONE_QUESTION = 509,
};

// OnCommand sorts button commands by these numbers; ID_NOTHING is swallowed there instead of going
// on to Widget.
enum : int32_t {
    ID_NUMBER = 104,
    ID_SECOND_CODE = 106,
    ID_FIRST_CODE = 107,
    ID_USER_NAME = 108,
    ID_COPY_FIRST = 200,
    ID_COPY_SECOND = 201,
    ID_PAGE = 203,
    ID_PHOTO_FOLDER = 204,
    ID_DONE = 206,
    ID_NOTHING = 2,
};

constexpr uint32_t TOOLTIP_DELAY_MS = 200;
constexpr int32_t EDIT_FRAME_FIRST = 4002001;
constexpr int32_t LIST_FRAME_FIRST = 1006001;

// Texts drawn as they are, in black, at their baselines.
const struct {
    uint32_t id;
    int32_t x, y;
} PLAIN_TEXTS[] = {{421, 286, 113}, {415, 35, 150},  {517, 110, 188}, {518, 110, 272},
                   {405, 110, 356}, {520, 104, 440}, {516, 590, 428}, {417, 590, 487}};

// The panel's pictures and where each is drawn (16001089 twice).
const struct {
    int32_t image;
    int32_t x, y;
} PICTURES[] = {{16001089, 109, 216}, {16001089, 109, 300}, {16001126, 37, 174}, {16001125, 37, 258},
                {16001127, 37, 342},  {5006008, 106, 387},  {16001124, 37, 426}, {16001123, 104, 464},
                {16001129, 422, 180}, {16001121, 313, 173}};
// images[i] belongs to PICTURES[i], so a new row here also needs a larger images array in the
// class.
constexpr int PICTURE_COUNT = sizeof(PICTURES) / sizeof(PICTURES[0]);

// The clip shows just the part of the picture that is saved as the photo: 319 - 239 = 80 and 179 -
// 50 = 129 are the snapshot's left and top, and the clip is 96 x 96. Move both rectangles
// together.
const Rect PREVIEW_CLIP{319, 179, 415, 275};
const Rect PREVIEW_AREA{239, 50, 495, 306};

void FrameNumbers(int32_t first, int32_t (&numbers)[FRAME_IMAGE_COUNT]) {
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = first + k;
}

// The cast to int16_t keeps the sign: a low word of 0xFFFF is -1, not 65535, as for a point left
// of the window.
int32_t LowWord(MessageLParam lParam) {
    return static_cast<int16_t>(lParam & 0xFFFF);
}
int32_t HighWord(MessageLParam lParam) {
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

}  // namespace

ProfilePanel::ProfilePanel(ProfileHost& profileHost) : host(profileHost) {
    id = PROFILE_PANEL_ID;
}

// Its questions still open go with it, so no answer ever names a panel that is gone.
ProfilePanel::~ProfilePanel() {
    CloseMessageDialogsOf(this);
    ReleaseImageTexture(&previewTexture);
}

void ProfilePanel::OnCreate() {
    int32_t frameImages[FRAME_IMAGE_COUNT];
    // The first frame image stands outside the run of the others: index 1 is 16001067, index 2 is
    // 16001068 and so on.
    frameImages[0] = 16001075;
    for (int k = 1; k < FRAME_IMAGE_COUNT; ++k) frameImages[k] = 16001067 + k - 1;
    SetFrameImages(frameImages);
    // The inner rectangle is the whole panel, so the frame takes no room from the controls.
    SetInnerRect(0, 0, rect.Width(), rect.Height());

    int32_t editFrame[FRAME_IMAGE_COUNT];
    FrameNumbers(EDIT_FRAME_FIRST, editFrame);
    // The boxes are disabled and only display text. A press on a code box is therefore caught by
    // the panel itself in OnMessage, which copies its content.
    auto displayBox = [this, &editFrame](int32_t boxId, Rect area, bool framed) {
        EditBox* box = AddEditBox(boxId, area, EDIT_SINGLE_LINE);
        if (framed) box->SetFrameImages(editFrame);
        box->enabled = 0;
        box->SetMargin(4);
        return box;
    };
    // Text 415 is drawn at x = 35 and the box starts 5 pixels after it: a text 60 wide gives a box
    // from 100 to 192. Positions given to the controls here leave out PROFILE_PANEL_TOP, while the
    // drawing tables include it.
    const int32_t w = LinkWidth(TEXT_USER_NAME);
    userNameBox = displayBox(ID_USER_NAME, Rect{w + 40, 66, w + 132, 86}, true);
    const std::wstring remembered = host.RememberedUserName();
    if (!remembered.empty()) userNameBox->SetText(remembered);
    firstCodeBox = displayBox(ID_FIRST_CODE, Rect{107, 123, 256, 143}, false);
    secondCodeBox = displayBox(ID_SECOND_CODE, Rect{107, 207, 256, 227}, false);
    numberBox = displayBox(ID_NUMBER, Rect{107, 291, 256, 311}, true);

    auto imageButton = [this](int32_t buttonId, Rect area, int32_t normal, int32_t pressedImage) {
        Button* button = AddButton(buttonId, L"", area, BUTTON_IMAGE_PICTURES);
        const int32_t pictures[] = {normal, pressedImage};
        button->SetImages(2, pictures);
        return button;
    };
    // The copy buttons are kept as an array because OnMouseMove walks it to decide on the tooltip.
    copyButtons[0] = imageButton(ID_COPY_FIRST, Rect{266, 126, 284, 143}, 16001077, 16001076);
    copyButtons[1] = imageButton(ID_COPY_SECOND, Rect{266, 210, 284, 227}, 16001077, 16001076);
    photoFolderButton = imageButton(ID_PHOTO_FOLDER, Rect{315, 226, 331, 239}, 16001106, 16001107);
    pageButton = imageButton(ID_PAGE, Rect{590, 316, 636, 348}, 16001118, 16001117);
    doneButton = imageButton(ID_DONE, Rect{590, 375, 636, 407}, 16001116, 16001115);

    int32_t listFrame[FRAME_IMAGE_COUNT];
    FrameNumbers(LIST_FRAME_FIRST, listFrame);
    for (int i = 0; i < 4; ++i) {
        // The frames repeat every 84 pixels and are 72 high: 97 to 169, 181 to 253, 265 to 337 and
        // 349 to 421.
        listFrames[i] = AddLabel(1, L"", Rect{30, 97 + 84 * i, 289, 169 + 84 * i});
        listFrames[i]->SetFrameImages(listFrame);
    }
    pictureFrame = AddLabel(1, L"", Rect{306, 97, 565, 253});
    pictureFrame->SetFrameImages(listFrame);

    // An image that cannot be loaded does not stop the panel from opening; DrawImages passes over
    // records without a texture.
    for (int i = 0; i < PICTURE_COUNT; ++i)
        if (g_skinStore.GetImage(static_cast<uint32_t>(PICTURES[i].image), images[i], true))
            images[i].rect = Rect{0, 0, images[i].width, images[i].height};
    DiagnosticsLog::Write("panel", {{"id", PROFILE_PANEL_ID}});
}

void ProfilePanel::PlaceNameBox() {
    // The boxes are null until OnCreate has run. Before that this does nothing, the setters drop
    // their text and the getters return an empty string.
    if (!userNameBox) return;
    const int32_t w = LinkWidth(TEXT_USER_NAME);
    // The same box as in OnCreate, but SetRect is given the panel's top as well: 69 + 66 = 135.
    userNameBox->SetRect(Rect{w + 40, PROFILE_PANEL_TOP + 66, w + 132, PROFILE_PANEL_TOP + 86});
}

void ProfilePanel::SetUserName(const std::wstring& name) {
    if (userNameBox) userNameBox->SetText(name);
}

void ProfilePanel::SetCodes(const std::wstring& miniPage, const std::wstring& embed) {
    if (firstCodeBox) firstCodeBox->SetText(miniPage);
    if (secondCodeBox) secondCodeBox->SetText(embed);
}

void ProfilePanel::SetNumber(const std::wstring& number) {
    if (numberBox) numberBox->SetText(number);
}

std::wstring ProfilePanel::UserName() const {
    return userNameBox ? ToWString(userNameBox->editText) : std::wstring();
}
std::wstring ProfilePanel::FirstCode() const {
    return firstCodeBox ? ToWString(firstCodeBox->editText) : std::wstring();
}
std::wstring ProfilePanel::SecondCode() const {
    return secondCodeBox ? ToWString(secondCodeBox->editText) : std::wstring();
}

int32_t ProfilePanel::LinkWidth(uint32_t textId) {
    if (!text) return 0;
    // This leaves the measured text in the shared text object, so a caller that draws must set its
    // own text afterwards. Without a text object the width is 0 and the links have no extent.
    text->SetText(host.Text(textId));
    return text->GetWidth();
}

// --- Drawing ---------------------------------------------------------------------------

void ProfilePanel::Draw() {
    Widget::Draw();
    DrawTexts();
    DrawLinks();
    DrawImages();
    DrawPreview();
    RenderSetColour(Colour::FromArgb(TEXT_WHITE));
    RenderLine(316, 283, 558, 283);
    RenderSetColour(Colour::FromBytes(179, 179, 179, 255));
    RenderLine(316, 284, 558, 284);
    DrawTooltip();
    RenderSetColour(Colour::FromArgb(TEXT_WHITE));
}

void ProfilePanel::DrawTexts() {
    if (!text) return;
    for (const auto& t : PLAIN_TEXTS) DrawTextAt(*text, host.Text(t.id), t.x, t.y, TEXT_BLACK);
}

// The two Skype-picture links turn red together, so the panel decides when a link is hot.
void ProfilePanel::DrawLinks() {
    if (!text) return;
    int32_t mouseX = 0, mouseY = 0;
    CursorInClient(mouseX, mouseY);
    auto widthOf = [this](uint32_t textId) { return LinkWidth(textId); };
    for (const ProfileLinkSpot& spot : PROFILE_LINKS) {
        const LinkGeometry link = ProfileLinkGeometry(spot, LinkWidth(spot.textId));
        DrawLinkAs(*text, host.Text(spot.textId), spot.x, spot.baseline, link,
                   ProfileLinkHot(spot.link, mouseX, mouseY, widthOf));
    }
}

void ProfilePanel::DrawImages() {
    RenderSetColour(Colour::FromArgb(TEXT_WHITE));
    for (int i = 0; i < PICTURE_COUNT; ++i)
        if (images[i].texture) DrawImageRecord(images[i], PICTURES[i].x, PICTURES[i].y);
}

void ProfilePanel::DrawPreview() {
    if (!previewTexture) return;
    RenderSetColour(Colour::FromArgb(TEXT_WHITE));
    RenderSetClip(&PREVIEW_CLIP);
    RenderDrawTexture(&previewTexture, PREVIEW_AREA);
    RenderClearClip();
}

// The box by the panel's own placement rule, in the widgets' one tooltip frame.
void ProfilePanel::DrawTooltip() {
    const uint32_t now = g_application ? g_application->frameTime : 0;
    int32_t x = 0, y = 0;
    if (!text || tooltipText.empty() || now - tooltipSince <= TOOLTIP_DELAY_MS || !CursorInsideClient(x, y))
        return;
    const Rect box = ProfileTooltipBox(x, y, TextWidth(*text, tooltipText), fontSize, g_application->GetWidth(),
                                       g_application->GetHeight());
    DrawTooltipFrame(box);
    DrawTextAt(*text, tooltipText, box.left + 3, box.top + 12, TEXT_BLACK);
}

// --- Input -----------------------------------------------------------------------------

void ProfilePanel::OnMouseMove(int32_t x, int32_t y) {
    // The hand follows the click rectangle, so it appears wherever a press would open a link.
    if (ProfileLinkAt(x, y, [this](uint32_t textId) { return LinkWidth(textId); }) != ProfileLink::NONE)
        host.ShowPointingHand();
    // Every move restarts the delay and clears the text, so a tooltip shows only after the mouse
    // has rested on a copy button.
    tooltipSince = g_application ? g_application->frameTime : 0;
    tooltipText.clear();
    for (Button* button : copyButtons)
        if (button && button->HitTest(x, y)) tooltipText = host.Text(TEXT_COPY_TOOLTIP);
    Widget::OnMouseMove(x, y);
}

bool ProfilePanel::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    // A press or release hides the tooltip until the next mouse move sets its text again.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) tooltipText.clear();
    // A dialog answer carries its owner in wParam. Messages sent with a null owner, such as the
    // copied notice, never match, so their answers fall through to Widget.
    const bool mine = wParam == reinterpret_cast<MessageWParam>(this);
    if (message == MSG_DIALOG_FIRST_BUTTON && mine) {
        if (lParam == PROFILE_SKYPE_QUESTION) {
            AnswerSkypeQuestion();
        } else if (lParam == PROFILE_DONE_QUESTION) {
            // The host resets the editor while this panel is still open; Close comes last.
            host.BackToFirstPage();
            Close();
        }
        return true;
    }
    // Only the done question gives the second button a meaning. Cancelling the Skype question goes
    // to the base class and changes nothing here.
    if (message == MSG_DIALOG_SECOND_BUTTON && mine && lParam == PROFILE_DONE_QUESTION) {
        host.StartNewAvatar();
        return true;
    }
    if (message != WM_LBUTTONDOWN) return Widget::OnMessage(message, wParam, lParam);

    const int32_t x = LowWord(lParam), y = HighWord(lParam);
    // The code boxes are tested before the links, and a press on one does the same as its copy
    // button.
    if (firstCodeBox && firstCodeBox->HitTest(x, y)) {
        Copy(firstCodeBox, TEXT_COPIED_FIRST);
        return true;
    }
    if (secondCodeBox && secondCodeBox->HitTest(x, y)) {
        Copy(secondCodeBox, TEXT_COPIED_SECOND);
        return true;
    }
    const ProfileLink link = ProfileLinkAt(x, y, [this](uint32_t textId) { return LinkWidth(textId); });
    // A press on no link must reach Widget, or the buttons would not get it.
    if (link == ProfileLink::NONE) return Widget::OnMessage(message, wParam, lParam);
    OpenLink(link);
    return true;
}

void ProfilePanel::OnCommand(int32_t code, int32_t childId, Control* child) {
    switch (childId) {
        case ID_COPY_FIRST:
            Copy(firstCodeBox, TEXT_COPIED_FIRST);
            break;
        case ID_COPY_SECOND:
            Copy(secondCodeBox, TEXT_COPIED_SECOND);
            break;
        case ID_PAGE:
            host.OpenPage(pageAddress);
            break;
        case ID_PHOTO_FOLDER:
            OpenPhotoFolder(host.ProgramFolder());
            break;
        case ID_DONE:
            // Nothing happens to the panel yet; OnMessage acts once the answer comes back with
            // this owner and value.
            host.ShowMessage(TEXT_DONE_QUESTION, MESSAGE_YES_NO_CANCEL, this, PROFILE_DONE_QUESTION);
            break;
        case ID_NOTHING:
            break;
        default:
            Widget::OnCommand(code, childId, child);
    }
}

// "Copied" only when the clipboard took the text; a busy clipboard copies nothing and says
// nothing.
void ProfilePanel::Copy(EditBox* box, uint32_t copiedTextId) {
    if (!box) return;
    const bool copied = WriteClipboardText(box->editText);
    DiagnosticsLog::Write("clipboard", {{"copied", copied ? 1 : 0}});
    if (copied) host.ShowMessage(copiedTextId, MESSAGE_OK, nullptr, 0);
}

void ProfilePanel::OpenLink(ProfileLink link) {
    switch (link) {
        case ProfileLink::HELP:
            host.OpenHelp();
            break;
        case ProfileLink::PRIVACY:
            host.ShowMessage(TEXT_PRIVACY, MESSAGE_OK, nullptr, 0);
            break;
        case ProfileLink::ACCOUNT:
            host.OpenPage(host.WebBase() + "my.aspx?mc=account&to=pay");
            break;
        case ProfileLink::CARD:
            if (!cardLink.empty()) host.OpenPage(cardLink);
            break;
        case ProfileLink::PHOTO_FOLDER:
            OpenPhotoFolder(host.ProgramFolder());
            break;
        case ProfileLink::SKYPE_PICTURE:
        case ProfileLink::SKYPE_PICTURE_TOO:
            host.ShowMessage(TEXT_SKYPE_QUESTION, MESSAGE_OK_CANCEL, this, PROFILE_SKYPE_QUESTION);
            break;
        case ProfileLink::NONE:
            break;
    }
}

void ProfilePanel::AnswerSkypeQuestion() {
    // The two steps are independent: a refused picture does not stop the hand-over, and when both
    // fail the message is asked for twice. The account name is whatever the user-name box holds at
    // that moment.
    if (!host.SetSkypePicture()) host.ShowMessage(TEXT_HAND_OVER_FAILED, MESSAGE_OK, nullptr, 0);
    if (!host.HandOver(UserName())) host.ShowMessage(TEXT_HAND_OVER_FAILED, MESSAGE_OK, nullptr, 0);
}
