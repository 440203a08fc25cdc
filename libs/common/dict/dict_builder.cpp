#include "dict_builder.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dict/ec_dict_format.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "text/phonetic_code.h"

namespace cvn::dictbuild {
namespace {

namespace cp = platform::codepage;
using dict::kKeyLength;
using dict::kRecordSize;
using dict::kSectionCount;

// Every section must fit the reader's work buffer (with its NUL), so that a
// section read never has to be cut.
constexpr std::size_t kSectionLimit = 5900;
// Headings of the related-words section (each 8 bytes in the ANSI code page);
// the reader skips the first and recognises the antonyms by the 0xB7 lead byte of the second.
const std::string kSynonymHeading = cp::utf8ToAnsi("同义词：");

std::vector<std::string_view> splitTabs(std::string_view row) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = row.find('\t', start);
        fields.push_back(row.substr(start, tab == std::string_view::npos ? row.npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The list columns separate items with " || " and a text from its translation
// with " | "; the dictionary shows them as lines.
std::string linesFrom(std::string_view column, bool splitPairs) {
    std::string text = replaceAll(std::string(column), " || ", "\r\n");
    if (splitPairs) text = replaceAll(std::move(text), " | ", "\r\n");
    return text;
}

// Cuts an over-long section at its last line break within the limit (or at a
// character boundary when it has none).
std::string fitted(std::string ansi) {
    if (ansi.size() <= kSectionLimit) return ansi;
    std::size_t cut = ansi.rfind("\r\n", kSectionLimit - 2);
    if (cut == std::string::npos || cut == 0) cut = cp::cutPoint(ansi, kSectionLimit);
    ansi.resize(cut);
    return ansi;
}

}  // namespace

std::string phoneticsFromIpa(std::string_view ipa) {
    // Typographic stand-ins that the word list uses for IPA symbols.
    std::string text = replaceAll(std::string(ipa), "’", "'");
    text = replaceAll(std::move(text), "‘", "'");
    text = replaceAll(std::move(text), "；", ";");
    text = replaceAll(std::move(text), "ε", "ɛ");
    return "[" + PhoneticFromUtf8(text) + "]";
}

bool entryFromRow(std::string_view row, Entry* entry) {
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row.empty() || row.front() == '#') return false;
    std::vector<std::string_view> f = splitTabs(row);
    f.resize(8);
    if (f[0].empty()) return false;
    std::string key = cp::utf8ToAnsi(f[0]);
    if (key.size() >= static_cast<std::size_t>(kKeyLength)) return false;

    entry->key = std::move(key);
    entry->sections.assign(kSectionCount, {});
    entry->sections[dict::kMeaning] = fitted(phoneticsFromIpa(f[1]) + "\r\n" + cp::utf8ToAnsi(f[2]));
    entry->sections[dict::kExplanation] = fitted(cp::utf8ToAnsi(replaceAll(std::string(f[3]), " / ", "\r\n")));
    entry->sections[dict::kExamples] = fitted(cp::utf8ToAnsi(linesFrom(f[4], true)));
    entry->sections[dict::kPhrases] = fitted(cp::utf8ToAnsi(linesFrom(f[5], false)));
    entry->sections[dict::kWordForms] = fitted(cp::utf8ToAnsi(linesFrom(f[6], false)));
    if (!f[7].empty()) entry->sections[dict::kRelatedWords] = fitted(kSynonymHeading + cp::utf8ToAnsi(f[7]));
    return true;
}

long writeDictionary(std::vector<Entry> entries, const std::string& indexPath, const std::string& textPath) {
    // The searches bisect with a comparison that ignores ASCII case (strcasecmp);
    // spellings that differ only in case keep their list order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return strcasecmp(a.key.c_str(), b.key.c_str()) < 0; });
    std::string index;
    std::string text;
    index.reserve(entries.size() * kRecordSize);
    for (const Entry& entry : entries) {
        dict::EcDictIndexRecord record{};
        std::memcpy(record.key, entry.key.data(), entry.key.size());
        // The headword's spelling is also its second string (what a listing search
        // gives for each entry of that spelling), when both fit the key field.
        if (2 * entry.key.size() + 2 <= static_cast<std::size_t>(kKeyLength))
            std::memcpy(record.key + entry.key.size() + 1, entry.key.data(), entry.key.size());
        record.textOffset = static_cast<std::int32_t>(text.size());
        for (int i = 0; i < kSectionCount; ++i) {
            const std::string& section = entry.sections[static_cast<std::size_t>(i)];
            record.lengths[i] = static_cast<std::int32_t>(section.size());
            const std::size_t at = text.size();
            text += section;
            dict::scrambleText(reinterpret_cast<std::uint8_t*>(text.data() + at), section.size(),
                               static_cast<std::int64_t>(at));
        }
        std::uint8_t raw[kRecordSize];
        dict::encodeIndexRecord(record, dict::kDefaultGrade, static_cast<std::int64_t>(index.size()), raw);
        index.append(reinterpret_cast<const char*>(raw), kRecordSize);
    }
    if (text.size() > INT32_MAX) return -1;
    if (!platform::files::writeAtomically(indexPath, index) || !platform::files::writeAtomically(textPath, text))
        return -1;
    return static_cast<long>(entries.size());
}

}  // namespace cvn::dictbuild
