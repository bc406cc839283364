// The window and drawing services that the libraries use. None of them reports a failure.
#pragma once

#include "platform/host.h"

#include <span>

namespace platform {

/// Hands at most one pending message of the calling thread to the host's window procedures.
void messageStep();

/// Shows a modal box with an OK button.
void showMessageBox(Window owner, const char* text, const char* caption);

void setText(Window window, const char* text);

/// Sets the text from a short printf format that takes at most one integer.
void setFormattedText(Window window, const char* format, int number = 0);

/// Reads as much of the text as fits, with its terminator. On failure `buffer` may stay as it was.
void readText(Window window, std::span<char> buffer);

struct DevicePoint {
    int x;
    int y;
};

void moveTo(DeviceContext context, DevicePoint point);
void lineTo(DeviceContext context, DevicePoint point);
void rectangle(DeviceContext context, DevicePoint corner, DevicePoint opposite);

} // namespace platform
