#include "vocab/tamrik_book.h"

#include "platform/codepage.h"
#include "platform/paths.h"

namespace {

constexpr std::size_t kWordLimit = 196;
constexpr std::size_t kExtraLimit = 3000;
constexpr int kSourceMark = 0x01;
constexpr int kExtraStop = 0x06;

int openWithMode(std::FILE*& stream, const std::string& path, const char* mode) {
    if (stream) std::fclose(stream);
    stream = platform::paths::openFile(path, mode ? mode : "rb");
    if (!stream) return -1;
    if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(stream);
    std::rewind(stream);
    return size < 0 ? -1 : static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
}

}  // namespace

CTamrikBook::~CTamrikBook() {
    CloseIdxFile();
    CloseLibFile();
}

void CTamrikBook::SetFileNames(std::string_view indexPath, const char* dataPath) {
    indexPath_ = indexPath;
    dataPath_ = dataPath ? std::string(dataPath) : indexPath_ + ".lib";
}

int CTamrikBook::OpenIdxWithMode(const char* mode) {
    int size = openWithMode(index_, indexPath_, mode);
    return size < 0 ? -1 : size / 4;
}

int CTamrikBook::OpenLibWithMode(const char* mode) {
    return openWithMode(data_, dataPath_, mode);
}

void CTamrikBook::CloseIdxFile() {
    if (index_) std::fclose(index_);
    index_ = nullptr;
}

void CTamrikBook::CloseLibFile() {
    if (data_) std::fclose(data_);
    data_ = nullptr;
}

bool CTamrikBook::ReadIndexEntry(int n, std::uint32_t* offset) {
    unsigned char b[4];
    if (!index_ || n < 0 || !offset || std::fseek(index_, 4L * n, SEEK_SET) != 0 ||
        std::fread(b, 1, 4, index_) != 4)
        return false;
    *offset = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

void CTamrikBook::ReadWordRecord(std::uint32_t offset, std::string* word, std::string* meaning,
                                 std::string* phonetic, std::string* source, std::string* extra,
                                 int* number) {
    for (std::string* s : {word, meaning, phonetic, source, extra})
        if (s) s->clear();
    if (!data_ || std::fseek(data_, static_cast<long>(offset) + 1, SEEK_SET) != 0) return;

    std::string text;
    int c;
    // Word: up to "[".
    while ((c = std::fgetc(data_)) != EOF && c != '[') {
        text.push_back(static_cast<char>(c));
        if (text.size() == kWordLimit) {
            std::fgetc(data_);  // the byte after the limit is dropped
            break;
        }
    }
    if (word) *word = text.substr(0, platform::codepage::cutPoint(text, kWordLimit));

    // Phonetic, brackets included.
    text = "[";
    while ((c = std::fgetc(data_)) != EOF && c != ']') text.push_back(static_cast<char>(c));
    text.push_back(']');
    if (phonetic) *phonetic = text;

    text.clear();
    while (!endsField(c = std::fgetc(data_)))
        text.push_back(static_cast<char>(c == '\r' || c == '\n' ? ' ' : c));
    if (text.size() >= 4 && text[0] == '{' && text[3] == '}' && text[1] >= '0' && text[1] <= '9' &&
        text[2] >= '0' && text[2] <= '9') {
        if (number) *number = 10 * (text[1] - '0') + (text[2] - '0');
        text.erase(0, 4);
    }
    if (meaning) *meaning = text;

    if (std::fgetc(data_) != kSourceMark) return;
    text.clear();
    while (!endsField(c = std::fgetc(data_))) text.push_back(static_cast<char>(c));
    if (source) *source = text;

    if (!extra) return;
    while (!endsField(c = std::fgetc(data_))) {
        if (c == kExtraStop && extra->size() > kExtraLimit) break;
        extra->push_back(static_cast<char>(c));
    }
}
