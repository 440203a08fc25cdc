// The card word file that a card printer reads line by line, the line-by-line
// reader of a wrapped meaning, and the export file that list builders write.
#include <cstring>
#include <string>

#include "core/strings.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "text/text_lines.h"
#include "text/word_tools_exports.h"

namespace cp = platform::codepage;
using namespace hxcomm;

namespace {

constexpr std::size_t kWordLimit = 79, kMeaningLimit = 64, kPronLimit = 39;
constexpr std::size_t kWordBuffer = kWordLimit + 1, kPronBuffer = kPronLimit + 1;
// The meaning buffer holds the wrapped text: up to twice the line and a NUL.
constexpr std::size_t kMeaningBuffer = 2 * kMeaningLimit + 1;

// One open file at a time per kind; opening another closes the first.
class OpenFile {
public:
    ~OpenFile() { close(); }
    bool open(const char* path, const char* mode) {
        close();
        stream_ = path ? platform::paths::openFile(path, mode) : nullptr;
        return stream_ != nullptr;
    }
    // False when no file was open or the last of its bytes could not be written.
    bool close() {
        if (!stream_) return false;
        const bool closed = std::fclose(stream_) == 0;
        stream_ = nullptr;
        return closed;
    }
    std::FILE* get() const { return stream_; }

private:
    std::FILE* stream_ = nullptr;
};

OpenFile cardFile, exportFile;
std::size_t printedMeanPosition = 0;

// The next card line cut to limit bytes (the rest of a longer line is dropped)
// without trailing blanks and line ends; false at the end.
bool readCardLine(std::size_t limit, std::string& line) {
    if (!readWholeLine(cardFile.get(), line)) return false;
    line = std::string(trimTrailingSpace(cutText(line, limit)));
    return true;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcOpenCardWordTmp(const char* path) {
    return cardFile.open(path, "rb") ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCloseCardWordTmp() {
    return cardFile.close() ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcGetWordFromRealCardFile(char* word) {
    std::string line;
    if (!word || !readCardLine(kWordLimit, line)) return -1;
    cp::copyToBuffer(word, kWordBuffer, line);
    return line == "@@@@" ? 0 : static_cast<int>(line.size());
}

CVN_EXPORT int CVN_STDCALL vcGetMeanFromRealCardFile(char* meaning, int width) {
    std::string line;
    if (!meaning || !readCardLine(kMeaningLimit, line)) return -1;
    char wrapped[kMeaningBuffer] = {};
    std::memcpy(wrapped, line.data(), line.size());
    BreakLine(wrapped, width);
    return static_cast<int>(cp::copyToBuffer(meaning, kMeaningBuffer, wrapped));
}

CVN_EXPORT int CVN_STDCALL vcGetPronFromRealCardFile(char* pron) {
    std::string line;
    if (!pron || !readCardLine(kPronLimit, line)) return -1;
    return static_cast<int>(cp::copyToBuffer(pron, kPronBuffer, line));
}

CVN_EXPORT int CVN_STDCALL vcPreparePrintedCardMean(const char* text, char* line, int mode) {
    const std::size_t length = text ? std::strlen(text) : 0;
    if (mode == -1 || !text || !line || printedMeanPosition >= length) {
        printedMeanPosition = 0;
        return -1;
    }
    const char* start = text + printedMeanPosition;
    const std::size_t n = std::strcspn(start, "\r\n");
    std::memcpy(line, start, n);
    line[n] = '\0';
    printedMeanPosition += n + 2;  // the CR LF after the line
    return static_cast<int>(n);
}

CVN_EXPORT int CVN_STDCALL vcSkipRealCardFileToBack() {
    std::FILE* in = cardFile.get();
    if (!in) return -1;
    std::rewind(in);
    std::string line;
    while (readWholeLine(in, line))
        if (line.compare(0, 3, "@@@") == 0) return 1;
    return -1;
}

CVN_EXPORT int CVN_STDCALL vcOpenExportFile(const char* path) {
    return exportFile.open(path, "wb") ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcWriteExportFile(char* first, char* second) {
    std::FILE* out = exportFile.get();
    if (!out) return -1;
    for (char* text : {first, second}) {
        if (!text) continue;
        Ltrim(text);
        StrongRtrim(text);
        if (*text && std::fprintf(out, "%s\r\n", text) < 0) return -1;
    }
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcCloseExportFile() {
    return exportFile.close() ? 0 : -1;
}
