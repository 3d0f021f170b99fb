// The link thread and its hidden window: receives the attach statuses and Skype's WM_COPYDATA
// replies, and sends the discover broadcast and the commands with a time-out.
#include <atomic>
#include <mutex>

#include "framework/platform/Win32.h"
#include "skypelink/SkypeReply.h"
#include "skypelink/SkypeWindowTransport.h"

namespace {

// Runs the link thread with its hidden window and carries messages both ways. Start creates the
// thread, which registers the class, creates the window, publishes its handle and then loops over
// messages; attach statuses and WM_COPYDATA go from the window procedure to events_ on that
// thread. Broadcasts and commands are sent directly from the caller's thread, with the window's
// handle as sender. Stop asks the loop to end, and the thread itself destroys its window and
// releases the class.
const wchar_t* const CLASS_NAME = L"SkypeComForTessu";
constexpr DWORD READY_WAIT_MS = 1000;
// Posted to the hidden window (or its thread) to end the link thread's loop.
constexpr UINT WM_STOP_LINK = WM_APP + 0x51;

// The window class is shared by every link of the process; the last one unregisters it.
std::mutex g_classLock;
// Counts the link threads that hold the class; read and changed only under g_classLock.
int g_classUsers = 0;

// Registers the class for the first user and only counts later ones. Each success needs one
// ReleaseWindowClass; a failure leaves the count unchanged.
bool UseWindowClass(WNDPROC procedure) {
    std::lock_guard<std::mutex> hold(g_classLock);
    if (g_classUsers == 0) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = CLASS_NAME;
        if (!RegisterClassW(&windowClass)) return false;
    }
    ++g_classUsers;
    return true;
}

void ReleaseWindowClass() {
    std::lock_guard<std::mutex> hold(g_classLock);
    if (--g_classUsers == 0) UnregisterClassW(CLASS_NAME, nullptr);
}

// Waits for a thread to end while handling the messages other threads send to this one, so a
// link thread that waits in a SendMessage to one of our windows can finish.
void WaitForThreadEnd(HANDLE thread) {
    for (;;) {
        DWORD result = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE);
        // WAIT_OBJECT_0 + 1 means a sent message is waiting. Any other result, the thread's end or
        // a failed wait, ends the loop.
        if (result != WAIT_OBJECT_0 + 1) return;
        MSG message;
        // The peek is made for its side effect: it delivers pending sent messages to their window
        // procedures. Posted messages stay in the queue for the caller's own loop.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// Start and Stop manage the thread and its handles, while the link thread owns the window. Only
// ownWindow_ and stopRequested_ are atomic, because both sides use them while the thread runs.
class SkypeWindowTransport final : public SkypeTransport {
public:
    explicit SkypeWindowTransport(SkypeWindowTimeouts timeouts) : timeouts_(timeouts) {}
    // The link thread works on this object through a raw pointer, so it is stopped before the
    // members go.
    ~SkypeWindowTransport() override { Stop(); }

    bool Start(SkypeTransportEvents& events) override;
    void Stop() override;
    SkypeWindow OwnWindow() const override { return reinterpret_cast<SkypeWindow>(ownWindow_.load()); }
    bool BroadcastDiscover() override;
    bool SendCopyData(SkypeWindow target, uint32_t dwData, const char* bytes, size_t count) override;

private:
    static DWORD WINAPI WindowThread(void* argument);
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RunWindowThread();
    LRESULT OnCopyData(HWND window, WPARAM wParam, LPARAM lParam);
    void CloseThreadHandles();

    const SkypeWindowTimeouts timeouts_;
    SkypeTransportEvents* events_ = nullptr;
    UINT attachMessage_ = 0;
    UINT discoverMessage_ = 0;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    HANDLE readyEvent_ = nullptr;
    std::atomic<HWND> ownWindow_{nullptr};
    std::atomic<bool> stopRequested_{false};
};

bool SkypeWindowTransport::Start(SkypeTransportEvents& events) {
    // A second Start creates no new thread; it only tells whether the window exists now.
    if (thread_ != nullptr) return ownWindow_.load() != nullptr;
    attachMessage_ = RegisterWindowMessageA("SkypeControlAPIAttach");
    discoverMessage_ = RegisterWindowMessageA("SkypeControlAPIDiscover");
    if (attachMessage_ == 0 || discoverMessage_ == 0) return false;
    // Set before the thread is created, because the window procedure uses events_ without a null
    // check.
    events_ = &events;
    // Clears the request left by an earlier Stop; otherwise the new thread would leave its loop at
    // once.
    stopRequested_ = false;
    readyEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (readyEvent_ == nullptr) return false;
    thread_ = CreateThread(nullptr, 0, WindowThread, this, 0, &threadId_);
    if (thread_ == nullptr) {
        CloseThreadHandles();
        return false;
    }
    // False after the time-out, also when the thread ended early because the class or window
    // failed. The thread handle stays open in that case, so Stop is still needed.
    return WaitForSingleObject(readyEvent_, READY_WAIT_MS) == WAIT_OBJECT_0;
}

void SkypeWindowTransport::Stop() {
    if (thread_ == nullptr) return;
    // The flag is set before the window is read, while the thread publishes its window before it
    // tests the flag. So either Stop sees the window and posts to it, or the thread sees the flag,
    // and a stop during start-up is not lost.
    stopRequested_ = true;
    HWND window = ownWindow_.load();
    if (window != nullptr) {
        PostMessageW(window, WM_STOP_LINK, 0, 0);
    } else {
        PostThreadMessageW(threadId_, WM_STOP_LINK, 0, 0);
    }
    // On the link thread itself (a handler disconnects) the loop ends once the handler returns.
    if (GetCurrentThreadId() == threadId_) return;
    WaitForThreadEnd(thread_);
    CloseThreadHandles();
}

void SkypeWindowTransport::CloseThreadHandles() {
    if (thread_ != nullptr) CloseHandle(thread_);
    if (readyEvent_ != nullptr) CloseHandle(readyEvent_);
    // Cleared so that a repeated Stop does nothing and Start can create a new thread.
    thread_ = nullptr;
    readyEvent_ = nullptr;
    threadId_ = 0;
}

DWORD WINAPI SkypeWindowTransport::WindowThread(void* argument) {
    try {
        static_cast<SkypeWindowTransport*>(argument)->RunWindowThread();
    } catch (...) {
        // Nothing may leave a thread procedure.
    }
    return 0;
}

void SkypeWindowTransport::RunWindowThread() {
    // Returning without setting readyEvent_ lets Start run into its time-out and report false.
    if (!UseWindowClass(StaticWindowProc)) return;
    // The window has no parent, so it is a top-level window that broadcasts can reach, and it is
    // never shown. The last argument hands this object to WM_NCCREATE.
    HWND window =
        CreateWindowExW(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW, CLASS_NAME, CLASS_NAME,
                        WS_OVERLAPPEDWINDOW, 200, 200, 300, 380, nullptr, nullptr, nullptr, this);
    if (window == nullptr) {
        ReleaseWindowClass();
        return;
    }
    ownWindow_ = window;
    // Signalled only after the handle is stored, so a true result from Start comes after OwnWindow
    // has been set.
    SetEvent(readyEvent_);
    while (!stopRequested_) {
        MSG message;
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) continue;  // WM_QUIT does not end the link thread
        if (message.message == WM_STOP_LINK) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The window goes before its class does.
    ownWindow_ = nullptr;
    DestroyWindow(window);
    ReleaseWindowClass();
}

LRESULT CALLBACK SkypeWindowTransport::StaticWindowProc(HWND window, UINT message, WPARAM wParam,
                                                        LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // Ties the window to its transport, so later messages find their object without a global.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<SkypeWindowTransport*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Windows sends some messages before WM_NCCREATE, when no object is stored yet.
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    // An exception must not pass through the system code that called this procedure.
    try {
        return self->WindowProc(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT SkypeWindowTransport::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) return OnCopyData(window, wParam, lParam);
    // The number is registered at run time, so it is compared as a variable. The test against 0
    // keeps WM_NULL, which is message 0, from matching an unregistered number.
    if (message == attachMessage_ && attachMessage_ != 0) {
        HWND skype = reinterpret_cast<HWND>(wParam);
        SkypeWindow existing =
            (skype != nullptr && IsWindow(skype)) ? reinterpret_cast<SkypeWindow>(skype) : 0;
        events_->OnAttachStatus(existing, static_cast<uint32_t>(lParam));
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SkypeWindowTransport::OnCopyData(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data == nullptr) return DefWindowProcW(window, WM_COPYDATA, wParam, lParam);
    SkypeReply reply;
    reply.dwData = static_cast<uint32_t>(data->dwData);
    reply.lpData = static_cast<const char*>(data->lpData);
    // A null pointer forces the count to 0, which keeps the rule of SkypeReply. The bytes are
    // valid only while this message is handled, so handlers must copy what they keep.
    reply.cbData = reply.lpData != nullptr ? data->cbData : 0;
    if (events_->OnCopyDataFrom(static_cast<SkypeWindow>(wParam), reply)) return 1;
    return DefWindowProcW(window, WM_COPYDATA, wParam, lParam);
}

// True says only that the broadcast went out; an answer arrives separately as the attach message.
// Before Start has registered the message there is nothing to send and the result is false.
bool SkypeWindowTransport::BroadcastDiscover() {
    if (discoverMessage_ == 0) return false;
    DWORD_PTR result = 0;
    LRESULT delivered =
        SendMessageTimeoutW(HWND_BROADCAST, discoverMessage_, reinterpret_cast<WPARAM>(ownWindow_.load()), 0,
                            SMTO_NORMAL | SMTO_ABORTIFHUNG, timeouts_.broadcastMs, &result);
    return delivered != 0;
}

bool SkypeWindowTransport::SendCopyData(SkypeWindow target, uint32_t dwData, const char* bytes,
                                        size_t count) {
    if (target == 0) return false;
    COPYDATASTRUCT data;
    data.dwData = dwData;
    data.cbData = static_cast<DWORD>(count);
    // The cast only satisfies the structure's type; a receiver in another process gets its own
    // copy of the bytes.
    data.lpData = const_cast<char*>(bytes);
    DWORD_PTR result = 0;
    LRESULT delivered = SendMessageTimeoutW(
        reinterpret_cast<HWND>(target), WM_COPYDATA, reinterpret_cast<WPARAM>(ownWindow_.load()),
        reinterpret_cast<LPARAM>(&data), SMTO_NORMAL | SMTO_ABORTIFHUNG, timeouts_.commandMs, &result);
    // delivered is 0 when the send failed or timed out, and result is 0 when the target got the
    // command but did not take it. Both must be non-zero.
    return delivered != 0 && result != 0;
}

}  // namespace

// Creates the transport idle: no thread or window exists until Start.
std::unique_ptr<SkypeTransport> CreateSkypeWindowTransport(SkypeWindowTimeouts timeouts) {
    return std::make_unique<SkypeWindowTransport>(timeouts);
}
