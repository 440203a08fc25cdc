/*
 * Passes messages on to the platform, answering 0 or false itself for window 0, so callers without
 * a host window need no test of their own.
 */
#include "host_messages.h"

#include "platform/ui/messages.h"

namespace lexpad {

std::intptr_t sendHostMessage(std::int32_t window, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    if (window == 0) return 0;
    return platform::ui::sendMessage(window, message, wParam, lParam);
}

bool postHostMessage(std::int32_t window, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    if (window == 0) return false;
    return platform::ui::postMessage(window, message, wParam, lParam);
}

}  // namespace lexpad
