// libFuzzer target: opening and searching a damaged dictionary. The input is a
// 16-bit little-endian index length, the index (.idx) bytes, then the text
// (.lib) bytes; both are written to a private folder and opened from there.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dict/ec_dict.h"
#include "fuzz_folder.h"

namespace {

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void searchAndRead(cvn::dict::EcDict& dict, const char* word, bool forms, bool nearest) {
    static char query[cvn::dict::EcDict::kWorkBufferSize];
    static char out[cvn::dict::EcDict::kWorkBufferSize];
    static char phonetics[cvn::dict::EcDict::kWorkBufferSize];
    std::strncpy(query, word, cvn::dict::kKeyLength - 1);
    query[cvn::dict::kKeyLength - 1] = '\0';
    dict.search(query, forms, nearest);
    dict.grade();
    dict.resultWord(out);
    dict.meaningAndPhonetics(out, phonetics);
    std::int32_t lengths[8];
    dict.detailLengths(lengths);
    dict.allDetails(nullptr);
    for (int section = 0; section < 8; ++section) dict.oneDetail(nullptr, section);
    dict.neighbours([](const std::string&) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path& folder = cvn::fuzz::privateFolder("dict_fuzz");
    static const std::string index = (folder / "ec.idx").string();
    static const std::string text = (folder / "ec.lib").string();
    if (size < 2) return 0;
    size_t indexSize = data[0] | (size_t(data[1]) << 8);
    if (indexSize > size - 2) indexSize = size - 2;
    writeBytes(index, data + 2, indexSize);
    writeBytes(text, data + 2 + indexSize, size - 2 - indexSize);
    auto dict = cvn::dict::EcDict::open(index.c_str(), text.c_str(), nullptr);
    if (!dict) return 0;
    // The last byte gives the length of a query taken from the bytes before it.
    const size_t tail = std::min<size_t>(data[size - 1] % 24, size - 1);
    const std::string own(reinterpret_cast<const char*>(data + size - 1 - tail), tail);
    for (const char* word : {"big", "studies", "making", "Like", "@@like", "a", "zz", "7",
                             "99999999999999999999", "", "stopped", "~", own.c_str()}) {
        searchAndRead(*dict, word, true, true);
        searchAndRead(*dict, word, false, false);
    }
    static char out[cvn::dict::EcDict::kWorkBufferSize];
    for (int number : {-1, 0, 1, 7, 1 << 30}) dict->wordByNumber(number, out);
    return 0;
}
