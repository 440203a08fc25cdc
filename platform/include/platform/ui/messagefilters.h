// Message filters: a library puts a filter in front of a window's handler (as
// the suite's libraries once replaced a window's procedure). Each filter sees
// the window's posted and sent messages first and either passes a message on
// (to the filters installed before it, then the handler) or consumes it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/export.h"
#include "platform/ui/messages.h"

namespace platform::ui {

// nullopt passes the message on; a value consumes it and is the message's result.
using MessageFilter =
    std::function<std::optional<MessageResult>(unsigned message, MessageParam wParam, MessageParam lParam)>;
// Identifies one installed filter; 0 is "none".
using FilterId = std::uint64_t;

// Puts a filter in front of the window's handler and of every filter installed
// before it. 0 for an unknown window.
PLATFORM_API FilterId installMessageFilter(WindowHandle window, MessageFilter filter);
// Takes a filter out, wherever it stands in the chain; false when it is not
// installed on that window. A filter may remove itself while it runs.
PLATFORM_API bool removeMessageFilter(WindowHandle window, FilterId filter);
// The newest filter of the window, 0 when it has none.
PLATFORM_API FilterId topMessageFilter(WindowHandle window);
// Delivers a message to what lies behind a filter: the filters installed before
// it, then the window's handler. 0 when the window or the filter is unknown.
PLATFORM_API MessageResult passOn(WindowHandle window, FilterId behind, unsigned message, MessageParam wParam,
                                  MessageParam lParam);

// Drops the messages of one kind that were posted to the window and are still
// waiting; later posts are delivered as usual.
PLATFORM_API void removeQueuedMessages(WindowHandle window, unsigned message);

}  // namespace platform::ui
