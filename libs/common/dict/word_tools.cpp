/*
 * Matches wildcard patterns, builds word forms, rewrites sentences and packs word lists, working
 * on NUL-terminated byte strings in which a byte of 0x80 or above counts as Chinese.
 * MatchWildcardWord takes a pattern apart with NextPatternPiece and places the pieces with
 * FindPatternPiece. The functions that make a converted copy build it in a std::string and hand it
 * to writeOut at the end. No state is kept between calls. Apart from the edit-line reader, no
 * function is told its buffer's size, so the caller must provide enough room.
 */
#include "dict/word_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/strings.h"
#include "dict/list_controls.h"

namespace {

// This limit and the pattern limit below also size the local buffers in MatchWildcardWord, so the
// length checks there must come before the copies.
constexpr std::size_t kMaxWildWord = 38;
constexpr std::size_t kMaxWildPattern = 29;
// Real positions start at 0, so a negative value cannot be mistaken for one.
constexpr int kNoPiece = -10000;
constexpr std::size_t kMaxWordFormsBytes = 1000;

// Covers ASCII letters only and does not depend on the locale, so bytes of Chinese characters
// never count as letters.
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isChineseByte(unsigned char c) { return c >= 0x80; }
void lowerInPlace(char* text) {
    // The cast matters: std::tolower is undefined for the negative values that a signed char gives
    // for bytes from 0x80 up.
    for (; *text; ++text) *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}
// Only the word is lowered, so the ending must be passed in lower case.
bool endsWithIgnoringCase(std::string_view word, std::string_view ending) {
    if (word.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[word.size() - ending.size() + i])) != ending[i])
            return false;
    return true;
}
// Copies the terminator too but leaves it out of the returned length. The text is complete by now,
// so the caller's output may be the same buffer as the input it was built from.
int writeOut(char* out, const std::string& text) {
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

}  // namespace

// Finds the leftmost place where the piece fits, with '?' standing for any one byte: "n?i" in
// "running" gives 2. An empty piece fits at 0. Without case, both arguments are lowered in place,
// so both must be writable.
CVN_EXPORT int CVN_STDCALL FindPatternPiece(char* text, char* piece, int caseSensitive) {
    if (!caseSensitive) {
        lowerInPlace(text);
        lowerInPlace(piece);
    }
    const std::size_t textLength = std::strlen(text);
    const std::size_t pieceLength = std::strlen(piece);
    if (pieceLength > textLength) return kNoPiece;
    for (std::size_t i = 0; i + pieceLength <= textLength; ++i) {
        std::size_t k = 0;
        while (k < pieceLength && (piece[k] == '?' || piece[k] == text[i + k])) ++k;
        if (k == pieceLength) return static_cast<int>(i);
    }
    return kNoPiece;
}

// Copies the text between stars and returns how many stars stood before it: "**ing*" gives "ing"
// and 2. The caller moves on by the stars plus the piece length. Two negative results separate the
// endings: -2 means that the pattern is used up, -1 that only stars are left.
CVN_EXPORT int CVN_STDCALL NextPatternPiece(const char* patternTail, char* piece) {
    piece[0] = '\0';
    if (!patternTail || !*patternTail) return -2;
    int stars = 0;
    while (patternTail[stars] == '*') ++stars;
    if (!patternTail[stars]) return -1;
    const char* start = patternTail + stars;
    const char* end = std::strchr(start, '*');
    const std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
    std::memcpy(piece, start, length);
    piece[length] = '\0';
    return stars;
}

CVN_EXPORT int CVN_STDCALL MatchWildcardWord(const char* word, char* pattern, int caseSensitive) {
    if (!word || !pattern || std::strlen(word) > kMaxWildWord) return 0;
    // The caller's pattern is changed here even if the next check then rejects it for its length.
    if (!caseSensitive) lowerInPlace(pattern);
    if (std::strlen(pattern) > kMaxWildPattern) return 0;
    char text[kMaxWildWord + 1];
    std::strcpy(text, word);
    if (!caseSensitive) lowerInPlace(text);
    const std::size_t wordLength = std::strlen(text);

    char piece[kMaxWildPattern + 1];
    std::size_t wordAt = 0;
    std::size_t patternAt = 0;
    // Without a leading star the first piece is tied to the start of the word. FindPatternPiece
    // reports the leftmost place, so anything other than 0 means that the word does not begin with
    // it.
    if (pattern[0] != '*') {
        const char* star = std::strchr(pattern, '*');
        const std::size_t length = star ? static_cast<std::size_t>(star - pattern) : std::strlen(pattern);
        std::memcpy(piece, pattern, length);
        piece[length] = '\0';
        if (FindPatternPiece(text, piece, caseSensitive) != 0) return 0;
        wordAt = patternAt = length;
    }
    std::string lastPiece;
    bool endsWithStar = false;
    for (;;) {
        const int stars = NextPatternPiece(pattern + patternAt, piece);
        if (stars == -2) break;
        if (stars == -1) {
            endsWithStar = true;
            break;
        }
        // The search starts behind the previous piece, so pieces keep their order and do not
        // overlap.
        const int found = FindPatternPiece(text + wordAt, piece, caseSensitive);
        if (found == kNoPiece) return 0;
        const std::size_t pieceLength = std::strlen(piece);
        wordAt += static_cast<std::size_t>(found) + pieceLength;
        patternAt += static_cast<std::size_t>(stars) + pieceLength;
        lastPiece = piece;
    }
    // The leftmost choice can stop too early: for "a*bc" and "abcXbc" the loop ends at position 3,
    // and this check then finds "bc" at the end of the word. A pattern without any star leaves
    // lastPiece empty, so leftover characters make it fail.
    if (!endsWithStar && wordAt < wordLength) {
        // Characters remain after the last piece found: the word must end with it.
        if (lastPiece.empty() || lastPiece.size() > wordLength) return 0;
        const char* tail = text + wordLength - lastPiece.size();
        for (std::size_t i = 0; i < lastPiece.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(tail[i])) !=
                std::tolower(static_cast<unsigned char>(lastPiece[i])))
                return 0;
    }
    return 1;
}

CVN_EXPORT void CVN_STDCALL StripMeanBrackets(char* meaning) {
    if (!meaning) return;
    static constexpr const char* kRemoved[] = {"(", ")", "\xA3\xA8", "\xA3\xA9", "...", "\xA1\xAD"};
    std::string text = meaning;
    // Each kind gets its own pass over the result of the one before. So ".(.." first loses its
    // bracket and then, as three dots, disappears as well.
    for (const char* kind : kRemoved) {
        const std::string_view removed(kind);
        std::string kept;
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, removed.size(), removed) == 0) {
                i += removed.size();
                continue;
            }
            // Double-byte characters move as a whole so a removal never starts on a trail byte.
            const std::size_t step = isChineseByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
            kept.append(text, i, step);
            i += step;
        }
        text = std::move(kept);
    }
    // Removal can only shorten the text, so it fits back into the caller's buffer.
    std::memcpy(meaning, text.c_str(), text.size() + 1);
}

CVN_EXPORT int CVN_STDCALL vcGetAllWordVarys(const char* word, char* out) {
    if (!out) return 0;
    out[0] = '\0';
    if (!word || !*word) return 0;
    const std::string w = word;
    // The word without its last letter, for endings that replace it: "like" gives "liking" and
    // "study" gives "studies".
    const std::string stem = w.substr(0, w.size() - 1);
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(w.back())));
    std::string forms;
    auto add = [&](const std::string& form) { forms += form + ','; };
    if (last == 'e') {
        for (const std::string& f : {w + "s", w + "d", stem + "ing", w + "r", w + "st"}) add(f);
    } else if (last == 's') {
        for (const std::string& f : {w + "es", w + "ed", w + "ing", w + "er", w + "est"}) add(f);
    } else if (last == 'y') {
        for (const std::string& f : {stem + "ies", stem + "ied", w + "ing", stem + "ier", stem + "iest"}) add(f);
    } else if (endsWithIgnoringCase(w, "ch") || endsWithIgnoringCase(w, "sh")) {
        for (const std::string& f : {w + "es", w + "ed", w + "ing", w + "er", w + "est"}) add(f);
    } else {
        // Other words get four forms and none in "s": "work" starts with "worked".
        for (const std::string& f : {w + "ed", w + "ing", w + "er", w + "est"}) add(f);
    }
    // No caller names its buffer's size: the forms stop at whole forms within
    // kMaxWordFormsBytes, the terminating NUL included.
    if (forms.size() >= kMaxWordFormsBytes) forms.resize(forms.rfind(',', kMaxWordFormsBytes - 2) + 1);
    return writeOut(out, forms);
}

// Each character is replaced by one character or dropped, so the result is never longer than the
// sentence. A null sentence gives an empty result.
CVN_EXPORT int CVN_STDCALL vcConvertSentenceToFileName(const char* sentence, char* out) {
    if (!out) return 0;
    std::string text;
    for (const char* p = sentence ? sentence : ""; *p; ++p) {
        switch (*p) {
            case '\x01':
            case '\x02': break;
            case '?': text += '@'; break;
            case '"': text += '^'; break;
            case ':': text += '#'; break;
            case '/': text += '&'; break;
            default: text += *p;
        }
    }
    return writeOut(out, text);
}

CVN_EXPORT void CVN_STDCALL vcRestoreUrlSentence(char* text) {
    // The pointer test in the condition lets a null text pass through without effect.
    for (char* p = text; p && *p; ++p) {
        if (*p == '#') *p = '?';
        else if (*p == '~') *p = '"';
    }
}

CVN_EXPORT int CVN_STDCALL vcRemoveChineseTail(const char* text, char* out) {
    if (!out) return 0;
    std::string kept;
    // Copying stops at the first Chinese byte, so text that begins with Chinese gives an empty
    // result and later English is lost.
    for (const char* p = text ? text : ""; *p && !isChineseByte(static_cast<unsigned char>(*p)); ++p) kept += *p;
    while (!kept.empty() && std::strchr(" \t\r\n", kept.back())) kept.pop_back();
    return writeOut(out, kept);
}

CVN_EXPORT int CVN_STDCALL vcGetTtsChinesStr(const char* meaning, char* out) {
    if (!out) return 0;
    std::string text;
    for (const char* p = meaning ? meaning : ""; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // std::strchr would also find the terminator, but the loop ends before c can be 0.
        // Letters, spaces and closing round brackets match neither list and are dropped.
        if (isChineseByte(c) || std::isdigit(c) || std::strchr(",;?!'\"", c)) text += *p;
        else if (std::strchr("([].", c)) text += ',';
    }
    writeOut(out, text);
    // Returns 0 whatever was written, unlike the other copying functions that return a length.
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcIsChinese(const char* text) {
    return text && isChineseByte(static_cast<unsigned char>(text[0])) ? 1 : 0;
}

CVN_EXPORT void CVN_STDCALL vcConvertToUrlString(const char* text, char* out) {
    if (!out) return;
    std::string url;
    for (const char* p = text ? text : ""; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == ' ') {
            url += "%20";
        } else if (isChineseByte(c)) {
            // Room for the percent sign, two hex digits and the terminator. Escaping turns one
            // byte into three, so the output may need three times the input's length.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            url += hex;
        } else {
            url += *p;
        }
    }
    writeOut(out, url);
}

CVN_EXPORT void CVN_STDCALL vcMakeBingSearchingUrlWord(const char* word, char* out) {
    if (!out) return;
    std::string url;
    for (const char* p = word ? word : ""; *p; ++p) {
        if (*p == ' ') url += "%20";
        else if (*p == '\'') url += "\\'";
        else url += *p;
    }
    writeOut(out, url);
}

CVN_EXPORT int CVN_STDCALL vcMakeClozeSentence(const char* sentence, const char* words, char* out, char* answer) {
    if (!sentence || !words || !out) return 0;
    const std::string_view list(words);
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find('|', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string word(list.substr(start, end - start));
        // Moved on before the test below, because its continue would otherwise try the same word
        // forever.
        start = end + 1;
        int offset = 0;
        if (word.empty() || !vcIsWordInSentence(sentence, word.c_str(), &offset)) continue;
        const std::string_view text(sentence);
        const auto at = static_cast<std::size_t>(offset);
        std::string cloze(text.substr(0, at));
        // With an answer buffer the word is blanked out and handed over separately; without one it
        // stays visible in brackets. The inserted word has the spelling of the list.
        if (answer) {
            cloze += "_______";
            writeOut(answer, word);
        } else {
            cloze += "[" + word + "]";
        }
        // The clamp is needed because substr throws when its start lies past the end of the text.
        cloze += text.substr(std::min(text.size(), at + word.size()));
        return writeOut(out, cloze);
    }
    return 0;
}

// Returns the position just after the new terminator, ready for the next call: "yz" at 5 gives 5 +
// 2 + 1 = 8.
CVN_EXPORT int CVN_STDCALL vcAddVaryWordsEx(char* list, const char* word, int position) {
    if (!list || !word || position < 0) return -1;
    const std::size_t length = std::strlen(word);
    std::memcpy(list + position, word, length + 1);
    return position + static_cast<int>(length) + 1;
}

CVN_EXPORT void CVN_STDCALL vcAddVaryWords(char* list, const char* text) {
    if (!list || !text) return;
    // Writing starts behind the first string, so the list must already hold one, even if it is
    // empty.
    char* out = list + std::strlen(list) + 1;
    const char* p = text;
    while (*p) {
        if (!isLetter(static_cast<unsigned char>(*p))) {
            ++p;  // non-letters before the next word are dropped
            continue;
        }
        while (isLetter(static_cast<unsigned char>(*p))) *out++ = *p++;
        // The one character right after a word is kept, except that ';' becomes the separator. So
        // "take off;went" packs as "take off" and "went", while the space after "go;" is dropped
        // at the top of the loop.
        if (*p) {
            *out++ = *p == ';' ? '\0' : *p;
            ++p;
        }
    }
    *out = '\0';
}

CVN_EXPORT int CVN_STDCALL vcAddSearchingWordsEx(char* list, const char* word, int position) {
    if (!list || position < -1) return -1;
    if (!word) {
        // Closing the list needs a real position; -1 is not resolved for a null word.
        if (position < 0) return -1;
        list[position] = '\0';
        return position + 1;
    }
    // strlen sees only the first string, so -1 always means the second place and overwrites
    // whatever stood there.
    if (position == -1) position = static_cast<int>(std::strlen(list)) + 1;
    return vcAddVaryWordsEx(list, word, position);
}

CVN_EXPORT int CVN_STDCALL vcAddSearchingWords(char* list, const char* word, int first) {
    if (!list || !word) return -1;
    const std::size_t length = std::strlen(word);
    if (first) {
        std::memcpy(list, word, length + 1);
        // A second zero byte marks the end of the list.
        list[length + 1] = '\0';
        return 0;
    }
    // As above, only the first string is measured, so repeated calls replace the second word and
    // do not add a third.
    const std::size_t head = std::strlen(list);
    std::memcpy(list + head + 1, word, length + 1);
    list[head + 1 + length + 1] = '\0';
    return static_cast<int>(head + length);
}

CVN_EXPORT int CVN_STDCALL vcGetEditboxLine(int editControl, int line, char* buffer, int size) {
    // The count in the first two bytes keeps 8 bytes in reserve, as the callers expect;
    // a buffer too small for that gets an empty line.
    if (!buffer || size <= 0) return 0;
    if (size < 10) {
        buffer[0] = '\0';
        return 0;
    }
    // The count has to fit the two bytes written below, low byte first, hence the upper bound.
    const int room = std::min(size - 8, 0xFFFF);
    buffer[0] = static_cast<char>(room & 0xFF);
    buffer[1] = static_cast<char>(room >> 8);
    long copied = cvn::dict::getEditLine(editControl, line, buffer);
    // Both clamps keep the index of the terminator between 0 and room, inside the buffer whatever
    // the control reports.
    if (copied < 0) copied = 0;
    if (copied > room) copied = room;
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

CVN_EXPORT int CVN_STDCALL vcMergeLines(char* text, int limit) {
    if (!text) return 0;
    std::size_t write = 0;
    std::size_t lastBreak = std::string::npos;
    // write never gets ahead of read, because a run of breaks shrinks to one space and other bytes
    // are copied singly. That makes merging in place possible.
    for (std::size_t read = 0; text[read];) {
        if (text[read] == '\r' || text[read] == '\n') {
            while (text[read] == '\r' || text[read] == '\n') ++read;
            lastBreak = write;
            text[write++] = ' ';
        } else {
            text[write++] = text[read++];
        }
    }
    text[write] = '\0';
    // A text over the limit loses everything from its last line break on; if it had no break, it
    // becomes empty.
    if (limit > 0 && write > static_cast<std::size_t>(limit)) {
        const std::size_t cut = lastBreak == std::string::npos ? 0 : lastBreak;
        text[cut] = '\0';
        return static_cast<int>(cut);
    }
    return static_cast<int>(write);
}

CVN_EXPORT char* CVN_STDCALL vcOnlyOneLine(char* text) {
    // Without a line break strcspn stops at the terminator, so the text stays as it is.
    if (text) text[std::strcspn(text, "\r\n")] = '\0';
    return text;
}

CVN_EXPORT int CVN_STDCALL vcIsExpress(const char* text) {
    std::string copy = text ? text : "";
    while (!copy.empty() && copy.back() == ' ') copy.pop_back();
    // Trailing spaces are gone by now, so a space found here stands before other text: "take off"
    // gives 1 and "take   " gives 0.
    return copy.find(' ') != std::string::npos ? 1 : 0;
}
