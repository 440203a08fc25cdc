// Integer window handles and window messages: a window registers a handler and
// gets a handle that can cross the library boundary; posted messages are queued
// to the handler on the UI thread, sent messages are delivered before the call returns.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/export.h"

class QObject;

namespace platform::ui {

// A window handle: a small positive integer from the process-wide table; 0 is "no window".
using WindowHandle = std::int32_t;
using MessageParam = std::intptr_t;
using MessageResult = std::intptr_t;

// Receives (message, wParam, lParam) on the UI thread and returns the message's result.
using MessageHandler =
    std::function<MessageResult(unsigned message, MessageParam wParam, MessageParam lParam)>;

// Message numbers the suite's windows exchange.
inline constexpr unsigned kWmKeyDown = 0x0100;
inline constexpr unsigned kWmKeyUp = 0x0101;
inline constexpr unsigned kWmClose = 0x0010;
inline constexpr unsigned kWmUser = 0x0400;
inline constexpr MessageParam kVkF4 = 0x73;

// Adds a window to the table. When owner is given the window is removed
// automatically when owner is destroyed. Handles are never reused in a process.
PLATFORM_API WindowHandle registerWindow(MessageHandler handler, QObject* owner = nullptr);
// Removes a window; messages still queued for it are dropped. Unknown handles are ignored.
PLATFORM_API void unregisterWindow(WindowHandle window);
// True while the handle is in the table.
PLATFORM_API bool isWindow(WindowHandle window);
// The object a window was registered with (nullptr for none or an unknown handle).
PLATFORM_API QObject* windowObject(WindowHandle window);
// The handle registered for an object, 0 when it has none.
PLATFORM_API WindowHandle handleOf(const QObject* owner);

// Queues a message to the window's handler on the UI thread (the thread of the
// application object) and returns at once. False for an unknown handle or when
// no application object exists.
PLATFORM_API bool postMessage(WindowHandle window, unsigned message, MessageParam wParam = 0,
                              MessageParam lParam = 0);
// Delivers a message to the window's handler before returning and gives its
// result; from another thread it waits for the UI thread. 0 for an unknown handle.
PLATFORM_API MessageResult sendMessage(WindowHandle window, unsigned message, MessageParam wParam = 0,
                                       MessageParam lParam = 0);

}  // namespace platform::ui
