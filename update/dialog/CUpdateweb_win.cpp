// The browser control's host: an OLE client site that is also its in-place site and frame, the
// control created in place over the whole window, and Navigate called through its dispatch
// interface (dispatch id 0x68) as the control's type library describes it.
#include "update/dialog/CUpdateweb.h"

#include "framework/platform/ComPtr.h"
#include "update/dialog/UpdateDiagnostics.h"

#include <ole2.h>

namespace {

// Hosts a browser control in a window through OLE in-place activation. The window procedure makes
// a CUpdateweb on WM_NCCREATE, keeps its pointer in the window's user data and deletes it on
// WM_NCDESTROY. The control is not made until the first Navigate: CreateBrowser activates it, and
// the control calls back into Site for its parent window and rectangle. Resize passes later size
// changes on. A failed creation sets unavailable_, which stops further attempts and makes Paint
// show a text instead. The control must be closed before Site is deleted.
const wchar_t CLASS_NAME[] = L"CUpdateweb";
const CLSID CLSID_Browser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
constexpr DISPID DISPID_NAVIGATE_METHOD = 0x68;

}  // namespace

// The site lives as long as its host window; the control's references to it end when the
// control is closed, so its reference count is only nominal.
class CUpdateweb::Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
public:
    explicit Site(HWND window) : window_(window) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // IUnknown is answered with the same pointer as IOleClientSite, since COM compares
        // IUnknown pointers to tell whether two interfaces belong to one object. IOleWindow is a
        // base of both the in-place site and the frame, so one of them has to be picked. Success
        // calls no AddRef because the count is not kept.
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
            *object = static_cast<IOleClientSite*>(this);
        } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
            *object = static_cast<IOleInPlaceSite*>(this);
        } else if (IsEqualIID(iid, IID_IOleInPlaceFrame) || IsEqualIID(iid, IID_IOleInPlaceUIWindow)) {
            *object = static_cast<IOleInPlaceFrame*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    // Constant results: a Release by the control never destroys the site. CUpdateweb owns it and
    // deletes it in its destructor.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker) *moniker = nullptr;
        return E_NOTIMPL;
    }
    // The control is told that it stands alone, without a containing document; the out pointer is
    // cleared as COM expects on failure.
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
        if (container) *container = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (shared by the in-place site and the frame)
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    // Called while the control is being activated. The frame is this same object, and a null
    // document window tells the control that frame and document window are one. Position and clip
    // are both the whole client area, so the control fills the window.
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT position, LPRECT clip,
                                               LPOLEINPLACEFRAMEINFO info) override {
        if (!frame || !document || !position || !clip || !info) return E_POINTER;
        *frame = static_cast<IOleInPlaceFrame*>(this);
        *document = nullptr;
        GetClientRect(window_, position);
        *clip = *position;
        info->fMDIApp = FALSE;
        // The frame window is the top-level window above the host, not the host itself, which
        // GetWindow returns as the parent.
        info->hwndFrame = GetAncestor(window_, GA_ROOT);
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    // The control's wish for another rectangle is accepted but not acted on: its size follows the
    // host window alone, through Resize.
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, menus or accelerators.
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return OLE_E_INVALIDRECT; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE says that the keystroke was not used here, so the control goes on handling it.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    HWND window_;
};

bool CUpdateweb::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = CLASS_NAME;
    // A second registration counts as success, so the call may be repeated. The class has no
    // background brush; Paint fills the window itself.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Null before WM_NCCREATE has stored the object and after WM_NCDESTROY has cleared it, so message
// handlers test the result. The window must be of this class, as the user data is cast unchecked.
CUpdateweb* CUpdateweb::FromWindow(HWND window) {
    return reinterpret_cast<CUpdateweb*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

CUpdateweb::CUpdateweb(HWND window) : window_(window), site_(new Site(window)) {}

// The control holds uncounted pointers to the site, so it has to let go of them before the site is
// deleted.
CUpdateweb::~CUpdateweb() {
    CloseBrowser();
    delete site_;
}

LRESULT CALLBACK CUpdateweb::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
            case WM_NCCREATE:
                // Stored on WM_NCCREATE so that the WM_SIZE and WM_PAINT that follow find the
                // object.
                SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new CUpdateweb(window)));
                break;
            case WM_NCDESTROY:
                // The last message a window gets, so no later one needs the object.
                delete FromWindow(window);
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                break;
            case WM_SIZE:
                if (CUpdateweb* host = FromWindow(window)) host->Resize();
                return 0;
            case WM_ERASEBKGND:
                // Claims the erasing as done without drawing, which avoids flicker; Paint covers
                // the whole area.
                return 1;
            case WM_PAINT:
                if (CUpdateweb* host = FromWindow(window)) {
                    host->Paint();
                    return 0;
                }
                break;
            default:
                break;
        }
    } catch (...) {
        // No exception may pass through the system's call into this procedure. FALSE on
        // WM_NCCREATE makes the window's creation fail, so no window exists without its object.
        return message == WM_NCCREATE ? FALSE : 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Makes the control once and reuses it. One failure is final for this window: unavailable_ makes
// later calls return at once. Nothing here initialises COM, so the calling thread must have done
// that before.
bool CUpdateweb::CreateBrowser() {
    if (browser_) return true;
    if (unavailable_) return false;
    ComPtr<IOleObject> browser;
    RECT area;
    GetClientRect(window_, &area);
    HRESULT result =
        CoCreateInstance(CLSID_Browser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, browser.ReceiveVoid());
    // The site is set before the verb runs, because activation asks it for the in-place
    // interfaces.
    if (SUCCEEDED(result)) result = browser->SetClientSite(site_);
    if (SUCCEEDED(result))
        result = browser->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, window_, &area);
    if (FAILED(result)) {
        // The control may already know the site although activation failed, so it is detached
        // before being given up.
        if (browser) browser->SetClientSite(nullptr);
        unavailable_ = true;
        DiagnosticsLog::Write("browser", {{"unavailable", 1}});
        // Forces a repaint, since unavailable_ changes what Paint draws.
        InvalidateRect(window_, nullptr, TRUE);
        return false;
    }
    // browser_ takes a reference of its own, apart from the local pointer's; CloseBrowser releases
    // it.
    browser_ = browser.Get();
    browser_->AddRef();
    return true;
}

bool CUpdateweb::Navigate(const std::wstring& path) {
    DiagnosticsLog::Write("page", {{"name", "news"}, {"path", DiagnosticsText(path)}});
    if (!CreateBrowser()) return false;
    ComPtr<IDispatch> dispatch;
    if (FAILED(browser_->QueryInterface(IID_IDispatch, dispatch.ReceiveVoid())) || !dispatch) return false;
    ComString url(path.c_str());
    // Navigate(URL, Flags, TargetFrameName, PostData, Headers): the four optional ones left out.
    VARIANT arguments[5];
    // VT_ERROR with DISP_E_PARAMNOTFOUND is Automation's mark for an optional argument left out.
    for (VARIANT& argument : arguments) {
        VariantInit(&argument);
        argument.vt = VT_ERROR;
        argument.scode = DISP_E_PARAMNOTFOUND;
    }
    // DISPPARAMS holds arguments in reverse order: of five, the first parameter (URL) sits at
    // index 4 and the last (Headers) at 0. The variant only borrows the string, so url must live
    // until Invoke returns and the variants are not cleared.
    arguments[4].vt = VT_BSTR;
    arguments[4].bstrVal = url.Get();
    DISPPARAMS parameters{arguments, nullptr, 5, 0};
    const HRESULT result = dispatch->Invoke(DISPID_NAVIGATE_METHOD, IID_NULL, LOCALE_USER_DEFAULT,
                                            DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    if (FAILED(result)) DiagnosticsLog::Write("browser", {{"navigation", "failed"}});
    // Success means that the control took the call, not that the page has finished loading.
    return SUCCEEDED(result);
}

void CUpdateweb::Resize() {
    // Without a control there is nothing to move; CreateBrowser reads the client area afresh when
    // it makes one.
    if (!browser_) return;
    ComPtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(browser_->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid())) && inPlace) {
        RECT area;
        GetClientRect(window_, &area);
        inPlace->SetObjectRects(&area, &area);
    }
}

void CUpdateweb::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT area;
    GetClientRect(window_, &area);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (unavailable_) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(112, 128, 144));
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextW(dc, L"The news cannot be shown here.", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The old font goes back before EndPaint; stock objects need no deletion.
        SelectObject(dc, old);
    }
    EndPaint(window_, &paint);
}

// Closes while the site is still attached, so the control can deactivate through it, then detaches
// the site and drops the reference. The null pointer makes a second call do nothing.
void CUpdateweb::CloseBrowser() {
    if (!browser_) return;
    browser_->Close(OLECLOSE_NOSAVE);
    browser_->SetClientSite(nullptr);
    browser_->Release();
    browser_ = nullptr;
}
