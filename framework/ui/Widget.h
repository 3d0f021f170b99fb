// Widget: the base of every panel, dialog and control of the editor's toolkit. A rectangle in
// main-window client coordinates with a nine-image frame, a caption font, child controls, a
// tooltip and mouse dragging. Fields are public: derived panels read and set them directly.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "framework/render/Colour.h"
#include "framework/render/ImageRecord.h"
#include "framework/render/Rect.h"
#include "framework/ui/FrameLayout.h"

class Control;
class Text;
class Label;
class Button;
class CheckBox;
class RadioButton;
class ComboBox;
class EditBox;

// Toolkit operations that fail on a bad argument return this, and 0 on success.
constexpr int32_t TOOLKIT_E_INVALIDARG = static_cast<int32_t>(0x80070057u);
constexpr int FRAME_IMAGE_COUNT = FRAME_CELL_COUNT;
// The default frame of a panel: images 14004001 to 14004009 in frame order.
constexpr int32_t DEFAULT_FRAME_FIRST_IMAGE = 14004001;

// The application's font file (the widgets' captions), or the default face without one.
std::wstring GetApplicationFontName();

// Window message arguments as the window procedure receives them (WPARAM, LPARAM).
using MessageWParam = uintptr_t;
using MessageLParam = intptr_t;

class Widget {
public:
    Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Virtual operations, in their fixed slot order.
    virtual ~Widget();
    virtual bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam);
    virtual void SetRect(Rect newRect);
    virtual void OnCommand(int32_t code, int32_t childId, Control* child);
    virtual void DragTo(int32_t x, int32_t y);
    virtual void OnMouseMove(int32_t x, int32_t y);
    virtual void Close();
    virtual void OnCreate();
    virtual bool LoadImage(int32_t imageNumber, ImageRecord& image);
    virtual void LayoutFrame(Rect area, ImageRecord* images);
    virtual void Draw();
    virtual bool HitTest(int32_t x, int32_t y);
    virtual void SetFont(const std::wstring& fontFile, int32_t pixelSize);

    // Loads the nine images (numbers in frame order) in the order corners, edges, centre,
    // stopping with false at the first failure; then lays the frame out for rect and makes
    // the centre cell the inner rectangle.
    bool SetFrameImages(const int32_t (&imageNumbers)[FRAME_IMAGE_COUNT]);
    void SetInnerRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetTextColour(Colour colour);
    std::wstring GetTooltip() const;

    // Children. AddChild takes ownership and puts the control at the front of the list.
    int32_t AddChild(Control* control);
    // For a control held inside another control rather than in a child list.
    int32_t AttachMember(Control* control);
    // The newest enabled, visible child whose HitTest accepts the point.
    Control* ChildAt(int32_t x, int32_t y);
    // OnCommand (code, sender's id, sender) when force or notifyAlways is set.
    void Notify(int32_t code, bool force, Control* sender);
    // The focus walk with Tab and the arrow keys among this widget's children.
    void FocusNext(bool forward);
    void FocusDefaultChild();

    // Factories of the controls (framework/ui/controls): each takes a control already made
    // or null (then makes one with this widget as parent), places it at the rectangle given
    // relative to this widget's top-left corner, sets its id and properties and attaches it.
    Label* AddLabel(int32_t childId, const std::wstring& caption, Rect area, Label* control = nullptr);
    Button* AddButton(int32_t childId, const std::wstring& caption, Rect area, int32_t imageMode,
                      Button* control = nullptr);
    CheckBox* AddCheckBox(int32_t childId, const std::wstring& caption, bool checked, Rect area,
                          CheckBox* control = nullptr);
    RadioButton* AddRadioButton(int32_t childId, int32_t group, const std::wstring& caption, bool checked,
                                Rect area, RadioButton* control = nullptr);
    ComboBox* AddComboBox(int32_t childId, Rect area, ComboBox* control = nullptr);
    EditBox* AddEditBox(int32_t childId, Rect area, int32_t mode, EditBox* control = nullptr);
    // Unchecks every radio button child of the group. None of them notifies, unless this
    // widget has notifyAlways set: then each tells it NOTIFY_RADIO.
    void UncheckRadioGroup(int32_t group);

    uint8_t keyboardNavigation = 0;
    uint8_t notifyAlways = 0;
    uint8_t mouseEnabled = 1;
    uint8_t modal = 0;
    int32_t dragX = 0;
    int32_t dragY = 0;
    uint8_t dragging = 0;
    Rect innerRect;
    uint32_t lastMouseTime = 0;
    std::list<Control*> children;  // newest first
    int32_t id = 0;
    Widget* parent = nullptr;
    Control* hoveredChild = nullptr;
    Text* text = nullptr;
    int32_t fontSize = 12;
    Colour textColour = Colour::FromArgb(0xFF000000u);
    int32_t baselineOffset = 9;
    Rect rect;
    ImageRecord frame[FRAME_IMAGE_COUNT];
    Colour frameTint = Colour::FromArgb(0xFFFFFFFFu);
    uint8_t enabled = 1;
    uint8_t visible = 1;
    std::wstring tooltip;

protected:
    bool HandleKeyMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam);
    bool HandleMouseMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam);
    bool HoldsFocusedChild() const;
    // The nine frame images at their cells, tinted by frameTint.
    void DrawFrame();
    // The tooltip near the cursor, kept inside the window.
    void DrawTooltip();
    // The tooltip's frame around box (client coordinates), in white. One frame serves every
    // widget: it is loaded the first time a tooltip is drawn, and not again, even when that failed.
    void DrawTooltipFrame(const Rect& box);
    // A rectangle given relative to this widget, in client coordinates.
    Rect ToClient(Rect area) const {
        return Rect{area.left + rect.left, area.top + rect.top, area.right + rect.left,
                    area.bottom + rect.top};
    }
};
