// What the link needs from the platform: a thread with a hidden window that receives Skype's
// messages, the discover broadcast and the WM_COPYDATA send. The Win32 form is
// SkypeWindowTransport; tests put a fake in its place.
#pragma once

#include <cstddef>
#include <cstdint>

struct SkypeReply;

// A window handle as a number; 0 is no window.
using SkypeWindow = std::uintptr_t;

// What the transport's thread reports to the link. Both run on that thread (the link thread).
class SkypeTransportEvents {
public:
    // The attach status message: status in lParam, the sender's window in wParam (0 when that
    // window does not exist).
    virtual void OnAttachStatus(SkypeWindow skype, uint32_t status) = 0;
    // A WM_COPYDATA from sender; true when the link took it (the window procedure then returns 1),
    // false to leave it to the default window procedure.
    virtual bool OnCopyDataFrom(SkypeWindow sender, const SkypeReply& reply) = 0;

protected:
    ~SkypeTransportEvents() = default;
};

class SkypeTransport {
public:
    virtual ~SkypeTransport() = default;
    // Starts the link thread and its hidden window; true once the window exists (it waits up to
    // 1000 ms). Events go to `events` until Stop.
    virtual bool Start(SkypeTransportEvents& events) = 0;
    // Ends the link thread: its window is destroyed on it, then its class is unregistered.
    // Returns once the thread has ended (unless called on the link thread itself).
    virtual void Stop() = 0;
    // The link's own hidden window, 0 while the thread does not run.
    virtual SkypeWindow OwnWindow() const = 0;
    // Broadcasts the discover message with the own window; true when the broadcast was delivered.
    virtual bool BroadcastDiscover() = 0;
    // Sends WM_COPYDATA (dwData, count bytes) to target from the own window; true when the
    // target handled it with a non-zero result. Never waits longer than the send time-out.
    virtual bool SendCopyData(SkypeWindow target, uint32_t dwData, const char* bytes, size_t count) = 0;
};
