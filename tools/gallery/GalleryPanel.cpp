// The widget gallery's panel: buttons normal and pressed in each style, check boxes and
// radio buttons, framed labels, edit boxes (one with a selection, a password box, a digits
// box, several lines), a closed and an open drop-down list, a scrolled list and scroll bars.
#include "tools/gallery/GalleryPanel.h"

#include <iterator>

#include "framework/render/RenderOps.h"
#include "framework/text/Text.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/EditBox.h"

namespace {

// Both columns are COLUMN wide: the left one runs from 20 to 302 and the right one from 330 to
// 612, which leaves a gap of 28 between them.
constexpr int32_t LEFT = 20;    // the left column, relative to the panel
constexpr int32_t RIGHT = 330;  // the right column
constexpr int32_t COLUMN = 282;
constexpr uint32_t HEADING_COLOUR = 0xFF2D46B4u;
constexpr uint32_t RULE_COLOUR = 0xFFCCD2DDu;
constexpr uint32_t ROW_TEXT = 0xFF21252Eu;
constexpr uint32_t ROW_NUMBER = 0xFF6C7585u;

// The gallery's own headings, in the string table's column order.
const wchar_t* const HEADINGS[][5] = {
    {L"按鈕", L"按钮", L"Buttons", L"ボタン", L"Boutons"},
    {L"選項", L"选项", L"Choices", L"選択", L"Choix"},
    {L"文字輸入", L"文字输入", L"Text entry", L"テキスト入力", L"Saisie"},
    {L"下拉清單", L"下拉列表", L"Drop-down lists", L"ドロップダウン", L"Listes déroulantes"},
    {L"捲動清單", L"滚动列表", L"Scrolled list", L"スクロールリスト", L"Liste défilante"},
    {L"捲軸", L"滚动条", L"Scroll bars", L"スクロールバー", L"Barres de défilement"},
};
// The order must follow the rows of HEADINGS, since Draw picks a heading as
// HEADINGS[heading][language].
enum Heading { HEADING_BUTTONS, HEADING_CHOICES, HEADING_TEXT, HEADING_LISTS, HEADING_LIST, HEADING_BARS };

// String ids within group 2 of the string table, in the order the rows are shown; a row's printed
// number is its index here plus one. The scroll range and the drawing loop both take the array's
// size, so they follow when an entry is added.
const uint32_t ACTION_KEYS[] = {1353, 1354, 1355, 1356, 1357, 1358, 1359, 1361, 4046,
                                1362, 1363, 1364, 1365, 1366, 1367, 1368, 1369};
// Pixels per row, used both to work out how many rows fit in the area and to space their
// baselines.
constexpr int32_t ACTION_ROW = 16;

const int32_t LIGHT_BUTTON[18] = {1006001, 1006002, 1006003, 1006004, 1006005, 1006006,
                                  1006007, 1006008, 1006009, 1006010, 1006011, 1006012,
                                  1006013, 1006014, 1006015, 1006016, 1006017, 1006018};
const int32_t OUTLINE_BUTTON[18] = {1007001, 1007002, 1007003, 1007004, 1007005, 1007006,
                                    1007007, 1007008, 1007009, 1007010, 1007011, 1007012,
                                    1007013, 1007014, 1007015, 1007016, 1007017, 1007018};

// Replaces '\n' by '\r' one for one in its own copy, so the length stays the same; AddTexts passes
// the multi-line box's text through it.
std::wstring Lines(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'\n') c = L'\r';
    return text;
}

}  // namespace

// Only a reference to the string table is kept, so the table must outlive the panel. The language
// must be 0 to 4: it indexes the five columns of HEADINGS and also selects the item in the
// language list.
GalleryPanel::GalleryPanel(const StringTable& strings, int32_t language)
    : strings(strings), language(language) {
    keyboardNavigation = 1;
}

GalleryPanel::~GalleryPanel() = default;

// Copies the UTF-16 units one by one; wchar_t is 16 bits wide on Windows, so surrogate pairs stay
// intact.
std::wstring GalleryPanel::T(uint32_t id) const {
    const std::u16string text = strings.GetString(id);
    return std::wstring(text.begin(), text.end());
}

void GalleryPanel::OnCreate() {
    Widget::OnCreate();  // the default panel frame
    // Keeps the controls' area below the top 24 pixels, where Draw writes the title at baseline
    // 16.
    SetInnerRect(0, 24, rect.Width(), rect.Height());
    AddLists();  // first, so the open list is drawn over the controls added after it
    AddButtons();
    AddChoices();
    AddTexts();
    AddScrollBars();
}

// The rectangles given to the Add functions are relative to the panel, unlike those of the member
// scroll bars, to which AddScrollBars adds the panel's own corner.
void GalleryPanel::AddButtons() {
    const int32_t y = 58;
    AddButton(101, T(111), Rect{LEFT, y, LEFT + 64, y + 22}, BUTTON_IMAGE_FRAMES);
    // Setting the field directly shows the pressed look from the first frame, with no mouse
    // involved.
    AddButton(102, T(111), Rect{LEFT + 72, y, LEFT + 136, y + 22}, BUTTON_IMAGE_FRAMES)->pressed = 1;
    // Ids 3 and 4 are used for several buttons; that has no effect here because OnCommand ignores
    // every id.
    AddButton(3, T(356), Rect{LEFT + 144, y, LEFT + 208, y + 22}, BUTTON_IMAGE_FRAMES);
    AddButton(3, T(356), Rect{LEFT + 216, y, LEFT + 280, y + 22}, BUTTON_IMAGE_FRAMES)->pressed = 1;
    const int32_t y2 = y + 30;
    // i = 0 gives button 103 at x 20 to 84 in the normal state, i = 1 gives button 104 at x 92 to
    // 156 in the pressed state.
    for (int i = 0; i < 2; ++i) {
        Button* light = AddButton(103 + i, T(506), Rect{LEFT + 72 * i, y2, LEFT + 64 + 72 * i, y2 + 22},
                                  BUTTON_IMAGE_FRAMES);
        light->SetImages(18, LIGHT_BUTTON);
        light->textColour = Colour::FromArgb(0xFF000000u);
        light->pressed = static_cast<uint8_t>(i);
    }
    Button* outline = AddButton(105, T(529), Rect{LEFT + 144, y2, LEFT + 252, y2 + 22}, BUTTON_IMAGE_FRAMES);
    outline->SetImages(18, OUTLINE_BUTTON);
    outline->textColour = Colour::FromArgb(0xFF000000u);
    AddButton(4, L"", Rect{LEFT + 258, y2 + 3, LEFT + 274, y2 + 19}, BUTTON_IMAGE_FRAMES);
    AddButton(4, L"", Rect{LEFT + 278, y2 + 3, LEFT + 294, y2 + 19}, BUTTON_IMAGE_FRAMES)->pressed = 1;
}

void GalleryPanel::AddChoices() {
    const int32_t y = 146;
    AddCheckBox(201, T(472), false, Rect{LEFT, y, LEFT + 130, y + 16});
    AddCheckBox(202, T(469), true, Rect{LEFT + 140, y, LEFT + COLUMN, y + 16});
    AddRadioButton(203, 1, T(514), true, Rect{LEFT, y + 22, LEFT + COLUMN, y + 38});
    AddRadioButton(204, 1, T(470), false, Rect{LEFT, y + 44, LEFT + 130, y + 60});
    AddRadioButton(205, 1, T(471), false, Rect{LEFT + 140, y + 44, LEFT + COLUMN, y + 60});
}

// Each labelled row is 24 high and starts 30 below the last one: 240, 270 and 300. The multi-line
// box follows at 332.
void GalleryPanel::AddTexts() {
    const int32_t y = 240;
    const int32_t labelWidth = 104;
    AddLabel(300, T(441), Rect{LEFT, y, LEFT + labelWidth, y + 24});
    EditBox* name = AddEditBox(301, Rect{LEFT + labelWidth + 8, y, LEFT + COLUMN, y + 24}, EDIT_SINGLE_LINE);
    name->SetText(T(421));
    // An anchor apart from the caret makes a selection, here the first half of the text: 9 units
    // would give 0 to 4. SetText has to come first because the caret is worked out from the stored
    // text.
    name->anchorIndex = 0;
    name->caretIndex = static_cast<int32_t>(name->editText.size() / 2);

    AddLabel(302, T(87), Rect{LEFT, y + 30, LEFT + labelWidth, y + 54});
    AddEditBox(303, Rect{LEFT + labelWidth + 8, y + 30, LEFT + COLUMN, y + 54}, EDIT_PASSWORD)
        ->SetText(L"avatar2024");

    AddLabel(304, T(405), Rect{LEFT, y + 60, LEFT + labelWidth, y + 84});
    EditBox* digits =
        AddEditBox(305, Rect{LEFT + labelWidth + 8, y + 60, LEFT + COLUMN, y + 84}, EDIT_DIGITS);
    digits->SetText(L"1024");
    // Caret and anchor together mean no selection; 4 is the end of "1024" and has to change with
    // that text.
    digits->caretIndex = digits->anchorIndex = 4;
    SetFocusedControl(digits);  // its caret shows

    EditBox* lines = AddEditBox(306, Rect{LEFT, y + 92, LEFT + COLUMN, y + 172}, EDIT_MULTI_LINE);
    lines->SetText(Lines(T(526)));
}

void GalleryPanel::AddLists() {
    const int32_t y = 58;
    ComboBox* languages = AddComboBox(401, Rect{RIGHT, y, RIGHT + 150, y + 18});
    // The items must stand in the order of the language numbers, because the language is used as
    // the index to select. Note the gap in the ids: 480 is not in the list.
    for (uint32_t id : {476u, 477u, 478u, 479u, 481u}) languages->AddItem(T(id).c_str(), 0);
    languages->SetSelection(language);

    ComboBox* styles = AddComboBox(402, Rect{RIGHT + 160, y, RIGHT + COLUMN, y + 18});
    // Adds eleven items, 458 to 468, each carrying its own string id as its value.
    for (uint32_t id = 458; id <= 468; ++id) styles->AddItem(T(id).c_str(), static_cast<int32_t>(id));
    styles->SetSelection(4);
    styles->scrollBarWidth = 14;
    styles->listHeight = 82;
    // The sizes above are plain field writes, so the box is given its own rectangle again to lay
    // itself out with them. The list's scroll bar is set up only after that.
    styles->SetRect(styles->rect);
    styles->listScrollBar.SetPageSize(5);
    // With five rows to a page, position 3 shows items 3 to 7, so the selected item 4 and the
    // highlighted item 5 are both in view.
    styles->listScrollBar.SetPosition(3);
    styles->highlighted = 5;
    styles->open = 1;
}

// Uses two coordinate systems: the member bars and actionArea include the panel's corner, while
// labels, buttons and dialogArea are relative to the panel. Moving an item means changing the
// right kind of value, and for the list both actionArea and label 500, which cover the same place.
void GalleryPanel::AddScrollBars() {
    // The scrolled list of actions: a framed area and its bar, held by the panel.
    actionArea = Rect{rect.left + RIGHT, rect.top + 180, rect.left + RIGHT + COLUMN - 16, rect.top + 290};
    AddLabel(500, L"", Rect{RIGHT, 180, RIGHT + COLUMN - 16, 290});
    // New children go to the front of the list, so front() is the label just added; nothing may be
    // added between these two lines.
    Control* area = children.front();
    const int32_t field[9] = {4001001, 4001002, 4001003, 4001004, 4001005,
                              4001006, 4001007, 4001008, 4001009};
    area->SetFrameImages(field);

    actionBar.orientation = SCROLL_VERTICAL;
    // The bar is 14 wide, 2 away from the area, and ends exactly at the column's right edge.
    actionBar.SetRect(Rect{actionArea.right + 2, actionArea.top, actionArea.right + 16, actionArea.bottom});
    AttachMember(&actionBar);
    actionBar.SetRange(0, static_cast<int32_t>(std::size(ACTION_KEYS)));
    // The area is 110 high, so (110 - 8) / 16 gives 6 whole rows; position 2 then shows the rows
    // numbered 003 to 008.
    actionBar.SetPageSize((actionArea.Height() - 8) / ACTION_ROW);
    actionBar.SetPosition(2);

    const int32_t y = rect.top + 330;
    horizontalBar.orientation = SCROLL_HORIZONTAL;
    horizontalBar.SetRect(Rect{rect.left + RIGHT, y, rect.left + RIGHT + COLUMN, y + 14});
    AttachMember(&horizontalBar);
    horizontalBar.SetRange(0, 100);
    horizontalBar.SetPageSize(30);
    horizontalBar.SetPosition(40);

    pressedBar.SetRect(Rect{rect.left + RIGHT, y + 26, rect.left + RIGHT + 14, y + 126});
    AttachMember(&pressedBar);
    pressedBar.SetRange(0, 50);
    pressedBar.SetPageSize(10);
    pressedBar.SetPosition(50);
    // Set by hand, like the buttons' pressed field, so the pressed look shows without a mouse.
    pressedBar.pressedPart = 2;

    emptyBar.SetRect(Rect{rect.left + RIGHT + 24, y + 26, rect.left + RIGHT + 38, y + 126});
    AttachMember(&emptyBar);
    emptyBar.SetRange(0, 0);  // nothing to scroll: no thumb

    // The top at 356 lines up with the two upright bars, whose y + 26 is 330 + 26 below the
    // panel's top. The pointer is kept for TooltipTarget.
    tooltipButton = AddButton(601, T(111), Rect{RIGHT + 60, 356, RIGHT + 140, 378}, BUTTON_IMAGE_FRAMES);
    tooltipButton->tooltip = T(527);

    // A small dialog as the editor shows them: the panel frame, a line of text, two buttons.
    dialogArea = Rect{RIGHT + 60, 400, RIGHT + COLUMN, 490};
    AddButton(
        602, T(111),
        Rect{dialogArea.left + 40, dialogArea.bottom - 30, dialogArea.left + 100, dialogArea.bottom - 10},
        BUTTON_IMAGE_FRAMES);
    AddButton(
        3, T(356),
        Rect{dialogArea.right - 100, dialogArea.bottom - 30, dialogArea.right - 40, dialogArea.bottom - 10},
        BUTTON_IMAGE_FRAMES);
    // Added after its two buttons on purpose: later children are drawn earlier, so the framed
    // background ends up behind them.
    AddLabel(603, L"", dialogArea);
    const int32_t panelFrame[9] = {14004001, 14004002, 14004003, 14004004, 14004005,
                                   14004006, 14004007, 14004008, 14004009};
    children.front()->SetFrameImages(panelFrame);
}

// Before OnCreate has made the button, the result is a default Rect.
Rect GalleryPanel::TooltipTarget() const {
    return tooltipButton ? tooltipButton->rect : Rect{};
}

bool GalleryPanel::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    // The halves of lParam are signed: 0xFFFE must become -2, as happens when the mouse is
    // captured and dragged past the window's left or top edge.
    const int32_t x = static_cast<int16_t>(lParam & 0xFFFF);
    const int32_t y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    // The member bars are offered the message before the panel's normal handling, and the first
    // one to take it ends the search. A new bar must be added here and to the matching loop in
    // Draw.
    for (ScrollBar* bar : {&actionBar, &horizontalBar, &pressedBar, &emptyBar})
        if (bar->OnMouse(message, x, y, wParam, lParam)) return true;
    return Widget::OnMessage(message, wParam, lParam);
}

void GalleryPanel::OnCommand(int32_t, int32_t, Control*) {}  // nothing here closes the panel

void GalleryPanel::DrawHeading(int32_t x, int32_t y, const wchar_t* heading) {
    text->SetText(heading);
    text->Draw(rect.left + x, rect.top + y, Colour::FromArgb(HEADING_COLOUR));
    const int32_t end = rect.left + x + COLUMN;
    RenderSetColour(Colour::FromArgb(RULE_COLOUR));
    // The rule starts 8 pixels after the heading, so the width is read while that text is still
    // set, and it ends at the column's right edge.
    RenderLine(rect.left + x + text->GetWidth() + 8, rect.top + y - 4, end, rect.top + y - 4);
}

// Reads position and page size from actionBar on each draw, so scrolling needs no other notice to
// the list.
void GalleryPanel::DrawActionRows() {
    const int32_t first = actionBar.position;
    const int32_t rows = actionBar.pageSize;
    // Cuts off names too long for the area, so they do not run under the bar.
    RenderSetClip(&actionArea);
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t i = first + r;
        // Near the end a page may be only partly filled: from position 14, rows 14 to 16 are drawn
        // and 17 stops the loop. It must be a break, not a return, so that the clip is still
        // cleared.
        if (i >= static_cast<int32_t>(std::size(ACTION_KEYS))) break;
        const int32_t baseline = actionArea.top + 16 + r * ACTION_ROW;
        wchar_t number[8];
        swprintf(number, 8, L"%03d", i + 1);
        text->SetText(number);
        text->Draw(actionArea.left + 8, baseline, Colour::FromArgb(ROW_NUMBER));
        const std::u16string name = strings.GetGroupString(2, ACTION_KEYS[i]);
        text->SetText(std::wstring(name.begin(), name.end()));
        text->Draw(actionArea.left + 44, baseline, Colour::FromArgb(ROW_TEXT));
    }
    RenderClearClip();
}

void GalleryPanel::Draw() {
    if (!visible) return;
    // Frame and children come first; the texts below are painted over them, including the title
    // and question on the small dialog's frame.
    Widget::Draw();
    text->SetText(T(115));
    text->Draw(rect.left + 12, rect.top + 16, Colour::FromArgb(0xFFFFFFFFu));
    DrawHeading(LEFT, 46, HEADINGS[HEADING_BUTTONS][language]);
    DrawHeading(LEFT, 134, HEADINGS[HEADING_CHOICES][language]);
    DrawHeading(LEFT, 228, HEADINGS[HEADING_TEXT][language]);
    DrawHeading(RIGHT, 46, HEADINGS[HEADING_LISTS][language]);
    DrawHeading(RIGHT, 168, HEADINGS[HEADING_LIST][language]);
    DrawHeading(RIGHT, 318, HEADINGS[HEADING_BARS][language]);
    DrawActionRows();
    text->SetText(T(115));
    text->Draw(rect.left + dialogArea.left + 10, rect.top + dialogArea.top + 16,
               Colour::FromArgb(0xFFFFFFFFu));
    std::wstring question = T(484);
    // Keeps only the first line; without a line feed find gives npos and substr keeps the whole
    // text.
    question = question.substr(0, question.find(L'\n'));
    text->SetText(question);
    text->Draw(rect.left + dialogArea.left + 14, rect.top + dialogArea.top + 46, Colour::FromArgb(ROW_TEXT));
    for (ScrollBar* bar : {&actionBar, &horizontalBar, &pressedBar, &emptyBar}) bar->Draw();
    // Headings and rows leave other colours set, so white is restored for whatever is drawn next.
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
}
