/*
 * Steps through a sentence's English one marked run per call, so a caller loops with first set
 * once and then cleared until 0 comes back. The scan position lives in the record itself, which is
 * why the record is not const and why two loops over the same record would disturb each other.
 * Whether the scan is inside a mark is not kept: each call begins outside both kinds.
 */
#include "marked_words.h"

#include <cstring>

#include "platform/codepage.h"

namespace lexpad {

int NextMarkedWord(CSentence& record, std::string& word, int kind, bool first) {
    word.clear();
    const char* english = record.text;
    const std::size_t length = strnlen(english, CSentence::kTextAreaSize);
    if (first) record.reserved = 0;
    // A stored position past the English (a record written by another program) ends the scan.
    std::size_t cursor = record.reserved;
    if (cursor >= length) return 0;
    const bool keywordsEnd = kind == kMarkedKeywords || kind == kMarkedEither;
    const bool newWordsEnd = kind == kMarkedNewWords || kind == kMarkedEither;
    bool inKeyword = false, inNewWord = false, closed = false;
    std::string collected;
    while (cursor < length && !closed) {
        const char c = english[cursor++];
        switch (c) {
            case '\x01':
                inKeyword = true;
                break;
            case '\x02':
                inKeyword = false;
                // For a key-word scan of 01 "cat" 02 " sat", the first call stops here with the
                // position at 5 and returns "cat"; the second reads " sat" to the end and returns
                // 0.
                closed = keywordsEnd;
                break;
            case '\x03':
                inNewWord = true;
                break;
            case '\x04':
                inNewWord = false;
                closed = newWordsEnd;
                break;
            default:
                if ((kind == kMarkedNewWords && inNewWord) || (kind == kMarkedKeywords && inKeyword) ||
                    (kind == kMarkedEither && (inKeyword || inNewWord)))
                    collected += c;
        }
    }
    // Stored on failure too: the position then equals the length, and a further call without first
    // returns 0 at once.
    record.reserved = static_cast<std::uint32_t>(cursor);
    if (!closed) return 0;
    // The unsigned cast keeps bytes from 0x80 up, the halves of double-byte characters, from
    // comparing as negative and being trimmed.
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t begin = 0, end = collected.size();
    while (begin < end && isTrimmed(collected[begin])) ++begin;
    while (end > begin && isTrimmed(collected[end - 1])) --end;
    word = collected.substr(begin, end - begin);
    if (word.size() > kMaxMarkedWordBytes) {
        std::size_t cut = 0;
        while (cut < word.size()) {
            const std::size_t next = cut + platform::codepage::charLength(word, cut);
            // With 198 bytes taken and a two-byte character next, next is 200, so the word ends at
            // 198.
            if (next > kMaxMarkedWordBytes) break;
            cut = next;
        }
        word.resize(cut);
    }
    return 1;
}

}  // namespace lexpad
