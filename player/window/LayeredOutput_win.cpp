// The layered window's picture.
#include "player/window/LayeredOutput_win.h"

#include "player/app/FrameOutput.h"

// Keeps a bitmap whose pixels the program writes directly, and hands it to the layered window.
// Create makes the memory context and the bitmap and selects one into the other; Present then
// pushes the pixels to the window's current position. Release copes with any stage of Create,
// which uses it both to start afresh and to clean up after a failure.
bool LayeredOutput::Create() {
    Release();
    HDC screen = GetDC(nullptr);
    if (!screen) return false;
    memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!memory) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = FRAME_SIDE;
    info.bmiHeader.biHeight = -FRAME_SIDE;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap || !pixels) {
        Release();
        return false;
    }
    bits = static_cast<uint8_t*>(pixels);
    previous = SelectObject(memory, bitmap);
    return true;
}

void LayeredOutput::Release() {
    // A bitmap is deleted only once no context holds it.
    if (memory && previous) SelectObject(memory, previous);
    previous = nullptr;
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
    bits = nullptr;
    if (memory) DeleteDC(memory);
    // With every member null again, a second call does nothing; PlayerProgram's Shutdown releases
    // the output and the destructor does so once more.
    memory = nullptr;
}

bool LayeredOutput::Present(HWND window) {
    if (!bits) return false;
    GdiFlush();  // the bits were written directly
    RECT rect = {};
    GetWindowRect(window, &rect);
    POINT destination = {rect.left, rect.top};
    SIZE size = {FRAME_SIDE, FRAME_SIDE};
    POINT source = {0, 0};
    // The constant alpha of 255 leaves the blending to each pixel's own alpha, which AC_SRC_ALPHA
    // expects to be multiplied into the colours already.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    const BOOL done =
        UpdateLayeredWindow(window, screen, &destination, &size, memory, &source, 0, &blend, ULW_ALPHA);
    if (screen) ReleaseDC(nullptr, screen);
    return done != FALSE;
}
