/*
 * Reads and writes the raw bytes of book files and converts 32-bit numbers to and from their
 * stored form. The stream readers work on a file the caller has opened and leave it open; the
 * other file functions take ANSI paths and convert them first. int32Bytes and int32Values are
 * inverses, so numbers written with one come back through the other. replaceFilesTogether is for
 * files that belong together and prepares all of them before it replaces the first.
 */
#include "vocab/books/book_files.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/paths.h"

namespace cvn::vocab {

std::string readBytesAt(std::FILE* stream, long offset, std::size_t count) {
    std::string bytes(count, '\0');
    if (!stream || offset < 0 || std::fseek(stream, offset, SEEK_SET) != 0) return {};
    // The string shrinks to what was really read, so a result shorter than count means the file
    // ended or reading failed.
    bytes.resize(std::fread(bytes.data(), 1, count, stream));
    return bytes;
}

// Starts from the beginning wherever the stream stood and leaves it at the end. On a read error
// the bytes gathered so far remain in the string, so the result must be checked.
bool readWholeStream(std::FILE* stream, std::string* bytes) {
    bytes->clear();
    if (!stream || std::fseek(stream, 0, SEEK_SET) != 0) return false;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) bytes->append(buffer, n);
    return !std::ferror(stream);
}

// The low byte comes first on every machine: 0x12345678 is stored as 78 56 34 12. Shifting the
// unsigned value gives negative numbers their two's complement bytes, so -2 becomes FE FF FF FF.
std::string int32Bytes(const std::int32_t* values, std::size_t count) {
    std::string bytes;
    bytes.reserve(count * 4);
    for (std::size_t i = 0; i < count; ++i)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(values[i]) >> (8 * b)));
    return bytes;
}

std::vector<std::int32_t> int32Values(std::string_view bytes) {
    std::vector<std::int32_t> values;
    // One to three bytes left at the end are ignored: 10 bytes give two values.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + b])) << (8 * b);
        values.push_back(static_cast<std::int32_t>(v));
    }
    return values;
}

// The first loop writes every file to a temporary beside its target and forces it to disk; only if
// all succeed does the second loop replace the targets. After a failure the remaining temporaries
// are removed, while targets already replaced keep their new contents.
bool replaceFilesTogether(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> staged;
    bool ok = true;
    for (const auto& [target, bytes] : files) {
        const std::filesystem::path native = platform::paths::fromAnsi(target);
        const platform::files::TemporaryFile scratch = platform::files::openTemporaryBeside(native);
        const std::filesystem::path& temporary = scratch.path;
        std::FILE* f = scratch.file;
        ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
             ::fsync(::fileno(f)) == 0;
        if (f && std::fclose(f) != 0) ok = false;
        // Recorded even when writing failed, so that the second loop can remove the temporary.
        if (!temporary.empty()) staged.emplace_back(temporary, native);
        if (!ok) break;
    }
    for (const auto& [temporary, target] : staged) {
        if (ok) ok = platform::files::replace(temporary, target);
        std::error_code ec;
        if (!ok) std::filesystem::remove(temporary, ec);
    }
    return ok;
}

long appendBytes(std::string_view path, std::string_view bytes) {
    return static_cast<long>(platform::files::appendWhole(platform::paths::fromAnsi(path), bytes));
}

// The error code overload keeps a missing file from throwing; it gives -1 instead.
long fileSize(std::string_view path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::paths::fromAnsi(path), ec);
    return ec ? -1 : static_cast<long>(size);
}

}  // namespace cvn::vocab
