/*
 * Cuts a text to the whole characters that fit a caller's buffer.
 */
#include "question/text_buffers.h"

#include <cstring>

#include "platform/codepage.h"

namespace cvn::recording::question {

std::string copyText(char* buffer, std::size_t size, std::string_view text) {
    if (!buffer || size == 0) return {};
    std::size_t n = 0;
    while (n < text.size()) {
        const std::size_t next = n + platform::codepage::charLength(text, n);
        // One byte is kept for the NUL: with size 4, three double-byte characters are cut to one.
        if (next > size - 1) break;
        n = next;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return std::string(text.substr(0, n));
}

}  // namespace cvn::recording::question
