/*
 * Cuts the word, the phonetic and the explanation out of a notebook entry, given the data stream
 * and the entry's offset. Each reader fetches one block of fixed length and searches it for the
 * brackets and the separator, so text beyond the block is not seen. The byte at the offset is the
 * one shared with the entry before, and the readers skip it. No state is kept between calls apart
 * from the stream's position.
 */
#include "vocab/books/book_text.h"

#include <cctype>
#include <cstring>

#include "vocab/books/book_files.h"

namespace cvn::vocab {
namespace {

constexpr std::size_t kPhoneticRead = 64;
constexpr std::size_t kPhoneticLimit = 62;
constexpr std::size_t kExplanationRead = 190;
constexpr std::size_t kExplanationLimit = 188;
constexpr std::size_t kListedWordLimit = 30;

// Removes the whole run of high bytes at the end, so half of a double-byte character left by a cut
// goes too, along with complete ones before it.
std::string withoutHighTail(std::string text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) >= 0x80) text.pop_back();
    return text;
}

// Bytes up to the first of the stop characters (a NUL always stops).
std::string upTo(const std::string& bytes, std::size_t from, const char* stops, unsigned char separator) {
    std::string out;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // The NUL test also keeps strchr from being asked for a NUL, which it would find at the
        // end of stops.
        if (c == '\0' || static_cast<unsigned char>(c) == separator || std::strchr(stops, c)) break;
        out.push_back(c);
    }
    return out;
}

}  // namespace

// Just the low byte counts: 0x0101 gives 1. The value 0 makes the entry's closing 00 the
// separator.
unsigned char bookSeparator(const BookRecord* book) {
    return static_cast<unsigned char>(book->separator & 0xFF);
}

std::string listedWord(std::FILE* data, long offset) {
    std::string word = upTo(readBytesAt(data, offset + 1, kWordRead), 0, "[", 0);
    // The cut comes before the tail is stripped, so a character split by it is removed as well.
    if (word.size() > kListedWordLimit) word.resize(kListedWordLimit - 1);
    return withoutHighTail(word);
}

std::string drawnWord(std::FILE* data, long offset) {
    // The block includes the leading byte here, leaving 39 bytes for the word where listedWord has
    // 40.
    return withoutHighTail(upTo(readBytesAt(data, offset, kWordRead), 1, "[", 0));
}

std::string withoutNumberPrefix(const std::string& text) {
    const bool numbered = text.size() >= 4 && text[0] == '{' && text[3] == '}' &&
                          std::isdigit(static_cast<unsigned char>(text[1])) &&
                          std::isdigit(static_cast<unsigned char>(text[2]));
    return numbered ? text.substr(4) : text;
}

std::string explanationAt(std::FILE* data, long offset, unsigned char separator) {
    // The 98 bytes also cover the word and the phonetic: with 5 and 10 bytes for those, 83 remain
    // for the explanation. A "]" beyond the block gives an empty text.
    const std::string bytes = readBytesAt(data, offset + 1, kExplainRead);
    const std::size_t close = bytes.find(']');
    if (close == std::string::npos) return {};
    std::string text;
    for (std::size_t i = close + 1; i < bytes.size() && static_cast<unsigned char>(bytes[i]) != separator;
         ++i)
        text.push_back(bytes[i] == '\r' || bytes[i] == '\n' ? ' ' : bytes[i]);
    return withoutNumberPrefix(text);
}

bool drawnPhonetic(std::FILE* data, long offset, unsigned char separator, std::string* phonetic) {
    const std::string bytes = readBytesAt(data, offset, kPhoneticRead);
    std::size_t open = std::string::npos;
    // Starts at 1 because the leading 00 would end the search at once when the separator is 0.
    for (std::size_t i = 1; i < bytes.size() && static_cast<unsigned char>(bytes[i]) != separator; ++i)
        if (bytes[i] == '[') {
            open = i;
            break;
        }
    if (open == std::string::npos) return false;
    const std::size_t close = bytes.find(']', open);
    std::string text = bytes.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
    // A block of 64 bytes can exceed the limit only when "[" follows the leading byte directly:
    // the text is then 63 bytes, and its last byte becomes "]".
    if (text.size() > kPhoneticLimit) text = text.substr(0, kPhoneticLimit) + "]";
    *phonetic = text;
    return true;
}

std::string drawnExplanation(std::FILE* data, long offset, unsigned char separator) {
    const std::string bytes = readBytesAt(data, offset, kExplanationRead);
    std::size_t from = bytes.find(']');
    if (from == std::string::npos) return {};
    ++from;
    // One "~" directly after the phonetic is skipped, since "~" otherwise ends the text.
    if (from < bytes.size() && bytes[from] == '~') ++from;
    std::string text = upTo(bytes.substr(0, kExplanationLimit), from, "*~", separator);
    return text;
}

}  // namespace cvn::vocab
