// Window titles that every process of the user can see and address: a window
// published under a title is found by that title from any process and receives
// the messages sent to the title on its UI thread, as if they were sent by handle.
#pragma once

#include <optional>
#include <string_view>

#include "platform/export.h"
#include "platform/ui/messages.h"

namespace platform::ui {

// How long a sender waits for a window in another process to answer.
inline constexpr int kTitleReplyTimeoutMs = 5000;

// Publishes a registered window under a title until the title is withdrawn, the
// window is unregistered or the process ends (a crashed process leaves no title
// behind). Call it on the UI thread. False when another window of this or any
// other process holds the title, the handle is unknown or there is no usable
// per-user runtime folder ($XDG_RUNTIME_DIR, else one under /tmp).
PLATFORM_API bool publishTitle(WindowHandle window, std::string_view utf8Title);
// Withdraws every title the window holds; unknown windows are ignored.
PLATFORM_API void withdrawTitles(WindowHandle window);

// True while some window of this user, in this process or another, holds the title.
PLATFORM_API bool isTitlePresent(std::string_view utf8Title);

// Sends a message to the window published under the title and waits for its
// result. Only numbers cross: the parameters must not be pointers. nullopt when
// no window holds the title or it did not answer within the time-out. From the
// UI thread a window of this process gets the message directly.
PLATFORM_API std::optional<MessageResult> sendTitleMessage(std::string_view utf8Title, unsigned message,
                                                           MessageParam wParam = 0, MessageParam lParam = 0,
                                                           int timeoutMs = kTitleReplyTimeoutMs);

// Sends WM_CLOSE to the window under the title (waiting at most timeoutMs for
// its answer), then waits at most timeoutMs more until the title is gone (the
// window closed itself on it). True when no window holds the title any more.
// A window that should close on request does so in its handler.
PLATFORM_API bool closeTitledWindow(std::string_view utf8Title, int timeoutMs = kTitleReplyTimeoutMs);

}  // namespace platform::ui
