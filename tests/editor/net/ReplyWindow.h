// Test helper: a hidden window standing in for the editor's main window. It records every
// reply message with a copy of its packet and, like the editor's handlers, shuts the
// connection down after each one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/net/NetClient.h"
#include "framework/platform/Win32.h"

struct ReceivedReply {
    UINT message;
    WPARAM length;
    std::vector<uint8_t> bytes;  // empty when lParam was 0
    DWORD thread;
    DWORD tick;  // GetTickCount when it arrived
};

class ReplyWindow {
public:
    explicit ReplyWindow(NetClient* client = nullptr) : client_(client) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &ReplyWindow::Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ReplyTestWindow";
        RegisterClassA(&windowClass);  // fails harmlessly when already registered
        window_ = CreateWindowExA(0, "ReplyTestWindow", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), this);
    }
    ~ReplyWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }
    void SetShutdownOnReply(bool on) { shutdownOnReply_ = on; }
    // Instead of shutting down, close the client inside the handler (as an exit from it would).
    void SetCloseOnReply(bool on) { closeOnReply_ = on; }

    // Pumps messages until `count` replies were recorded or the time is up.
    bool WaitForReplies(size_t count, DWORD milliseconds) {
        const DWORD start = GetTickCount();
        while (replies.size() < count) {
            if (GetTickCount() - start > milliseconds) return false;
            Pump(10);
        }
        return true;
    }
    // Pumps messages for the given time (so late or unexpected replies show up).
    void Pump(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        do {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        } while (GetTickCount() - start < milliseconds);
    }

    std::vector<ReceivedReply> replies;
    // When set, called inside the handler instead of the shutdown or close.
    std::function<void(const ReceivedReply&)> onReply;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<ReplyWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message >= 1225 && message <= 1227) {
            try {
                ReceivedReply reply{message, wParam, {}, GetCurrentThreadId(), GetTickCount()};
                if (lParam) {
                    const auto* bytes = reinterpret_cast<const uint8_t*>(lParam);
                    reply.bytes.assign(bytes, bytes + wParam);
                }
                self->replies.push_back(reply);
                if (self->onReply) {
                    self->onReply(reply);
                } else if (self->closeOnReply_ && self->client_) {
                    self->client_->Close();
                } else if (self->shutdownOnReply_ && self->client_) {
                    self->client_->Shutdown();
                }
            } catch (...) {
            }
            return 1;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    NetClient* client_;
    HWND window_ = nullptr;
    bool shutdownOnReply_ = true;
    bool closeOnReply_ = false;
};
