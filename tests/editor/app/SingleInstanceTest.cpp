// The single-instance check of a second start under Wine, with a stand-in for the first editor:
// its semaphore held by the test, and its marked window made by a thread of the test when the
// case wants one.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editor/app/SingleInstance.h"
#include "editor/shell/EditorMessages.h"

namespace {

// The first editor's window, marked as the running editor's after `delay` ms, on a thread of
// its own; it records the commands it is asked for.
class FirstEditorWindow {
public:
    explicit FirstEditorWindow(DWORD delay) {
        thread_ = std::thread([this, delay] {
            Sleep(delay);
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = &FirstEditorWindow::Procedure;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "FirstEditorStandIn";
            RegisterClassA(&windowClass);
            HWND window = CreateWindowExA(0, "FirstEditorStandIn", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            MarkRunningInstance(window);
            window_ = window;
            MSG message;
            while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
            DestroyWindow(window);
        });
    }
    ~FirstEditorWindow() {
        while (!window_.load() && thread_.joinable()) Sleep(5);
        PostThreadMessageA(GetWindowThreadProcessId(window_.load(), nullptr), WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Handle() const { return window_.load(); }
    // Waits up to `milliseconds` for the show command.
    bool AskedToShow(DWORD milliseconds) const {
        const DWORD start = GetTickCount();
        while (!showAsked_.load() && GetTickCount() - start < milliseconds) Sleep(5);
        return showAsked_.load();
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FirstEditorWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == WM_COMMAND && LOWORD(wParam) == COMMAND_SHOW) self->showAsked_ = true;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::thread thread_;
    std::atomic<HWND> window_{nullptr};
    std::atomic<bool> showAsked_{false};
};

// The first start's semaphore, held by the test.
class HeldSemaphore {
public:
    HeldSemaphore() : handle_(CreateSemaphoreA(nullptr, 1, 1, INSTANCE_MARK)) {}
    ~HeldSemaphore() { Release(); }
    void Release() {
        if (handle_) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_;
};

TEST(SingleInstance, AFirstStartWithoutAWindowInTimeLeavesTheSecondOneStarting) {
    HeldSemaphore first;
    HWND running = reinterpret_cast<HWND>(1);
    const DWORD start = GetTickCount();
    EXPECT_EQ(FindRunningInstance(running, 300), InstanceState::STARTING);
    EXPECT_GE(GetTickCount() - start, 300u) << "it waited";
    EXPECT_EQ(running, nullptr);
}

// The window found is asked to show itself as from the tray, not restored from outside.
TEST(SingleInstance, AWindowMarkedWhileTheSecondStartWaitsIsFoundAndAskedToShow) {
    HeldSemaphore first;
    FirstEditorWindow window(200);
    HWND running = nullptr;
    EXPECT_EQ(FindRunningInstance(running, 5000), InstanceState::RUNNING);
    EXPECT_EQ(running, window.Handle());
    EXPECT_TRUE(window.AskedToShow(2000));
}

// Last: a start that finds the semaphore free holds it for the rest of the process.
TEST(SingleInstance, AFirstStartThatEndsWithoutAWindowLetsTheSecondOneBeTheEditor) {
    HeldSemaphore first;
    std::thread ending([&first] {
        Sleep(200);
        first.Release();
    });
    HWND running = reinterpret_cast<HWND>(1);
    EXPECT_EQ(FindRunningInstance(running, 5000), InstanceState::FIRST);
    EXPECT_EQ(running, nullptr);
    ending.join();
}

}  // namespace
