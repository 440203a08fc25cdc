// cvndictbuild WORDS.tsv OUT.idx OUT.lib: builds the English-Chinese dictionary files.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dict/dict_builder.h"

// Gathers all parsed rows in memory, then writes both files in one call. Exits with 2 for a wrong
// argument count, 1 for unreadable input or failed output, and 0 otherwise, even when rows were
// skipped.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WORDS.tsv OUT.idx OUT.lib\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<cvn::dictbuild::Entry> entries;
    std::string row;
    long skipped = 0;
    while (std::getline(in, row)) {
        cvn::dictbuild::Entry entry;
        // Empty rows and rows starting with # are passed over without being counted as skipped.
        if (cvn::dictbuild::entryFromRow(row, &entry)) entries.push_back(std::move(entry));
        else if (!row.empty() && row[0] != '#') ++skipped;
    }
    const long written = cvn::dictbuild::writeDictionary(std::move(entries), argv[2], argv[3]);
    if (written < 0) {
        std::fprintf(stderr, "cannot write %s / %s\n", argv[2], argv[3]);
        return 1;
    }
    std::printf("%ld entries written, %ld rows skipped\n", written, skipped);
    return 0;
}
