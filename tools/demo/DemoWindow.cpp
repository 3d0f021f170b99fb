// A small window that shows the program folder is staged and Wine can open windows here.
#include "framework/Win32.h"

namespace {

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH background = CreateSolidBrush(RGB(40, 60, 90));
    FillRect(dc, &client, background);
    DeleteObject(background);
    const COLORREF swatches[] = {RGB(220, 80, 60), RGB(240, 200, 60), RGB(80, 180, 90), RGB(70, 130, 220)};
    for (int i = 0; i < 4; ++i) {
        RECT r = {20 + i * 70, 60, 80 + i * 70, 120};
        HBRUSH b = CreateSolidBrush(swatches[i]);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const wchar_t text[] = L"Avatar system: the program folder is staged";
    TextOutW(dc, 20, 20, text, static_cast<int>(wcslen(text)));
    EndPaint(window, &ps);
}

LRESULT CALLBACK DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: Paint(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DemoWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = L"AvatarDemo";
    if (!RegisterClassW(&wc)) return 1;
    HWND window = CreateWindowExW(0, L"AvatarDemo", L"Avatar demo", WS_OVERLAPPEDWINDOW, 100, 100, 440, 180,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
