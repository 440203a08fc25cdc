/*
 * Implements file calls over caller-owned records that hold a stream-table handle, not a FILE
 * pointer. An open call stores the handle, later calls turn it back into a stream with streamFor,
 * and a close sets it to 0, after which they return -1. The temporary file follows the same path
 * with one handle shared by the whole process. The word reader adds line pairing on top, reading
 * ahead and seeking back when the next line is a word itself.
 */
#include "core/text_files.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "core/stream_table.h"
#include "core/strings.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace cp = platform::codepage;

namespace {

// Allows r, w or a, then at most three characters out of +, b and t: "rb" passes, "w; rm" fails at
// the semicolon.
bool isStdioMode(const char* mode) {
    if (!mode || !std::strchr("rwa", mode[0])) return false;
    for (const char* p = mode + 1; *p; ++p)
        if (!std::strchr("+bt", *p)) return false;
    return std::strlen(mode) <= 4;
}

// Guards gTmpFile. Each temporary-file call holds it to the end, so no thread can close the stream
// while another is writing to it.
std::mutex gTmpMutex;
std::int32_t gTmpFile = 0;  // a handle of the stream table

// Reads a line of at most maxBytes bytes (fgets semantics); false at the end.
bool readLine(std::FILE* f, std::string& line, int maxBytes) {
    line.clear();
    if (!f || maxBytes < 1) return false;
    // fgets reads one byte less than the size it is given, hence the + 1 here and in the call:
    // with maxBytes 98, up to 98 bytes arrive plus the NUL.
    std::string buffer(static_cast<std::size_t>(maxBytes) + 1, '\0');
    if (!std::fgets(buffer.data(), maxBytes + 1, f)) return false;
    // Copies up to the first NUL, which leaves out the unused zero fill of the buffer.
    line.assign(buffer.c_str());
    return true;
}

void trimBoth(std::string& line) {
    line.push_back('\0');
    Ltrim(line.data());
    StrongRtrim(line.data());
    // The trimmers work on the raw characters and cannot change the string's size, so it is set
    // again from the NUL they leave.
    line.resize(std::strlen(line.c_str()));
}

void clear(char* out) {
    if (out) out[0] = '\0';
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcOpenFileForVb(VbFileHandle* handle, const char* path, const char* mode) {
    if (!handle) return -1;
    // Cleared first, so the failure returns below leave a record that counts as closed. A handle
    // still in the record is overwritten without being closed; close it before reusing the record.
    handle->stream = 0;
    std::string_view p = cp::fromC(path);
    // The longest path that fits is 255 bytes, as the NUL takes the last one.
    if (p.size() >= sizeof handle->path) {
        handle->path[0] = '\0';
        return -1;
    }
    // Stored before the mode check and the open, so the record names the path even when the open
    // fails.
    std::memcpy(handle->path, p.data(), p.size());
    handle->path[p.size()] = '\0';
    if (p.empty() || !isStdioMode(mode)) return -1;
    handle->stream = hxcomm::openLentStream(platform::paths::fromAnsi(p), mode);
    return handle->stream ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcReadFileForVb(VbFileHandle* handle, char* buffer, int size, int leftTrim,
                                           int rightTrim) {
    std::FILE* f = handle ? hxcomm::streamFor(handle->stream) : nullptr;
    if (!f || !buffer || size < 2) return -1;
    // Reads at most size - 1 bytes; the rest of a longer line comes with the next call.
    if (!std::fgets(buffer, size, f)) return -1;
    if (leftTrim) Ltrim(buffer);
    if (rightTrim) StrongRtrim(buffer);
    // A blank line trimmed on the right gives 0, so only -1 means that nothing was read.
    return static_cast<int>(std::strlen(buffer));
}

CVN_EXPORT int CVN_STDCALL vcWriteFileForVb(VbFileHandle* handle, const char* text) {
    std::FILE* f = handle ? hxcomm::streamFor(handle->stream) : nullptr;
    if (!f) return -1;
    return std::fputs(text ? text : "", f) < 0 ? -1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcWriteFileForVbALine(VbFileHandle* handle, const char* text) {
    std::FILE* f = handle ? hxcomm::streamFor(handle->stream) : nullptr;
    if (!f) return -1;
    std::fputs(text ? text : "", f);
    return std::fputs("\r\n", f) < 0 ? -1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcCloseFileForVb(void* record) {
    if (!record) return EOF;
    // Both record types start with the stream handle, so the pointer can be read as one without
    // knowing the type.
    auto* stream = static_cast<std::int32_t*>(record);
    int result = hxcomm::closeStream(*stream);
    *stream = 0;
    return result;
}

CVN_EXPORT int CVN_STDCALL vcCloseWordFileObj(void* record) {
    return vcCloseFileForVb(record);
}

CVN_EXPORT int CVN_STDCALL vcOpenTmpFile(const char* path) {
    std::lock_guard lock(gTmpMutex);
    // The old file is finished before the new one is opened. A null or empty path therefore still
    // closes it, and the call then returns -1.
    if (gTmpFile) hxcomm::closeStream(gTmpFile);
    gTmpFile = path && *path ? hxcomm::openLentStream(platform::paths::fromAnsi(path), "wb") : 0;
    return gTmpFile ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcWriteTmpFileLine(const char* text) {
    std::lock_guard lock(gTmpMutex);
    std::FILE* f = hxcomm::streamFor(gTmpFile);
    if (!f) return -1;
    return std::fputs(text ? text : "", f) < 0 ? -1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcCloseTmpFile() {
    std::lock_guard lock(gTmpMutex);
    if (!gTmpFile) return -1;
    int result = hxcomm::closeStream(gTmpFile);
    gTmpFile = 0;
    return result;
}

CVN_EXPORT int CVN_STDCALL vcInitWordFileObj(WordFileRecord* record, const char* path, char* buffer,
                                             int bufferSize, int mode) {
    if (!record) return -1;
    record->stream = 0;
    record->buffer = buffer;
    record->bufferSize = bufferSize;
    record->mode = mode;
    // Lines are read with a limit of bufferSize - 2, so 3 is the smallest size that leaves room
    // for a character.
    if (!path || !*path || !buffer || bufferSize < 3) return -1;
    std::FILE* f = platform::paths::openFile(path, "rb");
    if (!f) return -1;
    record->stream = hxcomm::lendStream(f);
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcGetNextWordFromWordFile(WordFileRecord* record, char* word, char* meaning,
                                                     char* extra) {
    std::FILE* f = record ? hxcomm::streamFor(record->stream) : nullptr;
    if (!f || !record->buffer || record->bufferSize < 3) return -1;
    const auto room = static_cast<std::size_t>(record->bufferSize);
    // A 100-byte buffer gives pieces of up to 98 bytes; a longer line continues in the next read.
    const int lineBytes = record->bufferSize - 2;
    clear(word);
    clear(meaning);
    clear(extra);
    // The caller's buffer receives only this terminator: the lines go through local strings, and
    // bufferSize serves as the limit for them and for the outputs.
    record->buffer[room - 1] = '\0';

    std::string line;
    if (!readLine(f, line, lineBytes)) return -1;
    trimBoth(line);
    if (record->mode == 0) {
        // A blank line is tested on its own, so it gives 0 whatever IsEnglishWord says of an empty
        // string.
        if (line.empty() || !IsEnglishWord(line.c_str())) return 0;
        const auto length = static_cast<int>(word ? cp::copyToBuffer(word, room, line) : line.size());
        // Taken after the word line and before the look-ahead, so that seeking here undoes exactly
        // one read.
        long here = std::ftell(f);
        std::string next;
        // The last word of a file has no meaning line after it; it still counts.
        if (!readLine(f, next, lineBytes)) return length;
        trimBoth(next);
        if (IsEnglishWord(next.c_str())) {
            std::fseek(f, here, SEEK_SET);  // the next word, read again on the next call
        } else {
            cp::copyToBuffer(meaning, room, next);
        }
        return length;
    }
    if (line.empty()) return 0;
    const auto length = static_cast<int>(word ? cp::copyToBuffer(word, room, line) : line.size());
    // A group cut short by the end of the file leaves the missing parts empty.
    std::string part;
    if (readLine(f, part, lineBytes)) {
        trimBoth(part);
        cp::copyToBuffer(meaning, room, part);
        // Without an extra buffer the third line is not read, and the next call takes it as its
        // word line.
        if (extra && readLine(f, part, lineBytes)) {
            trimBoth(part);
            cp::copyToBuffer(extra, room, part);
        }
    }
    return length;
}
