// The application's list of top-level widgets: adding, removing (deferred while a dispatch
// runs), bringing to the front, finding, hit-testing and drawing them, and the kept
// exception of a window procedure.
#include <algorithm>

#include "framework/ui/Application.h"
#include "framework/ui/Widget.h"

// Keeps the top-level widgets in one vector whose order is the stacking order, last being
// front-most. The first widget added to an empty list becomes the frame widget, which is drawn
// last and skipped by hit-testing. Removal unlinks a widget at once, but while dispatchDepth is
// above zero its deletion waits in pendingDeletes until LeaveDispatch brings the depth back to
// zero.
Widget* Application::AddWidget(Widget* parentWidget, const wchar_t* /*name*/, const Rect* area, bool isModal,
                               Widget* widget) {
    if (!widget) widget = new Widget();
    widget->parent = parentWidget;
    widget->modal = isModal ? 1 : 0;
    widget->SetRect(area ? *area : Rect{});
    widget->OnCreate();
    // The widget is not listed yet, so this only makes it active; push_back then puts it in front.
    BringToFront(widget);
    if (widgets.empty()) {
        frameWidget = widget;
        widget->modal = 0;
    }
    widgets.push_back(widget);
    return widget;
}

void Application::RemoveWidget(Widget* widget) {
    if (!widget || !IsListed(widget)) return;
    if (widget == frameWidget) frameWidget = nullptr;
    widgets.erase(std::find(widgets.begin(), widgets.end(), widget));
    if (activeWidget == widget) activeWidget = nullptr;
    DeleteOrDefer(widget);
    // The front-most remaining widget becomes active, or none if the list is empty.
    BringToFront(widgets.empty() ? nullptr : widgets.back());
}

void Application::BringToFront(Widget* widget) {
    auto it = std::find(widgets.begin(), widgets.end(), widget);
    // Moves one widget to the end and keeps the others' order: bringing B forward turns A B C D
    // into A C D B.
    if (it != widgets.end()) std::rotate(it, it + 1, widgets.end());
    activeWidget = widget;
}

Widget* Application::FindWidget(int32_t widgetId) {
    for (Widget* widget : widgets)
        if (widget->id == widgetId) return widget;
    return nullptr;
}

Widget* Application::HitTestWidgets(int32_t x, int32_t y) {
    // An active modal widget makes every lookup return null, even at a point inside that widget.
    if (activeWidget && activeWidget->modal) return nullptr;
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        Widget* widget = *it;
        // A hidden panel is not hit, as it is not drawn.
        if (widget && widget != frameWidget && widget->visible && widget->HitTest(x, y) && widget->enabled)
            return widget;
    }
    return nullptr;
}

// Back-most first, then the active widget, then the frame widget on top whatever its flag.
void Application::DrawWidgets() {
    // Draw may change the list, so the loop walks a copy and IsListed compares pointers before any
    // widget is dereferenced.
    const std::vector<Widget*> snapshot = widgets;
    for (Widget* widget : snapshot) {
        if (widget == activeWidget || widget == frameWidget || !IsListed(widget)) continue;
        if (widget->visible) widget->Draw();
    }
    if (activeWidget && activeWidget != frameWidget && IsListed(activeWidget) && activeWidget->visible)
        activeWidget->Draw();
    if (frameWidget) frameWidget->Draw();
}

void Application::DeleteWidgets() {
    if (activeWidget != frameWidget) activeWidget = nullptr;
    std::vector<Widget*> doomed;
    for (Widget* widget : widgets)
        if (widget != frameWidget) doomed.push_back(widget);
    // Unlinking comes before deletion, so a destructor that consults the list no longer finds the
    // doomed widgets.
    widgets.erase(std::remove_if(widgets.begin(), widgets.end(), [this](Widget* w) { return w != frameWidget; }),
                  widgets.end());
    for (Widget* widget : doomed) DeleteOrDefer(widget);
}

bool Application::IsListed(const Widget* widget) const {
    return widget && std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
}

void Application::DeleteOrDefer(Widget* widget) {
    if (dispatchDepth > 0)
        pendingDeletes.push_back(widget);
    else
        delete widget;
}

void Application::DeletePending() {
    while (!pendingDeletes.empty()) {
        Widget* widget = pendingDeletes.back();
        // Popped before the delete, so widgets queued by a destructor are picked up by the same
        // loop.
        pendingDeletes.pop_back();
        delete widget;
    }
}

void Application::LeaveDispatch() {
    if (dispatchDepth > 0) --dispatchDepth;
    if (dispatchDepth == 0) DeletePending();
}

void Application::CaptureException(std::exception_ptr error) {
    // The first exception is kept; later ones are dropped until it has been rethrown.
    if (!capturedException) capturedException = error;
}

void Application::RethrowCapturedException() {
    if (!capturedException) return;
    std::exception_ptr error = capturedException;
    // Cleared before throwing, or the next call would throw the same exception again.
    capturedException = nullptr;
    std::rethrow_exception(error);
}
