/*
 * Turns word records into bytes and back, and handles the four-byte index entries that hold
 * offsets. Encoding first cleans each field of bytes that would end it early, then sets the
 * brackets, separators and marks around it. Reading is sequential: after one seek, a FieldReader
 * consumes word, phonetic, meaning, source and extra in that order, each call starting where the
 * previous one stopped. A field is therefore read even when its output pointer is null, except the
 * last one.
 */
#include "vocab/notebook_record.h"

#include "platform/codepage.h"

namespace cvn::vocab {
namespace {

namespace cp = platform::codepage;

constexpr std::size_t kWordLimit = 196;
constexpr std::size_t kExtraLimit = 3000;
constexpr int kExtraStop = 0x06;

// Full-width stand-ins (code page 936) for the bytes a field may not hold.
constexpr std::string_view kFullWidthDollar = "\xA3\xA4";
constexpr std::string_view kFullWidthOpen = "\xA3\xDB";
constexpr std::string_view kFullWidthClose = "\xA3\xDD";
constexpr std::string_view kFullWidthQuestion = "\xA3\xBF";

// Copies text without the bytes that would end the field early: "$" and FF in
// every field, and stop (the byte that ends the word or the phonetic) when given.
std::string cleanField(std::string_view text, char stop = '\0') {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // Whole characters are stepped over because 5B and 5D also occur as trail bytes in code
        // page 936 and must not be taken for brackets there.
        const std::size_t length = cp::charLength(text, pos);
        const std::string_view ch = text.substr(pos, length);
        pos += length;
        if (length == 1) {
            if (ch[0] == '$')
                out += kFullWidthDollar;
            else if (ch[0] == '\xFF')
                continue;
            else if (stop != '\0' && ch[0] == stop)
                out += stop == '[' ? kFullWidthOpen : kFullWidthClose;
            else
                out += ch;
        } else if (stop != '\0' && ch.find(stop) != std::string_view::npos) {
            // A reader would stop inside this character: it cannot be stored.
            out += kFullWidthQuestion;
        } else {
            out += ch;
        }
    }
    return out;
}

// True when the last character of text is the single byte c.
bool endsWithChar(std::string_view text, char c) {
    if (text.empty() || text.back() != c) return false;
    // The last byte alone does not decide: 5D may be a trail byte. Walking from the start finds
    // where the last character begins; for 81 5D that is 0, not 1, so the result is false.
    std::size_t pos = 0;
    while (pos + cp::charLength(text, pos) < text.size()) pos += cp::charLength(text, pos);
    return pos == text.size() - 1;
}

std::string_view firstLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

class FieldReader {
public:
    FieldReader(std::FILE* data, RecordDialect dialect, unsigned char separator)
        : data_(data), wordBook_(dialect == RecordDialect::WordBook), separator_(separator) {}

    int next() { return std::fgetc(data_); }

    bool endsField(int c) const {
        if (c == EOF || c == '$' || c == separator_) return true;
        return wordBook_ && (c == 0x00 || c == 0xFF);
    }

    std::string word() {
        std::string text;
        int c;
        while ((c = next()) != EOF && c != '[') {
            text.push_back(static_cast<char>(c));
            if (text.size() == kWordLimit) {
                next();  // the byte after the limit is dropped
                break;
            }
        }
        // The limit can fall between the two bytes of a character, so the half is cut off here.
        text.resize(cp::cutPoint(text, kWordLimit));
        return text;
    }

    std::string phonetic() {
        // word() has already consumed the "[", so it is put back here; the "]" is added even when
        // the file ends before one.
        std::string text = "[";
        int c;
        while ((c = next()) != EOF && c != ']') text.push_back(static_cast<char>(c));
        text.push_back(']');
        return text;
    }

    std::string field() {
        std::string text;
        int c;
        while (!endsField(c = next())) text.push_back(static_cast<char>(c));
        return text;
    }

    std::string extra() {
        std::string text;
        int c;
        while (!endsField(c = next())) {
            // A 06 after exactly 3000 bytes is still data; after 3001 it ends the field.
            if (c == kExtraStop && text.size() > kExtraLimit) break;
            text.push_back(static_cast<char>(c));
        }
        return text;
    }

    bool wordBook() const { return wordBook_; }

private:
    std::FILE* data_;
    bool wordBook_;
    // Kept as int to match fgetc, which returns FF as 255 and EOF as a negative value.
    int separator_;
};

// Takes a leading "{dd}" off the meaning; the number, or -1 without one.
int takeMeaningNumber(std::string& meaning) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The size test comes first so that the four indexes exist. "{07}abc" yields 7 and leaves
    // "abc"; "{7}abc" yields -1 and stays whole.
    if (meaning.size() < 4 || meaning[0] != '{' || !digit(meaning[1]) || !digit(meaning[2]) ||
        meaning[3] != '}')
        return -1;
    const int number = 10 * (meaning[1] - '0') + (meaning[2] - '0');
    meaning.erase(0, 4);
    return number;
}

}  // namespace

std::string encodeWordRecord(const WordRecordText& text, unsigned char separator, bool firstLineOnly) {
    const char sep = static_cast<char>(separator);
    // The phonetic's own brackets are kept apart from what lies between them.
    std::string_view phonetic = text.phonetic;
    // An outer "]" left in place would be turned into its full-width form by cleanField. "[a]" and
    // "a" both come out as "[a]".
    if (!phonetic.empty() && phonetic.front() == '[') phonetic.remove_prefix(1);
    if (endsWithChar(phonetic, ']')) phonetic.remove_suffix(1);

    // Built by count because the separator may be 00, which a C string could not carry. This is
    // the byte that readWordRecord skips with offset + 1.
    std::string bytes(1, sep);
    bytes += cleanField(text.word, '[');
    bytes += '[';
    bytes += cleanField(phonetic, ']');
    bytes += ']';
    bytes += cleanField(firstLineOnly ? firstLine(text.meaning) : text.meaning);
    bytes += sep;
    bytes += static_cast<char>(kSourceMark);
    bytes += cleanField(text.source);
    bytes += sep;
    bytes += cleanField(text.extra);
    bytes += sep;
    bytes += static_cast<char>(kRecordEnd);
    return bytes;
}

void readWordRecord(std::FILE* data, std::uint32_t offset, RecordDialect dialect, unsigned char separator,
                    const WordRecordOutputs& out) {
    for (std::string* s : {out.word, out.meaning, out.phonetic, out.source, out.extra})
        if (s) s->clear();
    if (!data || std::fseek(data, static_cast<long>(offset) + 1, SEEK_SET) != 0) return;

    FieldReader reader(data, dialect, separator);
    std::string word = reader.word();
    if (out.word) *out.word = std::move(word);
    std::string phonetic = reader.phonetic();
    if (out.phonetic) *out.phonetic = std::move(phonetic);

    std::string meaning = reader.field();
    const int number = takeMeaningNumber(meaning);
    // Unlike the strings, the number is not reset at the start: without a prefix the caller's
    // value stays.
    if (number >= 0 && out.number) *out.number = number;
    if (reader.wordBook())
        for (char& c : meaning)
            if (c == '\r' || c == '\n') c = ' ';
    if (out.meaning) *out.meaning = std::move(meaning);

    // field() has consumed the separator, so the mark must be the very next byte. On a return here
    // source and extra remain empty from the clearing above.
    if (reader.next() != kSourceMark) return;
    std::string source = reader.field();
    if (out.source) *out.source = std::move(source);
    if (out.extra) *out.extra = reader.extra();
}

bool readIndexEntry(std::FILE* index, int n, std::uint32_t* offset) {
    // Combining single bytes makes the value independent of the machine's byte order: 10 02 00 00
    // gives 16 + 512 = 528. The top byte is widened to unsigned before its shift, since 80 or more
    // shifted by 24 does not fit a signed int.
    unsigned char b[4];
    if (!index || n < 0 || !offset || std::fseek(index, 4L * n, SEEK_SET) != 0 ||
        std::fread(b, 1, 4, index) != 4)
        return false;
    *offset = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

bool writeIndexEntry(std::FILE* index, std::uint32_t offset) {
    const unsigned char b[4] = {static_cast<unsigned char>(offset), static_cast<unsigned char>(offset >> 8),
                                static_cast<unsigned char>(offset >> 16),
                                static_cast<unsigned char>(offset >> 24)};
    return index && std::fwrite(b, 1, 4, index) == 4;
}

}  // namespace cvn::vocab
