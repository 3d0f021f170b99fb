// CBtnStatic: a static picture control used as a button. It takes no mouse input itself (the
// dialog under it gets the clicks) and answers whether a point lies in its hit rectangle.
#pragma once

#include "framework/platform/Win32.h"

class CBtnStatic {
public:
    void Attach(HWND control) { window_ = control; }
    HWND Window() const { return window_; }

    void SetHitRect(int x, int y, int width, int height) { hit_ = RECT{x, y, x + width, y + height}; }
    bool HitTest(POINT point) const { return PtInRect(&hit_, point) != FALSE; }

    // Shows picture (owned by the caller, kept alive while shown).
    void SetPicture(HBITMAP picture) {
        SendMessageW(window_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    }

private:
    HWND window_ = nullptr;
    RECT hit_{};
};
