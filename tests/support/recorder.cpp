/*
 * Turns calls to the platform's window and drawing functions into lines of text in one shared
 * recording. A test calls startRecording, runs the code under test, then reads the lines in the
 * order of the calls. Message steps are only counted, but each can run a procedure of the test,
 * which may act in the middle of a long computation.
 */
#include "tests/support/recorder.h"

#include <cstdio>

namespace {

Recording recording;

// The target must point to a C string, as handle() makes it: "dc" and "move 3,4" give "dc: move
// 3,4".
void note(void* target, const std::string& call) {
    recording.calls.push_back(static_cast<const char*>(target) + (": " + call));
}

std::string text(platform::DevicePoint point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

} // namespace

Recording& startRecording() {
    // Assigns to the same object, so references from earlier calls stay valid but see the cleared
    // contents.
    return recording = {};
}

namespace platform {

void messageStep() {
    ++recording.messageSteps;
    if (recording.windowProcedure)
        recording.windowProcedure();
}

void showMessageBox(Window owner, const char* text, const char* caption) {
    note(owner, std::string("box [") + caption + "] " + text);
}

void setText(Window window, const char* text) {
    note(window, text);
}

void setFormattedText(Window window, const char* format, int number) {
    char text[100];
    std::snprintf(text, sizeof text, format, number);
    setText(window, text);
}

void readText(Window window, std::span<char> buffer) {
    note(window, "read " + std::to_string(buffer.size()));
    std::snprintf(buffer.data(), buffer.size(), "%s", recording.windowText.c_str());
}

void moveTo(DeviceContext context, DevicePoint point) {
    note(context, "move " + text(point));
}

void lineTo(DeviceContext context, DevicePoint point) {
    note(context, "line " + text(point));
}

void rectangle(DeviceContext context, DevicePoint corner, DevicePoint opposite) {
    note(context, "rectangle " + text(corner) + " " + text(opposite));
}

} // namespace platform
