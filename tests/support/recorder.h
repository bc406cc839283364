// Stands in for the window and drawing services, and notes what they are asked to do.
#pragma once

#include "platform/window.h"

#include <functional>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

struct Recording {
    int messageSteps = 0;
    Calls calls;                           ///< Every other call, as a line of text.
    std::string windowText;                ///< What reading any window's text gives.
    std::function<void()> windowProcedure; ///< Runs at each message step.
};

/// Forgets everything so far and returns the recording that follows.
Recording& startRecording();

/// A window or device context that the recording calls `name`.
inline void* handle(const char* name) {
    return const_cast<char*>(name);
}
