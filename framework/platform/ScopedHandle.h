// ScopedHandle: an owned Win32 handle of one kind, closed by that kind's own function (FreeLibrary,
// InternetCloseHandle, ...) when the holder goes, and never copied.
#pragma once

template <typename Handle, auto Close>
class ScopedHandle {
public:
    explicit ScopedHandle(Handle handle = nullptr) : handle_(handle) {}
    ~ScopedHandle() {
        if (handle_) Close(handle_);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    Handle Get() const { return handle_; }

private:
    Handle handle_;
};
