// Writes a small sound dictionary in the dictionary fuzz target's input form
// (index length, index, text), as the fuzzer's starting point.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dict/dict_builder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::vector<std::string> rows = {
        "big\tbɪɡ\tadj. 大的\tof more than average size\tA big house. | 一座大房子。\tbig deal | "
        "大事\t\tlarge, huge",
        "box\tbɒks\tn. 盒子",
        "Like\tlaɪk\tprep. 像",
        "like\tlaɪk\tv. 喜欢",
        "make\tmeɪk\tv. 制造",
        "stop\tstɒp\tv. 停止",
        "study\tˈstʌdi\tv. 学习",
        "zebra\t\tn. 斑马",
    };
    std::vector<cvn::dictbuild::Entry> entries;
    for (const std::string& row : rows) {
        cvn::dictbuild::Entry entry;
        if (cvn::dictbuild::entryFromRow(row, &entry)) entries.push_back(std::move(entry));
    }
    // The builder writes files, so the two parts go to temporary names beside the output and are
    // removed once their bytes are joined.
    const std::string index = std::string(argv[1]) + ".idx", text = std::string(argv[1]) + ".lib";
    // A negative result means the dictionary was not written, and no seed file is created then.
    if (cvn::dictbuild::writeDictionary(std::move(entries), index, text) < 0) return 1;
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string indexBytes = slurp(index), textBytes = slurp(text);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    // The low byte goes first, as the fuzz target reads it: 768 index bytes, eight records of 96,
    // become 0x00 0x03. Two bytes can state at most 65535, so the index must not grow beyond that.
    out.put(static_cast<char>(indexBytes.size() & 0xff)).put(static_cast<char>(indexBytes.size() >> 8));
    out << indexBytes << textBytes;
    std::filesystem::remove(index);
    std::filesystem::remove(text);
    return out ? 0 : 1;
}
