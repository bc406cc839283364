// Off Windows no message is ever pending, no window has text and nothing is drawn.
#include "platform/window.h"

namespace platform {

void messageStep() {}
void showMessageBox(Window, const char*, const char*) {}
void setText(Window, const char*) {}
void setFormattedText(Window, const char*, int) {}
void readText(Window, std::span<char>) {}
void moveTo(DeviceContext, DevicePoint) {}
void lineTo(DeviceContext, DevicePoint) {}
void rectangle(DeviceContext, DevicePoint, DevicePoint) {}

} // namespace platform
