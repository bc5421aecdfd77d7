// Windows, messages and message boxes (backends: platform/sdl, platform/headless).
//
// One UI thread owns the windows and runs the message loop. PostWindowMessage and
// InvalidateRect may be called from any thread; everything else belongs to the
// UI thread.
#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace platform {

inline constexpr std::uint32_t kDestroyMessage = 0x0002;
inline constexpr std::uint32_t kActivateMessage = 0x0006;
inline constexpr std::uint32_t kPaintMessage = 0x000F;
inline constexpr std::uint32_t kCloseMessage = 0x0010;
inline constexpr std::uint32_t kQuitMessage = 0x0012;
inline constexpr std::uint32_t kKeyDownMessage = 0x0100;
inline constexpr std::uint32_t kKeyUpMessage = 0x0101;
inline constexpr std::uint32_t kSysKeyDownMessage = 0x0104;
inline constexpr std::uint32_t kSysKeyUpMessage = 0x0105;

inline constexpr std::uint32_t kInactive = 0;
inline constexpr std::uint32_t kActive = 1;
inline constexpr std::uint32_t kClickActive = 2;

inline constexpr std::uint32_t kOkBox = 0x00000000;
inline constexpr int kOkPressed = 1;

inline constexpr std::uint32_t kRedrawOnHeight = 0x0001;
inline constexpr std::uint32_t kRedrawOnWidth = 0x0002;
inline constexpr std::uint32_t kMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kSystemMenu = 0x00080000;

inline constexpr int kShowHidden = 0;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowDefault = 10;

inline constexpr int kCaptionHeight = 4;
inline constexpr int kDialogFrameWidth = 7;
inline constexpr int kDialogFrameHeight = 8;

// Stock icon, cursor and brush ids. The backend shows its own default icon and
// arrow cursor; the stock handles only identify what a class asked for.
inline constexpr int kApplicationIcon = 32512;
inline constexpr int kArrowCursor = 32512;
inline constexpr int kBlackBrush = 4;
using StockHandle = std::uintptr_t;

struct RectI {
    std::int32_t left, top, right, bottom;
};

using WindowProc = LResult (*)(WindowHandle window, std::uint32_t message, WParam wParam,
                               LParam lParam);

struct WindowClass {
    std::uint32_t style;
    WindowProc windowProc;
    int classExtra;
    int windowExtra;
    InstanceHandle instance;
    StockHandle icon;
    StockHandle cursor;
    StockHandle background;
    const wchar_t* menuName;
    const wchar_t* className;
    StockHandle smallIcon;
};

struct Message {
    WindowHandle window;  // null for a message posted to the thread
    std::uint32_t message;
    WParam wParam;
    LParam lParam;
};

struct PaintStruct {
    RectI paint;  // the area to repaint: always the whole client area here
};

// Call first, before any other thread starts. From then on SIGINT and SIGTERM
// ask the first window to close, as its close button does; one that comes
// before any window exists closes the window as soon as it is made. A second
// signal while the first is still unanswered ends the program by that signal,
// and a signal while a message box is up ends it with status 1. Child
// processes (a message box's helper) end with the program.
void watchCloseSignals();

InstanceHandle GetProgramInstance();
StockHandle LoadStockIcon(InstanceHandle instance, int id);
StockHandle LoadStockCursor(InstanceHandle instance, int id);
StockHandle GetStockObject(int id);

// Returns a non-zero atom, or 0 when the name is already registered for the
// instance or the window system cannot be opened.
std::uint16_t RegisterWindowClass(const WindowClass& windowClass);
// Fails while a window of the class still exists.
bool UnregisterWindowClass(const wchar_t* className, InstanceHandle instance);

// (x, y, width, height) is the outer rectangle of the window; the window is
// created hidden and not resizable. Returns null on failure.
WindowHandle OpenWindow(std::uint32_t exStyle, const wchar_t* className, const wchar_t* title,
                        std::uint32_t style, int x, int y, int width, int height,
                        WindowHandle parent, const void* menu, InstanceHandle instance,
                        const void* parameter);
// Sends kDestroyMessage to the window procedure, then removes the window.
bool DestroyWindow(WindowHandle window);
bool ShowWindow(WindowHandle window, int showCommand);
// Sends kPaintMessage at once if any part of the window needs painting.
bool UpdateWindow(WindowHandle window);
bool GetClientRect(WindowHandle window, RectI* rect);
int GetSystemMetrics(int index);
// The desktop's work area: the usable bounds of the primary display.
bool GetWorkArea(RectI* area);

// Marks the whole client area for repainting. Any thread may call it; several
// invalidations before the next paint merge into one kPaintMessage.
bool InvalidateRect(WindowHandle window, const RectI* rect, bool erase);
// BeginPaint validates the window: invalidations after it ask for another paint.
void BeginPaint(WindowHandle window, PaintStruct* paint);
bool EndPaint(WindowHandle window, const PaintStruct* paint);

// Waits for the next message. Returns 0 for kQuitMessage (its exit code in wParam),
// -1 if the window system fails, else 1. Posted and input messages come first,
// then the quit request, then kPaintMessage for a window that needs painting.
int GetNextMessage(Message* message);
LResult DispatchWindowMessage(const Message* message);
LResult DefaultWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);
void PostQuitMessage(int exitCode);

// Queues a message for the window's thread; callable from any thread.
bool PostWindowMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

// Shows a modal message box where a display exists, and always writes the text
// to standard error. Returns the button pressed (1 for OK).
// SKYRAIL_NO_MESSAGE_BOX=1 in the environment keeps the box from showing.
int ShowMessageBox(WindowHandle owner, const wchar_t* text, const wchar_t* caption,
                   std::uint32_t type);

}  // namespace platform
