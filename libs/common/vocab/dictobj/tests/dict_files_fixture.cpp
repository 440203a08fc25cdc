/*
 * Builds small dictionary files in the layouts the readers expect, and a window that stores the
 * strings sent to it. Each writer sorts its entries by key without regard to case, as the searches
 * need sorted records, then gathers the bytes in memory and writes the files at the end. An index
 * record holds the offset of its text, so it is filled in before that text is appended. Scrambling
 * depends on the position in the file, so each piece is scrambled for the place where it will
 * stand.
 */
#include "dict_files_fixture.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "dict/ec_dict_format.h"
#include "dict/dict_builder.h"
#include "platform/codepage.h"
#include "platform/ui/messages.h"
#include "test_env.h"
#include "vocab/scramble_tables.h"

namespace dicttest {
namespace {

// Stores the low byte first and drops everything above 16 bits: 300 becomes 2C 01.
void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

template <typename Entry>
void sortByKey(std::vector<Entry>& entries, std::string Entry::*key) {
    // The pointer to the key member lets one sort serve all three entry types. Entries whose keys
    // differ only in case keep the order they were given in.
    std::stable_sort(entries.begin(), entries.end(), [key](const Entry& a, const Entry& b) {
        return strcasecmp((a.*key).c_str(), (b.*key).c_str()) < 0;
    });
}

// The text is taken by value, so the caller's entry stays readable; `at` is where the text will
// start in its file.
std::string scrambledText(std::string text, std::size_t at) {
    cvn::dict::scrambleText(reinterpret_cast<std::uint8_t*>(text.data()), text.size(),
                            static_cast<std::int64_t>(at));
    return text;
}

}  // namespace

std::string ansi(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

std::vector<SectionedEntry> wordListEntries(const std::function<bool(const std::string&)>& take,
                                            std::size_t limit) {
    std::ifstream list(std::string(CVN_SHARED_DIR) + "/data/dictionary/ecwords.tsv");
    std::vector<SectionedEntry> entries;
    std::string row;
    while (entries.size() < limit && std::getline(list, row)) {
        cvn::dictbuild::Entry entry;
        // Keys over 19 characters are left out because the 20-byte key field also needs a NUL. The
        // caller's test runs last, on keys that already fit.
        if (!cvn::dictbuild::entryFromRow(row, &entry) || entry.key.size() > 19 || !take(entry.key)) continue;
        SectionedEntry e;
        e.key = entry.key;
        for (std::size_t i = 0; i < 7; ++i) e.sections[i] = entry.sections[i];
        entries.push_back(std::move(e));
    }
    return entries;
}

void writeSectionedDictionary(const std::filesystem::path& index, const std::filesystem::path& text,
                              std::vector<SectionedEntry> entries) {
    sortByKey(entries, &SectionedEntry::key);
    std::string indexBytes, textBytes;
    for (const SectionedEntry& e : entries) {
        std::uint8_t record[52] = {};
        std::memcpy(record, e.key.data(), std::min<std::size_t>(e.key.size(), 19));
        // Taken before the sections are appended, so it is the offset of section 0; the reader
        // finds the others by adding lengths.
        cvn::dict::storeLe32(record + 20, static_cast<std::int32_t>(textBytes.size()));
        cvn::dict::storeLe32(record + 24, static_cast<std::int32_t>(e.sections[0].size()));
        for (int s = 1; s < 7; ++s) {
            // Section s has its length in the two bytes at 24 + 4s and filler in the next two:
            // section 1 uses 28 and 30, section 6 uses 48 and 50, which ends the record at 52.
            put16(record + 24 + 4 * s, static_cast<int>(e.sections[static_cast<std::size_t>(s)].size()));
            put16(record + 26 + 4 * s, 0x5A5A);  // ignored halves: the reader clears them
        }
        // The grade shares its place with the filler of section 1 (26 + 4 = 30), so it must be
        // written after the loop or the filler would replace it.
        put16(record + 30, e.grade);
        for (const std::string& section : e.sections) textBytes += scrambledText(section, textBytes.size());
        // Only the 32 bytes after the key are scrambled, since the search compares plain keys. The
        // position counts from the start of the file: 20 for the first record, 72 for the second.
        cvn::dict::scrambleText(record + 20, 32, static_cast<std::int64_t>(indexBytes.size()) + 20);
        indexBytes.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    cvn::test::writeFile(index, indexBytes);
    cvn::test::writeFile(text, textBytes);
}

void writeExplanationDictionary(const std::filesystem::path& index, const std::filesystem::path& text,
                                std::vector<ExplanationEntry> entries) {
    sortByKey(entries, &ExplanationEntry::key);
    std::string indexBytes, textBytes;
    for (const ExplanationEntry& e : entries) {
        std::uint8_t record[48] = {};
        std::memcpy(record, e.key.data(), std::min<std::size_t>(e.key.size(), 31));
        cvn::dict::storeLe32(record + 32, static_cast<std::int32_t>(textBytes.size()));
        cvn::dict::storeLe32(record + 36, static_cast<std::int32_t>(e.meaning.size()));
        cvn::dict::storeLe32(record + 40, static_cast<std::int32_t>(e.examples.size()));
        // Meaning and examples form one run, because the reader finds the examples by adding the
        // meaning's length to the offset. The index record itself stays plain.
        textBytes += scrambledText(e.meaning + e.examples, textBytes.size());
        indexBytes.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    cvn::test::writeFile(index, indexBytes);
    cvn::test::writeFile(text, textBytes);
}

void writeMeaningLibrary(const std::filesystem::path& path, std::vector<MeaningEntry> entries) {
    sortByKey(entries, &MeaningEntry::word);
    std::string bytes;
    for (const MeaningEntry& e : entries) {
        std::uint8_t record[96] = {};
        // Nothing is cut here: the word with its phonetic must fit in 32 bytes and the meaning
        // with its phonetic in 64, NULs included. For "both" the phonetics land at 5 and at 40.
        std::memcpy(record, e.word.data(), e.word.size());
        std::memcpy(record + e.word.size() + 1, e.phoneticAfterWord.data(), e.phoneticAfterWord.size());
        std::memcpy(record + 32, e.meaning.data(), e.meaning.size());
        std::memcpy(record + 32 + e.meaning.size() + 1, e.phoneticAfterMeaning.data(),
                    e.phoneticAfterMeaning.size());
        const std::size_t from = e.word.size() + 1;
        // The lookup makes the same call with the same position to get the plain bytes back, so
        // `from` must be worked out in the same way on both sides.
        cvn::vocab::scrambleWithTable(cvn::vocab::kMeanLibTable, record + from, 96 - from,
                                  static_cast<std::int64_t>(bytes.size() + from));
        bytes.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    cvn::test::writeFile(path, bytes);
}

ListBox::ListBox() : items_(std::make_shared<std::vector<std::string>>()) {
    // The callback holds its own share of the vector, so the strings stay valid for as long as the
    // window is registered. The text is copied at once; other messages are answered with 0 and not
    // stored.
    handle_ = platform::ui::registerWindow(
        [items = items_](unsigned message, platform::ui::MessageParam, platform::ui::MessageParam text) {
            if (message == 0x0180) items->push_back(reinterpret_cast<const char*>(text));
            return platform::ui::MessageResult{0};
        });
}

ListBox::~ListBox() {
    platform::ui::unregisterWindow(handle_);
}

}  // namespace dicttest
