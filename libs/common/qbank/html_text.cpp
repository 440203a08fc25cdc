/*
 * Writes text for use in HTML content and quoted attribute values, in a single pass, so the "&" of
 * an inserted entity is not escaped again.
 */
#include "qbank/html_text.h"

namespace qbank {

namespace {

const char* entityFor(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return "&#39;";
        default:
            // Null tells escapeHtml to copy the byte unchanged.
            return nullptr;
    }
}

}  // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (const char* entity = entityFor(c))
            out += entity;
        else
            out += c;
    }
    return out;
}

}  // namespace qbank
