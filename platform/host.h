// What every library agrees with its host: the calling convention and the things it borrows.
#pragma once

#ifdef _WIN32
#define HOST_CALL __stdcall
#define HOST_LINKAGE_CLEAR_OF_LIBC extern "C"
#else
#define HOST_CALL
// For an export that has the name of a function of the C library here. Its C++ linkage keeps the
// two apart, and the shared library adds the plain name as an alias.
#define HOST_LINKAGE_CLEAR_OF_LIBC extern "C++"
#endif

namespace platform {

using Window = void*;        ///< An HWND, borrowed for one call.
using DeviceContext = void*; ///< An HDC, borrowed for one call.

/// Places the data point (x, y) at (x * xScale + xOffset, y * yScale + yOffset). Each coordinate is
/// truncated toward zero and cut to its low 16 bits; it is 0 when it is NaN or beyond 32 bits.
struct PlotMap {
    float xOffset;
    float xScale;
    float yOffset;
    float yScale;
};
static_assert(sizeof(PlotMap) == 16);

} // namespace platform
