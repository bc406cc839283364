// A bitmap in memory, in place of the window that a real host would draw in.
#pragma once

#include <windows.h>

struct Picture {
    HDC context;
    HBITMAP bitmap;
};

/// A white picture, ready for the stock pen and brush whose colours SetDC...Color choose.
Picture newPicture(int width, int height);

/// Writes a BMP file and releases the picture. Returns whether the file was written.
bool saveAndRelease(Picture picture, const char* path);
