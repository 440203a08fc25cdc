/*
 * Rewrites a NUL-terminated buffer in one forward pass: a byte below 80 is taken alone, a higher
 * one together with its trail byte, and a pair found in the table shrinks to its ASCII text while
 * the write index follows the read index.
 */
#include "vocab/gbk_punctuation.h"

#include <cstring>

namespace {

struct Replacement {
    unsigned char lead, trail;
    const char* text;
};

constexpr Replacement kTable[] = {
    {0xA1, 0xA1, " "}, {0xA1, 0xA3, "."},  {0xA1, 0xAF, "'"}, {0xA3, 0xA1, "!"}, {0xA3, 0xA3, "#"},
    {0xA3, 0xA9, ")"}, {0xA3, 0xAC, ","},  {0xA3, 0xAE, "."}, {0xA3, 0xBA, ":"}, {0xA3, 0xBB, ";"},
    {0xA3, 0xBF, "?"}, {0xA3, 0xDF, "__"}, {0xAA, 0xA4, " "},
};

}  // namespace

CVN_EXPORT void CVN_STDCALL NormalizeGbkPunctuation(char* text) {
    if (!text) return;
    std::size_t in = 0, out = 0;
    while (text[in]) {
        auto lead = static_cast<unsigned char>(text[in]);
        // A high byte right before the terminator has no trail byte; treating it as a pair would
        // step past the NUL.
        if (lead < 0x80 || !text[in + 1]) {
            text[out++] = text[in++];
            continue;
        }
        auto trail = static_cast<unsigned char>(text[in + 1]);
        const char* replacement = nullptr;
        for (const Replacement& r : kTable)
            if (r.lead == lead && r.trail == trail) replacement = r.text;
        if (replacement) {
            // Never longer than the pair it replaces, so writing behind the reader is safe.
            for (const char* p = replacement; *p; ++p) text[out++] = *p;
        } else {
            text[out++] = text[in];
            text[out++] = text[in + 1];
        }
        in += 2;
    }
    // One-byte replacements leave out behind in, so the old tail must be cut off.
    text[out] = '\0';
}
