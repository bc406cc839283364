/*
 * Passes the window and drawing services on to the Win32 ANSI and GDI calls, casting the opaque
 * handles back to their Windows types. Results of those calls are dropped, so callers learn of no
 * failure.
 */
#include "platform/window.h"

#include <windows.h>

namespace platform {

void messageStep() {
    MSG message;
    // The null window admits messages for any window of this thread, and the call does not wait
    // for one.
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void showMessageBox(Window owner, const char* text, const char* caption) {
    MessageBoxA(static_cast<HWND>(owner), text, caption, MB_OK);
}

void setText(Window window, const char* text) {
    SetWindowTextA(static_cast<HWND>(window), text);
}

void setFormattedText(Window window, const char* format, int number) {
    char text[1025]; // The most that wsprintfA ever writes.
    wsprintfA(text, format, number);
    setText(window, text);
}

void readText(Window window, std::span<char> buffer) {
    // The size includes the terminator, so a buffer of 30 takes at most 29 characters.
    GetWindowTextA(static_cast<HWND>(window), buffer.data(), static_cast<int>(buffer.size()));
}

void moveTo(DeviceContext context, DevicePoint point) {
    MoveToEx(static_cast<HDC>(context), point.x, point.y, nullptr);
}

void lineTo(DeviceContext context, DevicePoint point) {
    LineTo(static_cast<HDC>(context), point.x, point.y);
}

void rectangle(DeviceContext context, DevicePoint corner, DevicePoint opposite) {
    Rectangle(static_cast<HDC>(context), corner.x, corner.y, opposite.x, opposite.y);
}

} // namespace platform
