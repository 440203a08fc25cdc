/*
 * Reads word lists from a text file and hands them out one item at a time as an English and a
 * Chinese text. An opened file lives in a slot table under the handle the caller keeps, and
 * closing the handle destroys the reader and its stream. In plain mode next() pairs an ASCII line
 * with the line after it, which means reading one line ahead; in mixed mode each line is cut in
 * two by splitMixed. Items come in file order, and there is no way back except opening the file
 * again.
 */
#include "core/english_text.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/slot_table.h"
#include "core/strings.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "vocab/gbk_punctuation.h"

namespace cp = platform::codepage;

namespace {

constexpr std::size_t kOutputSize = 4000;
// With its terminator a line takes 3998 bytes, which fits the 4000-byte outputs. fgets hands out a
// longer line in pieces, each treated as a line of its own.
constexpr int kLineBytes = 3997;

class CEnglishTxtFile {
public:
    CEnglishTxtFile(std::FILE* stream, bool mixed) : stream_(stream), mixed_(mixed) {}
    // The reader owns the stream from construction on.
    ~CEnglishTxtFile() { std::fclose(stream_); }

    int next(std::string& english, std::string& chinese);

private:
    // The next non-empty trimmed line; false at the end of the file.
    bool readNonEmpty(std::string& line);
    // After an English text: the next line is its Chinese, the next item's English or the end.
    void takeFollower(std::string& chinese);
    void splitMixed(std::string line, std::string& english, std::string& chinese);

    std::FILE* stream_;
    bool mixed_;
    // True while buffer_ holds an English line that was read ahead and not yet returned.
    bool pending_ = false;
    std::string buffer_;
};

hxcomm::SlotTable<CEnglishTxtFile, 19> gFiles;

bool isAscii(const std::string& s) {
    return IsEnglishWord(s.c_str()) == 1;
}

void trimRight(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
}

void trimLeft(std::string& s) {
    std::size_t n = 0;
    while (n < s.size() && (s[n] == ' ' || s[n] == '\t')) ++n;
    s.erase(0, n);
}

bool CEnglishTxtFile::readNonEmpty(std::string& line) {
    char buffer[kLineBytes + 1];
    while (std::fgets(buffer, sizeof buffer, stream_)) {
        Ltrim(buffer);
        StrongRtrim(buffer);
        if (buffer[0]) {
            line = buffer;
            return true;
        }
    }
    return false;
}

// Given the lines apple, pear and a Chinese line, the first item is apple with no Chinese, because
// pear is kept in buffer_. The second item is pear with the Chinese line.
void CEnglishTxtFile::takeFollower(std::string& chinese) {
    std::string line;
    if (!readNonEmpty(line)) {
        pending_ = false;
    } else if (isAscii(line)) {
        buffer_ = line;
        pending_ = true;
    } else {
        chinese = line;
        pending_ = false;
    }
}

void CEnglishTxtFile::splitMixed(std::string line, std::string& english, std::string& chinese) {
    // The calls below edit a C string in place, so a terminator is added first and the string is
    // cut back to its new length afterwards.
    line.push_back('\0');
    NormalizeGbkPunctuation(line.data());
    Ltrim(line.data());
    StrongRtrim(line.data());
    line.resize(std::strlen(line.c_str()));
    if (isAscii(line)) {
        english = line;
        return;
    }
    std::size_t i = 0;
    while (static_cast<unsigned char>(line[i]) < 0x80) ++i;
    std::size_t dot = std::string::npos;
    // Looks for the last dot before the Chinese, which decides the kind of cut.
    for (std::size_t k = i; k-- > 0;)
        if (line[k] == '.') {
            dot = k;
            break;
        }
    if (dot == std::string::npos) {
        english = line.substr(0, i);
        trimRight(english);
        chinese = line.substr(i);
        return;
    }
    // "sth." and "sb." end the English text itself.
    bool abbreviation = (dot >= 3 && line.compare(dot - 3, 3, "sth") == 0) ||
                        (dot >= 2 && line.compare(dot - 2, 2, "sb") == 0);
    // In "look after sb." plus a meaning, the dot is at 13 and "sb" at 11, so the English keeps
    // everything up to and including the dot.
    if (abbreviation) {
        english = line.substr(0, dot + 1);
        trimRight(english);
        chinese = line.substr(dot + 1);
        trimLeft(chinese);
        return;
    }
    // Otherwise the dot ends a part of speech ("v."): the English ends at the blank before it.
    for (std::size_t k = dot; k-- > 0;)
        if (line[k] == ' ' || line[k] == '\t') {
            english = line.substr(0, k);
            trimRight(english);
            chinese = line.substr(k);
            trimLeft(chinese);
            return;
        }
}

int CEnglishTxtFile::next(std::string& english, std::string& chinese) {
    english.clear();
    chinese.clear();
    if (pending_) {
        // Copied out before takeFollower, which may overwrite buffer_ with the next English line.
        english = buffer_;
        takeFollower(chinese);
        return 1;
    }
    std::string line;
    if (!readNonEmpty(line)) return -1;
    if (mixed_) {
        splitMixed(line, english, chinese);
        return 1;
    }
    // Chinese lines with no English before them are skipped.
    while (!isAscii(line))
        if (!readNonEmpty(line)) return -1;
    english = line;
    takeFollower(chinese);
    return 1;
}

CEnglishTxtFile* fileFor(int handle) {
    return gFiles.get(handle);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_OpenEx(const char* path, int mixed) {
    // Checked before opening, so a full table does not open a file it has no slot for.
    if (!gFiles.hasFree()) return -1;
    std::FILE* f = path && *path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!f) return -1;
    return gFiles.adopt(std::make_unique<CEnglishTxtFile>(f, mixed != 0));
}

CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_Open(const char* path) {
    return vcCEnglishTxtFile_OpenEx(path, 0);
}

CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_GetNextItem(int handle, char* english, char* chinese) {
    CEnglishTxtFile* file = fileFor(handle);
    // Cleared before the handle is checked, so a -1 leaves empty strings and no text of an earlier
    // item.
    if (english) english[0] = '\0';
    if (chinese) chinese[0] = '\0';
    if (!file) return -1;
    std::string e, c;
    int result = file->next(e, c);
    cp::copyToBuffer(english, kOutputSize, e);
    cp::copyToBuffer(chinese, kOutputSize, c);
    return result;
}

CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_Close(int handle) {
    return gFiles.release(handle) ? 0 : -1;
}
