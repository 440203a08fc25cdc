/*
 * Opens and closes a dictionary object's two files and reads them by byte position. Text runs are
 * cut to the real file size and then unscrambled; neighbour keys are read around the place where
 * the index file stands. The file pointers are passed by reference, so a close or a failed open
 * leaves both null.
 */
#include "vocab/dictobj/dict_files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "dict/ec_dict_format.h"
#include "dict/list_controls.h"
#include "dict/neighbour_keys.h"
#include "platform/paths.h"

namespace cvn::vocab {

bool openDictFiles(std::FILE*& index, std::FILE*& text, const char* indexPath, const char* textPath) {
    closeDictFiles(index, text);
    index = indexPath ? platform::paths::openFile(indexPath, "rb") : nullptr;
    text = textPath ? platform::paths::openFile(textPath, "rb") : nullptr;
    if (index && text) return true;
    closeDictFiles(index, text);
    return false;
}

void closeDictFiles(std::FILE*& index, std::FILE*& text) {
    if (index) std::fclose(index);
    if (text) std::fclose(text);
    index = text = nullptr;
}

// strnlen stops at size - 1 to keep a byte for the terminator: an 80-byte field takes 79 bytes of
// path. A null path gives an empty field.
void copyPath(char* field, std::size_t size, const char* path) {
    const std::size_t n = path ? strnlen(path, size - 1) : 0;
    if (n) std::memcpy(field, path, n);
    field[n] = '\0';
}

std::string readTextRun(std::FILE* text, std::int64_t offset, std::int64_t count) {
    if (!text || offset < 0 || count <= 0 || std::fseek(text, 0, SEEK_END) != 0) return {};
    // Damaged lengths never read (or allocate) past the end of the file.
    const long size = std::ftell(text);
    if (size < 0 || offset >= size || std::fseek(text, static_cast<long>(offset), SEEK_SET) != 0) return {};
    // In a 100-byte file, offset 90 with count 50 reads min(50, 10) = 10 bytes.
    std::string bytes(static_cast<std::size_t>(std::min<std::int64_t>(count, size - offset)), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), text));
    cvn::dict::scrambleText(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), offset);
    return bytes;
}

int fillNeighbourKeys(std::FILE* index, int recordSize, int keyLength, int listBox) {
    if (!index) return -1;
    std::vector<char> record(static_cast<std::size_t>(recordSize));
    auto keyAt = [&](std::int64_t offset) -> std::optional<std::string> {
        if (std::fseek(index, static_cast<long>(offset), SEEK_SET) != 0 ||
            std::fread(record.data(), 1, record.size(), index) != record.size())
            return std::nullopt;
        return std::string(record.data(), strnlen(record.data(), keyLength));
    };
    // ftell runs before keyAt seeks elsewhere, so the rows are centred on the position the
    // previous read left.
    return cvn::dict::fillNeighbourRows(std::ftell(index), recordSize, keyAt, [&](const std::string& key) {
        cvn::dict::addListString(listBox, key);
    });
}

int copyOut(char* out, const std::string& text) {
    // The copy includes the terminator, so out must hold text.size() + 1 bytes.
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

}  // namespace cvn::vocab
