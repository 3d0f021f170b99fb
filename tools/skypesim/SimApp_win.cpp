// The simulated client's windows: discover and attach, commands in, replies out.
#include "tools/skypesim/SimApp.h"

namespace {

const wchar_t* const API_CLASS = L"SkypeSimApiWindow";
const wchar_t* const CONTROL_CLASS = L"SkypeSimControlWindow";
constexpr UINT SEND_TIMEOUT_MS = 5000;
constexpr UINT BROADCAST_TIMEOUT_MS = 1000;
constexpr UINT_PTR SESSION_CHECK_TIMER = 1;
constexpr UINT_PTR LIFETIME_TIMER = 2;

std::wstring Wide(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                nullptr, 0);
    std::wstring wide(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n);
    return wide;
}

bool FileReadable(const std::string& path) {
    std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace

SimApp::SimApp() : control_(world_, *this) {
    world_.fileReadable = FileReadable;
}

bool SimApp::Create(unsigned lifetimeSeconds) {
    attachMessage_ = RegisterWindowMessageA("SkypeControlAPIAttach");
    discoverMessage_ = RegisterWindowMessageA("SkypeControlAPIDiscover");
    if (attachMessage_ == 0 || discoverMessage_ == 0) return false;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = StaticWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = API_CLASS;
    if (!RegisterClassW(&windowClass)) return false;
    windowClass.lpszClassName = CONTROL_CLASS;
    if (!RegisterClassW(&windowClass)) return false;
    // Message-only windows: no broadcast reaches them.
    controlWindow_ =
        CreateWindowExW(0, CONTROL_CLASS, L"control", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    foreignWindow_ =
        CreateWindowExW(0, CONTROL_CLASS, L"foreign", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    if (controlWindow_ == nullptr || foreignWindow_ == nullptr || !CreateApiWindow()) return false;
    SetTimer(controlWindow_, SESSION_CHECK_TIMER, 100, nullptr);
    if (lifetimeSeconds > 0) SetTimer(controlWindow_, LIFETIME_TIMER, lifetimeSeconds * 1000, nullptr);
    AnnounceAvailable();
    return true;
}

bool SimApp::CreateApiWindow() {
    // A hidden top-level window, so the programs' discover broadcasts reach it.
    apiWindow_ = CreateWindowExW(WS_EX_TOOLWINDOW, API_CLASS, L"Skype simulator", WS_POPUP, 0, 0, 10, 10,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), this);
    return apiWindow_ != nullptr;
}

void SimApp::AnnounceAvailable() {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, attachMessage_, reinterpret_cast<WPARAM>(apiWindow_), 0x8001,
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, BROADCAST_TIMEOUT_MS, &result);
}

int SimApp::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void SimApp::Die() {
    DestroyWindow(apiWindow_);
    apiWindow_ = nullptr;
    world_.DetachAll();
}

bool SimApp::ComeBack() {
    if (!CreateApiWindow()) return false;
    AnnounceAvailable();
    return true;
}

LRESULT CALLBACK SimApp::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<SimApp*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    try {
        if (window == self->controlWindow_) return self->ControlWindowProc(window, message, wParam, lParam);
        if (window == self->apiWindow_) return self->ApiWindowProc(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SimApp::ApiWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == discoverMessage_) return OnDiscover(reinterpret_cast<HWND>(wParam));
    if (message == WM_COPYDATA) {
        return OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SimApp::ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIM_CONTROL:
            OnControl(*reinterpret_cast<SimControlRequest*>(lParam));
            return 1;
        case WM_SIM_FLUSH:
            Flush();
            return 0;
        case WM_SIM_QUIT:
            PostQuitMessage(0);
            return 0;
        case WM_TIMER:
            if (wParam == LIFETIME_TIMER) PostQuitMessage(0);
            if (wParam == SESSION_CHECK_TIMER) DropGoneSessions();
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT SimApp::OnDiscover(HWND client) {
    if (client == nullptr || !IsWindow(client)) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(client, &processId);
    const uint32_t status =
        world_.OnDiscover(static_cast<ClientWindow>(reinterpret_cast<uintptr_t>(client)), processId);
    // Answered before the broadcast returns, so a program that discovers and retries finds us.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(client, attachMessage_, reinterpret_cast<WPARAM>(apiWindow_), status,
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, SEND_TIMEOUT_MS, &result);
    PostFlush();
    return 1;
}

LRESULT SimApp::OnCopyData(HWND client, const COPYDATASTRUCT* data) {
    if (data == nullptr) return 0;
    if (hangMs_ > 0) {
        unsigned ms = hangMs_;
        hangMs_ = 0;
        Sleep(ms);  // plays a client that does not answer
    }
    const char* bytes = static_cast<const char*>(data->lpData);
    const bool accepted =
        world_.OnCommand(static_cast<ClientWindow>(reinterpret_cast<uintptr_t>(client)),
                         static_cast<uint32_t>(data->dwData), bytes, bytes != nullptr ? data->cbData : 0);
    PostFlush();
    return accepted ? 1 : 0;
}

void SimApp::OnControl(SimControlRequest& request) {
    quitRequested_ = false;
    request.answer = control_.Execute(request.line);
    request.quit = quitRequested_;
    PostFlush();
}

void SimApp::Flush() {
    if (flushing_) return;  // a send below let a nested flush in; the outer loop goes on
    flushing_ = true;
    auto& outbox = world_.Outbox();
    while (!outbox.empty()) {
        SimOutgoing out = outbox.front();
        outbox.pop_front();
        const SimSession* session = world_.FindSession(out.session);
        if (apiWindow_ == nullptr || session == nullptr || session->state == SimSession::DETACHED) continue;
        HWND client = reinterpret_cast<HWND>(static_cast<uintptr_t>(session->window));
        DWORD_PTR result = 0;
        LRESULT sent = 0;
        if (out.kind == SimOutgoing::ATTACH_STATUS) {
            sent = SendMessageTimeoutW(client, attachMessage_, reinterpret_cast<WPARAM>(apiWindow_),
                                       out.status, SMTO_NORMAL | SMTO_ABORTIFHUNG, SEND_TIMEOUT_MS, &result);
        } else {
            std::string bytes = out.text;
            if (out.zero) bytes += '\0';
            COPYDATASTRUCT data;
            data.dwData = out.dwData;
            data.cbData = static_cast<DWORD>(bytes.size());
            data.lpData = bytes.empty() ? nullptr : &bytes[0];
            HWND sender = out.foreign ? foreignWindow_ : apiWindow_;
            sent = SendMessageTimeoutW(client, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                                       reinterpret_cast<LPARAM>(&data), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                       SEND_TIMEOUT_MS, &result);
        }
        if (sent == 0 && !IsWindow(client)) world_.Detach(out.session);
    }
    flushing_ = false;
}

void SimApp::DropGoneSessions() {
    bool dropped = false;
    for (SessionId id : world_.LiveSessions()) {
        const SimSession* session = world_.FindSession(id);
        if (session != nullptr &&
            !IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(session->window)))) {
            world_.Detach(id);
            dropped = true;
        }
    }
    if (dropped) Flush();
}
