// A way to call every export, with arrays of exactly the documented length.
#pragma once

#include "tests/support/inputs.h"

#include <string>

/// Where the calls take their arguments from, and leave their arrays and results.
extern Inputs in;

/// Calls the export once, along with any others that it needs or that show its effect.
void callExport(const std::string& name);
