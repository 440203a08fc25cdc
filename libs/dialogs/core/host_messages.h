// Window messages the dialogs library sends back to its host window, and the
// sender: "sent" is handled before the call returns, "posted" is queued.
#pragma once

#include <cstdint>

namespace lexpad {

inline constexpr unsigned MSG_MAKE_NEWWORD_NOTE = 2259;    // sent
inline constexpr unsigned MSG_NOTEBOOK_FORM_UNLOAD = 2260;  // sent; wParam left, lParam top
inline constexpr unsigned MSG_SHOW_WORD_SRC = 2261;        // posted; wParam source sentence number
inline constexpr unsigned MSG_MATCH_WITH_SRC = 2262;       // posted
inline constexpr unsigned MSG_SAVE_WORD_MEAN = 2263;       // sent
inline constexpr unsigned MSG_WORD_SOUND_PLAYED = 2302;    // sent

// Both do nothing for window 0 or a window that no longer exists.
// The host's result, 0 when nothing handled the message.
std::intptr_t sendHostMessage(std::int32_t window, unsigned message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
// False when the message could not be queued.
bool postHostMessage(std::int32_t window, unsigned message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

}  // namespace lexpad
