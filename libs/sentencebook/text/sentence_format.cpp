/*
 * Turns bracket notation into single marker bytes in two passes: the first collapses blanks and
 * replaces brackets while tracking one open span of each kind, the second moves blanks from the
 * inner edges of the spans to the outside. A separate check accepts text whose square brackets
 * pair up. Both walk by whole code-page characters, so a trailing byte that looks like a bracket
 * is not taken for one. The exports at the end apply them to C strings, the formatter in place.
 */
#include "sentence_format.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "platform/export.h"
#include "sentence_text_exports.h"

namespace pellow {
namespace {

bool isOpen(char c) {
    return c == '\x01' || c == '\x03';
}
bool isClose(char c) {
    return c == '\x02' || c == '\x04';
}

}  // namespace

std::string FormatSentenceMarkers(std::string_view text, bool closeOpenSpans) {
    std::string s;
    std::size_t keyAt = std::string::npos, newAt = std::string::npos;  // open spans
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = platform::codepage::charLength(text, i);
        const char c = text[i];
        if (n > 1) {
            s.append(text.substr(i, n));
        } else if (c == ' ' || c == '\t') {
            if (s.empty() || s.back() != ' ') s += ' ';
        } else if (c == '[') {
            // The position is taken before the marker is added, so it points at the marker itself.
            // A second opening bracket inside an open span is dropped.
            if (keyAt == std::string::npos) keyAt = s.size(), s += '\x01';
        } else if (c == ']') {
            if (keyAt != std::string::npos) keyAt = std::string::npos, s += '\x02';
        } else if (c == '{') {
            if (newAt == std::string::npos) newAt = s.size(), s += '\x03';
        } else if (c == '}') {
            if (newAt != std::string::npos) newAt = std::string::npos, s += '\x04';
        } else {
            s += c;
        }
        i += n;
    }
    if (closeOpenSpans) {
        if (keyAt != std::string::npos) s += '\x02';
        if (newAt != std::string::npos) s += '\x04';
    } else {
        // Erase the later position first so the earlier one stays valid.
        std::size_t first = std::min(keyAt, newAt), second = std::max(keyAt, newAt);
        if (second != std::string::npos) s.erase(second, 1);
        if (first != std::string::npos) s.erase(first, 1);
    }

    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        // "a[ b ]c" shows both branches: the blank after the opening marker moves before it and
        // the one before the closing marker moves behind it, giving a, blank, marker, b, marker,
        // blank, c.
        if (isOpen(c) && next == ' ') {
            if (out.empty() || out.back() != ' ') out += ' ';
            out += c;
            ++i;
        } else if (c == ' ' && isClose(next)) {
            out += next;
            out += ' ';
            ++i;
            // The blank just written replaces one that already followed the marker, so no double
            // blank arises.
            if (i + 1 < s.size() && s[i + 1] == ' ') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Curly brackets are not looked at. Text without square brackets, including empty text, passes.
bool isGoodSentenceFormat(std::string_view text) {
    bool open = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = platform::codepage::charLength(text, i);
        if (n == 1 && text[i] == '[') {
            if (open) return false;
            open = true;
        } else if (n == 1 && text[i] == ']') {
            if (!open) return false;
            open = false;
        }
        i += n;
    }
    return !open;
}

}  // namespace pellow

CVN_EXPORT void CVN_STDCALL bcGlb_FormatSentence(char* text) {
    if (!text) return;
    const std::size_t length = std::strlen(text);
    // Rewritten in place: the result never grows past the caller's text.
    std::string formatted = pellow::FormatSentenceMarkers(std::string_view(text, length), false);
    if (formatted.size() > length) formatted.resize(platform::codepage::cutPoint(formatted, length));
    // The terminating zero is copied too, so a shorter result ends where it should in the caller's
    // buffer.
    std::memcpy(text, formatted.c_str(), formatted.size() + 1);
}

CVN_EXPORT int CVN_STDCALL bcGlb_IsGoodSentenceFormat(const char* text) {
    return text && pellow::isGoodSentenceFormat(text) ? 1 : 0;
}
