/*
 * Creates a 24-bit bitmap in memory for GDI to draw on, and writes it out as a BMP file. The
 * bitmap stays selected in its device context from creation until saveAndRelease, which frees both
 * even if the file cannot be written.
 */
#include "examples/picture.h"

#include <cstdio>

Picture newPicture(int width, int height) {
    // A positive height stores the rows bottom up, the usual order in a BMP file.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0},
                            {}};
    const HDC context = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(context, &format, DIB_RGB_COLORS, nullptr, nullptr, 0);
    SelectObject(context, bitmap);
    SelectObject(context, GetStockObject(DC_PEN));
    SelectObject(context, GetStockObject(DC_BRUSH));
    SelectObject(context, GetStockObject(DEFAULT_GUI_FONT));
    PatBlt(context, 0, 0, width, height, WHITENESS);
    return {context, bitmap};
}

bool saveAndRelease(Picture picture, const char* path) {
    // GDI may batch drawing calls, so they must finish before the pixels are read directly.
    GdiFlush();
    DIBSECTION section{};
    GetObject(picture.bitmap, sizeof section, &section);
    const DWORD headers = sizeof(BITMAPFILEHEADER) + sizeof section.dsBmih;
    const DWORD pixels = section.dsBm.bmWidthBytes * section.dsBm.bmHeight;
    const BITMAPFILEHEADER header{MAKEWORD('B', 'M'), headers + pixels, 0, 0, headers};

    bool written = false;
    if (std::FILE* file = std::fopen(path, "wb")) {
        written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                  std::fwrite(&section.dsBmih, sizeof section.dsBmih, 1, file) == 1 &&
                  std::fwrite(section.dsBm.bmBits, pixels, 1, file) == 1;
        // Closing comes first in the condition, so the file is closed even after a failed write.
        written = std::fclose(file) == 0 && written;
    }
    // A bitmap cannot be deleted while a device context holds it.
    DeleteDC(picture.context);
    DeleteObject(picture.bitmap);
    return written;
}
