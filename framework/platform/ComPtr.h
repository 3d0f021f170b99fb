// Owning references to COM objects and the apartment of the calling thread: every COM pointer
// of the programs lives in a ComPtr, so a failure halfway through a sequence of calls leaks nothing.
#pragma once

#include "framework/platform/Win32.h"

#include <objbase.h>
#include <oleauto.h>

#include <string>
#include <utility>

// One reference to a COM object; released when the holder goes.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr& other) : object_(other.object_) {
        if (object_) object_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over a reference the caller already owns (a result of CoCreateInstance and the like).
    static ComPtr Adopt(T* object) {
        ComPtr held;
        held.object_ = object;
        return held;
    }

    void Reset() {
        if (object_) std::exchange(object_, nullptr)->Release();
    }
    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // For an out-parameter: releases what is held and hands out the slot to fill.
    T** Receive() {
        Reset();
        return &object_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // Another interface of the same object; empty when the object lacks it.
    template <class U>
    ComPtr<U> Query(REFIID iid) const {
        ComPtr<U> other;
        if (object_) object_->QueryInterface(iid, other.ReceiveVoid());
        return other;
    }

private:
    T* object_ = nullptr;
};

// COM initialised for the calling thread (single-threaded apartment) for the holder's lifetime.
// Every ComPtr made on the thread must be gone before it ends. When the thread already has an
// apartment of the other kind, COM stays usable and nothing is undone at the end.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

// A BSTR owned by its holder.
class ComString {
public:
    explicit ComString(const wchar_t* text) : text_(SysAllocString(text)) {}
    ComString() = default;
    ~ComString() { SysFreeString(text_); }
    ComString(const ComString&) = delete;
    ComString& operator=(const ComString&) = delete;

    BSTR Get() const { return text_; }
    BSTR* Receive() {
        SysFreeString(text_);
        text_ = nullptr;
        return &text_;
    }
    // The text up to its stored length (a BSTR may hold NUL characters).
    std::wstring Text() const { return text_ ? std::wstring(text_, SysStringLen(text_)) : std::wstring(); }

private:
    BSTR text_ = nullptr;
};
