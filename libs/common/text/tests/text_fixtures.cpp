/*
 * Builds the word tools' binary input files as strings: fixed-size scrambled records for the two
 * forms files, and an index with its data file for a word book. The forms builders return the
 * bytes for the test to write, while the word book is written at once.
 */
#include "text_fixtures.h"

#include <cstring>

#include "dict/ec_dict_format.h"

namespace texttest {

namespace {

std::string scrambledRecords(const Pairs& pairs, std::size_t recordSize) {
    std::string file;
    for (const auto& [first, second] : pairs) {
        std::string record(recordSize, '\0');
        // The first text must stay under 32 bytes, where the second begins; the second has the
        // rest of the record, 128 or 32 bytes. Zero filling ends both.
        std::memcpy(record.data(), first.data(), first.size());
        std::memcpy(record.data() + 32, second.data(), second.size());
        // Scrambling depends on the file offset, so it comes before the append, while file.size()
        // is still the record's start.
        cvn::dict::scrambleForms(reinterpret_cast<std::uint8_t*>(record.data()), record.size(),
                                 static_cast<std::int64_t>(file.size()));
        file += record;
    }
    return file;
}

}  // namespace

std::string wordFormsFile(const Pairs& baseAndForms) {
    return scrambledRecords(baseAndForms, 160);
}

std::string irregularFormsFile(const Pairs& formAndBase) {
    return scrambledRecords(formAndBase, 64);
}

void writeWordBook(const cvn::test::TempHome& home, const std::string& name,
                   const std::vector<std::string>& words) {
    std::string index, data;
    for (const std::string& word : words) {
        const auto offset = static_cast<std::uint32_t>(data.size());
        // Lowest byte first: offset 300 is stored as 2C 01 00 00.
        for (int i = 0; i < 4; ++i) index.push_back(static_cast<char>(offset >> (8 * i)));
        // "cat" takes 15 bytes here, so the next word's offset is 15.
        data += "\xFF" + word + "[]meaning\xFF\xFF";
    }
    cvn::test::writeFile(home.path(name + ".idx"), index);
    cvn::test::writeFile(home.path(name + ".lib"), data);
}

}  // namespace texttest
