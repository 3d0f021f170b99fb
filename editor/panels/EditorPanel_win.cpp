// The editor panel's child controls, pictures and scroll bars, its window messages and
// control notifications, and the PanelHost its model works through.
#include <algorithm>

#include "avatar/actor/ActorHost.h"
#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/net/PublishMessages.h"
#include "editor/net/ServiceClient.h"
#include "editor/options/Options.h"
#include "editor/panels/ChatEdit.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/EditorActor.h"
#include "editor/panels/EditorPanel.h"
#include "editor/shell/EditorGlobals.h"
#include "editor/shell/EditorMessages.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/PageLinks.h"
#include "editor/shell/ShellActions.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/EditBox.h"
#include "framework/ui/controls/ScrollBar.h"

namespace {

// Number of the first picture of a frame. SetFrame takes FRAME_IMAGE_COUNT consecutive numbers
// from here, so the frame's pictures must stay together and in order.
constexpr int32_t PANEL_FRAME_FIRST_IMAGE = 16001094;
constexpr int32_t AREA_FRAME_FIRST_IMAGE = 4001001;
// The show-all button takes twice FRAME_IMAGE_COUNT consecutive pictures from this number, two
// complete frames one after the other.
constexpr int32_t SHOW_ALL_FRAME_FIRST_IMAGE = 1007001;
constexpr int32_t RADIO_GROUP = 1;
// Room of the user-name box: what the publish request holds (23 characters and a NUL).
constexpr int32_t USER_NAME_MAX_CHARS = static_cast<int32_t>(PUBLISH_MAX_USER_NAME);
constexpr int32_t PASSWORD_MAX_CHARS = LOGIN_PASSWORD_MAX_CHARS;

// One row of the button tables below. CreateControls turns a row into a button through its picture
// lambda, so adding a button to a group needs a new row and no new code.
struct PictureButton {
    int32_t id;
    Rect area;
    // Image numbers in the order SetImages receives them. Neither can be worked out from the
    // other: tab 401 has its pressed picture one number below the normal one, while
    // ID_PUBLISH_SKYPE has it one above.
    int32_t normal, pressed;
};

// In creation order, each group where the table of the panel's controls puts it.
constexpr PictureButton TABS[] = {
    {401, {16, 80, 62, 112}, 16001016, 16001015},        {402, {66, 80, 112, 112}, 16001020, 16001019},
    {403, {116, 80, 162, 112}, 16001030, 16001029},      {404, {166, 80, 212, 112}, 16001022, 16001021},
    {405, {216, 80, 262, 112}, 16001024, 16001023},      {406, {266, 80, 312, 112}, 16001026, 16001025},
    {407, {316, 80, 362, 112}, 16001028, 16001027},      {408, {366, 80, 412, 112}, 16001014, 16001013},
    {ID_CLEAR, {524, 344, 544, 359}, 5001011, 5001010},  {ID_TURN, {553, 344, 573, 359}, 5010002, 5010001},
    {ID_NEXT, {584, 458, 625, 488}, 16001043, 16001042},
};
// Kept apart from TABS because CreateControls makes the first three area labels between the two
// groups.
constexpr PictureButton PUBLISH_SHORTCUTS[] = {
    {ID_PUBLISH_SKYPE, {480, 415, 550, 445}, 16001135, 16001136},
    {ID_PUBLISH_PLAYER, {480, 450, 550, 480}, 16001133, 16001134},
};
constexpr PictureButton CHAT_BUTTONS[] = {
    {ID_CHAT_ADD, {252, 470, 289, 507}, 16001065, 16001066},
    {ID_CHAT_UP, {523, 440, 541, 457}, 16001003, 16001004},
    {ID_CHAT_DOWN, {523, 461, 541, 478}, 16001010, 16001009},
    {ID_CHAT_DELETE, {523, 492, 541, 509}, 16001008, 16001007},
    {ID_PLAY, {480, 360, 504, 382}, 16001006, 16001005},
};
constexpr PictureButton LINK_BUTTONS[] = {
    {ID_REGISTER, {402, 479, 416, 493}, 16001113, 16001114},
    {ID_RESET_PASSWORD, {402, 502, 416, 516}, 16001120, 16001119},
};

// The position in this table is the index into images, so the order has to match the IMAGE_
// constants (IMAGE_BUSY_BOX, IMAGE_BODY_PALETTE and so on). Inserting a number in the middle
// shifts every later picture.
constexpr int32_t PANEL_IMAGE_NUMBERS[PANEL_IMAGE_COUNT] = {
    500013002, 500013001, 16001060, 16001061, 16001062, 16001088, 16001089, 16001059,
    16001054,  5006008,   16001032, 16001034, 16001039, 16001035, 16001036, 16001037,
    16001038,  16001031,  16001033, 16001090, 16001113, 16001122,
};

// Starting places of the area labels, relative to the panel. Area part numbers are negative and
// count downwards, and the index is -part - 1: part -1 uses entry 0 and part -7 uses entry 6.
constexpr Rect AREA_RECTS[] = {
    {20, 148, 338, 312},  {20, 339, 338, 503},  {22, 148, 340, 502}, {22, 148, 254, 431},
    {306, 394, 488, 509}, {370, 148, 577, 366}, {593, 93, 638, 113},
};
// Relative to the panel and indexed by scroll bar. Each bar touches its list: its left edge is the
// right edge of the AREA_RECTS entry at the same index, with the same top and bottom. The first
// list ends at x 338 and its bar covers 338 to 352. Change the two tables together.
constexpr Rect BAR_RECTS[SCROLL_BAR_COUNT] = {
    {338, 148, 352, 312}, {338, 339, 352, 503}, {340, 148, 354, 502},
    {254, 148, 268, 431}, {488, 394, 502, 509},
};
constexpr int32_t BAR_PART_IMAGES[SCROLL_PART_COUNT] = {8001004, 8001018, 8001019, 8001005,
                                                        8001006, 8001015, 8001016, 8001017};

// Passes first, first + 1 and so on, FRAME_IMAGE_COUNT numbers in all.
void SetFrame(Widget& widget, int32_t first) {
    int32_t numbers[FRAME_IMAGE_COUNT];
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = first + k;
    widget.SetFrameImages(numbers);
}

// The wheel is tested by itself because the value of WM_MOUSELAST depends on the Windows version
// the headers are set for, and the oldest setting ends the range before WM_MOUSEWHEEL.
bool IsMouse(uint32_t message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSEWHEEL;
}

// A single range test works because the four arrow keys have consecutive codes, running from left
// to down.
bool IsArrow(MessageWParam key) {
    return key >= KEY_LEFT && key <= KEY_DOWN;
}

}  // namespace

EditorPanel::EditorPanel() : model(*this) {
    model.PrepareChatKeywords(ToU16String(Shell().ProgramDirW()) + u"\\data\\chat.dat");
}

// The panel made the scroll bars with new in CreateScrollBars and deletes them here. The pointers
// are cleared so that nothing running later in the destruction finds a deleted bar.
EditorPanel::~EditorPanel() {
    for (ScrollBar*& bar : scrollBars) {
        delete bar;
        bar = nullptr;
    }
    for (ImageRecord& image : images) image.pixels.clear();
}

// --- Creation ----------------------------------------------------------------------------

void EditorPanel::OnCreate() {
    id = EDITOR_PANEL_ID;
    keyboardNavigation = 1;
    SetFrame(*this, PANEL_FRAME_FIRST_IMAGE);
    SetInnerRect(0, 0, rect.Width(), rect.Height());
    CreateControls();
    CreateScrollBars();
    LoadPanelImages();
    model.Create();
    if (g_options.remember) {
        const std::string digest = g_options.PasswordDigest();
        TakeLogin(ToWString(g_options.UserName()), std::wstring(digest.begin(), digest.end()), true);
        SetRememberLogin(true);
    }
}

// Makes the child controls in a fixed order, mixing table rows with single controls. Most are also
// entered in the controls list, where Part finds them by id; the area labels go into areas
// instead. A control that is entered in neither cannot be reached by the model.
void EditorPanel::CreateControls() {
    auto add = [this](int32_t childId, Control* control) { controls.emplace_back(childId, control); };
    auto picture = [this, &add](const PictureButton& b) {
        Button* button = AddButton(b.id, L"", b.area, BUTTON_IMAGE_PICTURES);
        const int32_t pictures[2] = {b.normal, b.pressed};
        button->SetImages(2, pictures);
        add(b.id, button);
        return button;
    };
    // The labels share the id ID_AREA, so an id search could not tell them apart. They are stored
    // by part number instead, with the same -which - 1 index that Part uses.
    auto area = [this](int32_t which) {
        Label* label = AddLabel(ID_AREA, L"", AREA_RECTS[-which - 1]);
        SetFrame(*label, AREA_FRAME_FIRST_IMAGE);
        areas[-which - 1] = label;
    };
    // Passing a box lets the caller supply its own kind of EditBox, as the chat text does with
    // ChatEdit; with the default nullptr no box is supplied.
    auto edit = [this, &add](int32_t childId, Rect r, int32_t mode, int32_t maxLength,
                             EditBox* box = nullptr) {
        EditBox* e = AddEditBox(childId, r, mode, box);
        e->maxLength = maxLength;
        add(childId, e);
        return e;
    };
    for (const PictureButton& b : TABS) picture(b);
    area(AREA_BACKDROPS1);
    area(AREA_BACKDROPS2);
    area(AREA_ITEMS);
    for (const PictureButton& b : PUBLISH_SHORTCUTS) picture(b);
    edit(ID_SEARCH_TEXT, {28, 154, 198, 176}, EDIT_SINGLE_LINE, EDIT_TEXT_LIMIT);
    picture({ID_SEARCH, {210, 154, 243, 176}, 16001131, 16001132});
    // Built by hand because it is drawn from frame pictures rather than from a normal and pressed
    // pair. Its image mode is therefore not BUTTON_IMAGE_PICTURES, and SetPartText gives it a
    // visible caption.
    Button* showAll = AddButton(ID_SHOW_ALL, L"", {63, 398, 195, 420}, BUTTON_IMAGE_FRAMES);
    int32_t frames[2 * FRAME_IMAGE_COUNT];
    for (int k = 0; k < 2 * FRAME_IMAGE_COUNT; ++k) frames[k] = SHOW_ALL_FRAME_FIRST_IMAGE + k;
    showAll->SetImages(2 * FRAME_IMAGE_COUNT, frames);
    showAll->textColour = Colour::FromArgb(0xFF000000u);
    add(ID_SHOW_ALL, showAll);
    area(AREA_ACTIONS);
    // The cast relies on AddEditBox returning the very box it was given, which is the ChatEdit
    // created here.
    chatEdit = static_cast<ChatEdit*>(
        edit(ID_CHAT_TEXT, {23, 470, 245, 509}, EDIT_MULTI_LINE, EDIT_TEXT_LIMIT, new ChatEdit(this)));
    for (const PictureButton& b : CHAT_BUTTONS) picture(b);
    area(AREA_CHAT);
    area(AREA_VIEW);
    edit(ID_NICKNAME, {45, 147, 276, 171}, EDIT_SINGLE_LINE, static_cast<int32_t>(NICKNAME_MAX_CHARS));
    edit(ID_SIGNATURE, {45, 190, 276, 250}, EDIT_MULTI_LINE, static_cast<int32_t>(SIGNATURE_MAX_CHARS));
    edit(ID_THIRD_TEXT, {45, 268, 276, 308}, EDIT_MULTI_LINE, static_cast<int32_t>(THIRD_TEXT_MAX_CHARS));
    add(ID_STYLE, AddComboBox(ID_STYLE, {45, 326, 150, 342}));
    add(ID_LANGUAGE, AddComboBox(ID_LANGUAGE, {45, 364, 165, 380}));
    edit(ID_PUBLISH_PASSWORD, {65, 493, 223, 517}, EDIT_PASSWORD, PASSWORD_MAX_CHARS);
    add(ID_PRIVATE, AddCheckBox(ID_PRIVATE, L"", false, {48, 390, 146, 406}));
    // The three choices share RADIO_GROUP, and the members choice is the one created with its flag
    // set. A further choice has to use the same group number.
    add(ID_PRIVATE_MEMBERS, AddRadioButton(ID_PRIVATE_MEMBERS, RADIO_GROUP, L"", true, {47, 416, 255, 432}));
    add(ID_PRIVATE_FRIENDS, AddRadioButton(ID_PRIVATE_FRIENDS, RADIO_GROUP, L"", false, {47, 436, 166, 452}));
    add(ID_PRIVATE_PASSWORD,
        AddRadioButton(ID_PRIVATE_PASSWORD, RADIO_GROUP, L"", false, {47, 456, 166, 472}));
    edit(ID_USER_NAME, {430, 393, 549, 416}, EDIT_SINGLE_LINE, USER_NAME_MAX_CHARS);
    edit(ID_PASSWORD, {430, 423, 549, 446}, EDIT_PASSWORD, PASSWORD_MAX_CHARS);
    add(ID_REMEMBER, AddCheckBox(ID_REMEMBER, L"", false, {400, 456, 501, 472}));
    for (const PictureButton& b : LINK_BUTTONS) picture(b);
    area(AREA_PRICE);
}

// Makes one bar for each entry of BAR_RECTS and moves it from panel coordinates to those of rect.
// With the panel at (100, 50), the first bar's {338, 148, 352, 312} becomes {438, 198, 452, 362}.
// The bars are not in the controls list; Part reaches them through the BAR_ numbers.
void EditorPanel::CreateScrollBars() {
    for (int32_t bar = 0; bar < SCROLL_BAR_COUNT; ++bar) {
        auto* scrollBar = new ScrollBar();
        scrollBar->parent = this;
        scrollBar->SetRect(Rect{rect.left + BAR_RECTS[bar].left, rect.top + BAR_RECTS[bar].top,
                                rect.left + BAR_RECTS[bar].right, rect.top + BAR_RECTS[bar].bottom});
        AttachMember(scrollBar);
        scrollBar->SetImages(BAR_PART_IMAGES);
        scrollBars[bar] = scrollBar;
    }
}

void EditorPanel::LoadPanelImages() {
    for (int32_t k = 0; k < PANEL_IMAGE_COUNT; ++k) {
        ImageRecord& image = images[k];
        // A picture that fails to load is skipped and the rest are still loaded, so one missing
        // image does not stop the panel from being created.
        if (!LoadImage(PANEL_IMAGE_NUMBERS[k], image)) continue;
        image.rect = Rect{0, 0, image.width, image.height};
    }
    // Set after the loop because these two use a fixed part of their picture, and the loop has
    // just set rect to the whole of it.
    images[IMAGE_BUSY_BOX].rect = Rect{0, 0, 128, 32};
    images[IMAGE_BUSY_DOT].rect = Rect{0, 0, 16, 16};
    // The model has no access to images, so its hit tests work from these copies. They have to be
    // set again if the palette pictures are ever reloaded.
    model.bodyPaletteWidth = images[IMAGE_BODY_PALETTE].anchorX;
    model.bodyPaletteHeight = images[IMAGE_BODY_PALETTE].anchorY;
    model.itemPaletteWidth = images[IMAGE_ITEM_PALETTE].anchorX;
    model.itemPaletteHeight = images[IMAGE_ITEM_PALETTE].anchorY;
}

// --- Messages ----------------------------------------------------------------------------

// The bar that took the last press first, then every shown bar in order. The wheel goes to
// the list under the cursor when there is one.
bool EditorPanel::OfferToScrollBars(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    // The halves are read as signed 16-bit values because coordinates can be negative, for example
    // left of or above the window while the mouse is captured. 0xFFFF must give -1, not 65535.
    int32_t x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    if (message == WM_MOUSEWHEEL) {
        // Unlike the other mouse messages, the wheel carries screen coordinates. They are
        // converted for the test against the lists, while x and y go on to the bar as they came.
        POINT cursor{x, y};
        if (g_application && ScreenToClient(g_application->GetWindow(), &cursor)) {
            static constexpr int32_t AREA_OF_BAR[SCROLL_BAR_COUNT] = {AREA_BACKDROPS1, AREA_BACKDROPS2,
                                                                      AREA_ITEMS, AREA_ACTIONS, AREA_CHAT};
            for (int32_t bar = 0; bar < SCROLL_BAR_COUNT; ++bar) {
                // The tested area is the list widened to the right edge of its bar, so the wheel
                // also works over the bar itself. The action list, 22 to 254 across, is tested as
                // 22 to 268.
                const Rect list = PartRect(AREA_OF_BAR[bar]);
                const Rect& own = scrollBars[bar]->rect;
                const bool under =
                    Rect{list.left, list.top, std::max(list.right, own.right), list.bottom}.Contains(
                        cursor.x, cursor.y);
                // Lists of different pages cover the same places, so the bar's visibility decides
                // which one is meant. The first match settles the matter: its answer is returned
                // even when it is false, and no other bar is asked.
                if (under && scrollBars[bar]->visible)
                    return scrollBars[bar]->OnMouse(message, x, y, wParam, lParam);
            }
        }
    }
    const int32_t captured = model.capturedScrollBar;
    if (captured != SCROLL_NONE && scrollBars[captured]->visible &&
        scrollBars[captured]->OnMouse(message, x, y, wParam, lParam))
        return true;
    for (int32_t bar = 0; bar < SCROLL_BAR_COUNT; ++bar) {
        // The captured bar has either had its chance above or is hidden, so offering it the
        // message again could only handle it twice.
        if (bar == captured || !scrollBars[bar]->visible) continue;
        if (scrollBars[bar]->OnMouse(message, x, y, wParam, lParam)) {
            // Whichever bar handles a message becomes the first to be asked next time. The item
            // bar is the exception: it is served in its turn, but capturedScrollBar keeps its
            // earlier value.
            if (bar != SCROLL_ITEMS) model.capturedScrollBar = bar;
            return true;
        }
    }
    return false;
}

// Passes a message through the handlers in a fixed order and stops at the first one that takes it;
// what nobody takes reaches Widget. The order matters: playback is stopped before a press has any
// other effect, and the scroll bars come before the model's hit tests.
bool EditorPanel::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYDOWN || message == WM_CHAR)
        framesUntilDrawnLine = 2;
    // An empty text keeps TooltipDue false, so the tooltip stays away after a click until a hover
    // sets a new one.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) model.tooltip.clear();
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) model.ButtonPressed();
    // The action key is in the low 16 bits of wParam. When no playback is running, ActionDone
    // declines and the message continues down the chain.
    if (message == MSG_ACTION_DONE && model.ActionDone(static_cast<int32_t>(wParam & 0xFFFF))) return true;
    if ((message == MSG_DIALOG_FIRST_BUTTON || message == MSG_DIALOG_SECOND_BUTTON) &&
        OnDialogAnswer(message, wParam, lParam))
        return true;
    if ((message == MSG_PUBLISH_REPLY || message == MSG_LOAD_REPLY) &&
        OnServiceReply(message, wParam, lParam))
        return true;
    if (IsMouse(message) && OfferToScrollBars(message, wParam, lParam)) return true;
    // An edit box with the focus keeps its arrow keys for its caret.
    if (message == WM_KEYDOWN && IsArrow(wParam) && !dynamic_cast<EditBox*>(g_focusedControl))
        model.ArrowKey(static_cast<uint32_t>(wParam));
    // A press the model takes ends here and is not passed to Widget. The coordinates are read as
    // signed for the same reason as in OfferToScrollBars.
    if (message == WM_LBUTTONDOWN &&
        model.MouseDown(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))))
        return true;
    return Widget::OnMessage(message, wParam, lParam);
}

// Lets the model act first and then compares the length of the chat sequence with its length
// before. A log entry is written just when the number of entries changed, so moving an entry up or
// down leaves no trace. Widget receives the notification in every case.
void EditorPanel::OnCommand(int32_t code, int32_t childId, Control* child) {
    const int32_t entries = TheChatSequence().Size();
    model.Command(code, childId);
    if (TheChatSequence().Size() != entries)
        DiagnosticsLog::Write("chat", {{"entries", TheChatSequence().Size()}});
    framesUntilDrawnLine = 2;
    Widget::OnCommand(code, childId, child);
}

void EditorPanel::OnMouseMove(int32_t x, int32_t y) {
    if (model.MouseMove(x, y)) Widget::OnMouseMove(x, y);
}

void EditorPanel::Relocalise() {
    model.Relocalise();
}

void EditorPanel::NewAvatar() {
    model.NewAvatar();
}

void EditorPanel::BackToFirstPage() {
    model.BackToFirstPage();
}

// --- Login -------------------------------------------------------------------------------

// The login goes into the boxes only: the panel keeps no copy of a typed password.
void EditorPanel::TakeLogin(const std::wstring& name, const std::wstring& typedOrDigest, bool isDigest) {
    passwordIsDigest = isDigest;
    SetPartText(ID_USER_NAME, ToU16String(name.substr(0, USER_NAME_MAX_CHARS)));
    SetPartText(ID_PASSWORD, ToU16String(typedOrDigest.substr(0, PASSWORD_MAX_CHARS)));
}

void EditorPanel::SetRememberLogin(bool remember) {
    if (auto* box = dynamic_cast<CheckBox*>(Part(ID_REMEMBER))) box->SetChecked(remember, false);
}

// --- Hooks of the publishing flows -------------------------------------------------------

void EditorPanel::SaveLogin() {}
void EditorPanel::AskNewAvatar() {}
void EditorPanel::PublishFromForm() {}
void EditorPanel::PublishShortcut(uint8_t target) {
    model.publishTarget = target;
}
bool EditorPanel::OnDialogAnswer(uint32_t, MessageWParam, MessageLParam) {
    return false;
}
bool EditorPanel::OnServiceReply(uint32_t, MessageWParam, MessageLParam) {
    return false;
}

// --- PanelHost ---------------------------------------------------------------------------

Control* EditorPanel::Part(int32_t part) const {
    // Part numbers fall into three kinds: areas, scroll bars and child ids. The first two count
    // downwards, which is why the comparisons look reversed: BAR_BACKDROPS1 gives index 0 and the
    // number below it index 1. Anything else is searched for by id, the first match wins, and an
    // unknown number gives null, which callers must expect.
    if (part <= AREA_BACKDROPS1 && part >= AREA_PRICE) return areas[-part - 1];
    if (part <= BAR_BACKDROPS1 && part >= BAR_CHAT) return scrollBars[BAR_BACKDROPS1 - part];
    for (const auto& [childId, control] : controls)
        if (childId == part) return control;
    return nullptr;
}

void EditorPanel::ShowPart(int32_t part, bool shown) {
    Control* control = Part(part);
    if (!control) return;
    control->visible = shown ? 1 : 0;
    // Without this, a hidden edit box would keep the focus, and OnMessage would go on withholding
    // the arrow keys from the model.
    if (!shown && control == g_focusedControl) ClearFocusedControl();
}

bool EditorPanel::IsPartShown(int32_t part) const {
    const Control* control = Part(part);
    return control && control->visible;
}

Rect EditorPanel::PartRect(int32_t part) const {
    const Control* control = Part(part);
    return control ? control->rect : Rect{};
}

// Takes a place relative to the panel, as in the tables above, and adds the panel's own position.
// PartRect returns the stored rect without subtracting it again, so its result must not be passed
// straight back in here.
void EditorPanel::MovePart(int32_t part, const Rect& r) {
    if (Control* control = Part(part)) {
        control->SetRect(
            Rect{rect.left + r.left, rect.top + r.top, rect.left + r.right, rect.top + r.bottom});
        // Picks out the area labels, whose frame pieces have to be laid out again for the new
        // size; child ids are positive and fail the first test.
        if (part < 0 && part >= AREA_PRICE) control->LayoutFrame(control->rect, control->frame);
    }
}

// A part that is missing or is not a CheckBox counts as not checked.
bool EditorPanel::IsChecked(int32_t childId) const {
    const auto* box = dynamic_cast<const CheckBox*>(Part(childId));
    return box && box->checked;
}

std::u16string EditorPanel::PartText(int32_t childId) const {
    const Control* control = Part(childId);
    if (const auto* box = dynamic_cast<const EditBox*>(control)) return box->editText;
    if (const auto* label = dynamic_cast<const Label*>(control)) return ToU16String(label->caption);
    return u"";
}

// Picture buttons show no caption over their picture: their texts are the tooltips the
// model gives them.
void EditorPanel::SetPartText(int32_t childId, const std::u16string& value) {
    Control* control = Part(childId);
    if (auto* box = dynamic_cast<EditBox*>(control)) {
        box->SetText(ToWString(value));
    } else if (auto* button = dynamic_cast<Button*>(control)) {
        if (button->imageMode != BUTTON_IMAGE_PICTURES) button->SetCaption(ToWString(value));
    } else if (auto* label = dynamic_cast<Label*>(control)) {
        label->SetCaption(ToWString(value));
    }
}

void EditorPanel::FillComboBox(int32_t childId, const std::vector<std::u16string>& items,
                               bool keepSelection) {
    auto* combo = dynamic_cast<ComboBox*>(Part(childId));
    if (!combo) return;
    const int32_t kept = combo->selected;
    combo->Clear();
    for (size_t k = 0; k < items.size(); ++k) combo->AddItem(ToWString(items[k]).c_str(), static_cast<int32_t>(k));
    const int32_t count = combo->ItemCount();
    int32_t selection = keepSelection && kept >= 0 && kept < count ? kept : 0;
    if (!keepSelection && childId == ID_LANGUAGE && Shell().Strings().language >= 0 &&
        Shell().Strings().language < count)
        selection = Shell().Strings().language;
    combo->SetSelection(selection);
}

void EditorPanel::FocusPart(int32_t childId) {
    SetFocusedControl(Part(childId));
}

// This and the four methods after it take a scroll bar index from 0 to SCROLL_BAR_COUNT - 1, not a
// BAR_ part number. The index is not checked, and the bars must have been created.
int32_t EditorPanel::ScrollPosition(int32_t bar) const {
    return scrollBars[bar]->position;
}
int32_t EditorPanel::ScrollPageSize(int32_t bar) const {
    return scrollBars[bar]->pageSize;
}
void EditorPanel::SetScrollPosition(int32_t bar, int32_t position) {
    scrollBars[bar]->SetPosition(position);
}
void EditorPanel::SetScrollRange(int32_t bar, int32_t min, int32_t max) {
    scrollBars[bar]->SetRange(min, max);
}
void EditorPanel::SetScrollPageSize(int32_t bar, int32_t pageSize) {
    scrollBars[bar]->SetPageSize(pageSize);
}

// Null while there is no avatar. The pointer is borrowed from the shared g_actor, which
// StartNewActor replaces, so callers should ask again rather than keep it.
G_Actor* EditorPanel::Actor() {
    return g_actor.get();
}

StringTable& EditorPanel::Strings() {
    return Shell().Strings();
}

int32_t EditorPanel::TextWidth(uint32_t textId) {
    return Width(UiText(textId));
}

// Gives 0 while there is no application object.
uint32_t EditorPanel::FrameTime() const {
    return g_application ? g_application->frameTime : 0;
}

// A secondTextId of 0 means there is a single text. Two texts are joined with nothing between
// them, so any space or line break has to be part of the texts themselves.
void EditorPanel::ShowMessage(uint32_t textId, uint32_t secondTextId, uint32_t titleId) {
    if (secondTextId == 0)
        ShowMessageDialog(textId, titleId, MESSAGE_OK, nullptr, 0);
    else
        ShowMessageDialogText(UiText(textId) + UiText(secondTextId), UiText(titleId), MESSAGE_OK, nullptr, 0);
}

// Inside this method the plain name would find this member, so the global function that takes an
// address is called with a leading ::. The account page is appended directly to base, which must
// therefore end with its separator.
void EditorPanel::OpenWebPage(PanelWebPage page) {
    const std::string& base = Shell().Endpoints().webBase;
    switch (page) {
        case PanelWebPage::ACCOUNT:
            ::OpenWebPage(base + "my.aspx?mc=account&to=pay");
            break;
        case PanelWebPage::REGISTRATION:
            OpenRegistrationPage(base);
            break;
        case PanelWebPage::PASSWORD_RESET:
            ::OpenWebPage(WebPages::PasswordReset(base));
            break;
    }
}

void EditorPanel::SetHandCursor() {
    ShowPointingHand();
}

void EditorPanel::PageShown(int32_t page) {
    DiagnosticsLog::Page(page);
    framesUntilDrawnLine = 2;
}

void EditorPanel::StartNewActor() {
    g_actor = NewEditorActor(dynamic_cast<ActorHost*>(g_application));
}
