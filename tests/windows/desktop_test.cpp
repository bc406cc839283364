// Kestrum among real windows, device contexts and threads.
#include "tests/options/book/books.h"

#include <windows.h>

#include <algorithm>
#include <string>

using namespace kestrum;

namespace {

std::string textOf(HWND window) {
    char text[64] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

constexpr UINT kAskToStop = WM_APP;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The posted message takes effect only when the simulation lets messages through; the text it
    // then sets on the window is the signal to stop.
    if (message == kAskToStop)
        return SetWindowTextA(window, "%");
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND newWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.lpszClassName = "TestHost";
    // Fails harmlessly after the first window, as the class is then registered already.
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA("TestHost", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                      nullptr, nullptr, nullptr);
    REQUIRE(window);
    return window;
}

// Copied while the box is open, because nothing can be asked of it after it has closed.
struct SeenBox {
    HWND owner = nullptr;
    std::string text;
} seenBox;

// Runs from the message box's own message loop. It does nothing until the box exists, then notes
// what it shows and closes it, which lets the validator return.
void CALLBACK closeBox(HWND, UINT, UINT_PTR, DWORD) {
    constexpr int kTextControl = 0xFFFF;
    if (const HWND box = FindWindowA("#32770", "Option Parameters")) {
        seenBox = {GetWindow(box, GW_OWNER), textOf(GetDlgItem(box, kTextControl))};
        EndDialog(box, IDOK);
    }
}

DWORD WINAPI drawPair(void* first) {
    *static_cast<double*>(first) = GasDev();
    // This further draw and the new seed would disturb the main thread's sequence if the two
    // shared any state.
    GasDev();
    SetSeed(99);
    return 0;
}

} // namespace

TEST_CASE("a simulation shows its status, and a posted message stops it") {
    TestBook book = mixedBook();
    const HWND status = newWindow();
    const HWND stop = newWindow();
    const Paths paths{.count = 250, .status = status, .stop = stop};
    simulate(book, paths);
    CHECK(textOf(status) == "Option Risk Management");

    // Posted rather than sent, so it waits in the queue until the simulation handles messages.
    PostMessageA(stop, kAskToStop, 0, 0);
    const Floats results = simulate(book, paths);
    CHECK(textOf(status) == "User Stopped Simulation");
    // The first slot still untouched is 100, so the run stopped after 100 of its 250 paths.
    CHECK(std::ranges::find(results, kUntouched) - results.begin() == 100);
    DestroyWindow(status);
    DestroyWindow(stop);
}

TEST_CASE("charts appear in a device context, with the host's pen and brush") {
    constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), 100, 100, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    const HDC context = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(context, &format, DIB_RGB_COLORS, nullptr, nullptr, 0);
    REQUIRE(bitmap);
    SelectObject(context, bitmap);
    PatBlt(context, 0, 0, 100, 100, WHITENESS);
    // These stock objects take their colours from the context, which stands for whatever pen and
    // brush a host has selected.
    SelectObject(context, GetStockObject(DC_PEN));
    SelectObject(context, GetStockObject(DC_BRUSH));
    SetDCPenColor(context, kRed);
    SetDCBrushColor(context, kBlue);

    // The value 10 spans the 100 pixels of height, so the bars of 2 and 7 reach up to rows 80 and
    // 30, each 50 pixels wide.
    const PlotRange range{10, 0, 0, 2};
    // Puts the value 0 at row 10, clear of both bars, so that the line can be told from them.
    const PlotMap map{0, 50, 10, -1};
    const Floats heights{2, 7};
    DrawBar(context, &range, 100, 100, heights.data(), 1, kBars, 0);
    DrawPval(context, &map, &range, heights.data(), 1, kZeroLine);
    CHECK(GetPixel(context, 25, 90) == kBlue);
    CHECK(GetPixel(context, 25, 50) == kWhite);
    CHECK(GetPixel(context, 75, 50) == kBlue);
    CHECK(GetPixel(context, 75, 10) == kRed);
    CHECK(GetPixel(context, 75, 11) == kWhite);
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(context);
    DeleteObject(bitmap);
}

TEST_CASE("a validator shows a message box that the host's window owns") {
    const HWND owner = newWindow();
    const OpPar option = with(kAtTheMoney, &OpPar::strike, 0);
    // Must be set before the call, which blocks until the box is closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, closeBox);
    CHECK(CheckOpPar(owner, &option) == -5);
    KillTimer(nullptr, timer);
    CHECK(seenBox.text == "Invalid Strike Price");
    CHECK(seenBox.owner == owner);
    DestroyWindow(owner);
}

TEST_CASE("each thread has a seed of its own, which starts at 1") {
    restartGenerator(5);
    const double undisturbed = GasDev();
    // Starts the same sequence again, so the draw after the thread has ended must repeat
    // `undisturbed`.
    restartGenerator(5);

    double first = 0;
    const HANDLE thread = CreateThread(nullptr, 0, drawPair, &first, 0, nullptr);
    REQUIRE(thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    // The first deviate from seed 1, although the main thread has set 5.
    CHECK(first == toThreeFigures(0.529));
    CHECK(GasDev() == undisturbed);
}
