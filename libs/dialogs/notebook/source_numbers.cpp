/*
 * Turns the source text of a notebook word into a number, either from a string in memory or
 * straight from a record in an open data file, where a lesson filter can also reject it. Both
 * routes share the prefix tests and the digit reader. The file route collects the source byte by
 * byte, because its first four bytes decide how much more has to be read.
 */
#include "source_numbers.h"

#include <strings.h>

namespace lexpad {
namespace {

constexpr std::size_t kSourceLimit = 999;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool isLessonForm(std::string_view text) {
    return startsWithIgnoringCase(text, "#vas") || startsWithIgnoringCase(text, "#van");
}

// The decimal number at the start of text (digits only; none gives 0).
std::int32_t leadingNumber(std::string_view text) {
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Capping inside the loop keeps value far from 64-bit overflow however many digits follow:
        // 2147483648 gives 2147483647 and the rest is not read.
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

// "#vas|" name "|" n: the name and n.
std::pair<std::string_view, std::int32_t> lessonSource(std::string_view source) {
    // For "#vas|Unit|12" the bars stand at 4 and 9, giving "Unit" and 12. The name is a view into
    // source, so source must outlive it and stay unchanged.
    const std::size_t nameStart = source.find('|');
    if (nameStart == std::string_view::npos) return {{}, 0};
    const std::size_t nameEnd = source.find('|', nameStart + 1);
    if (nameEnd == std::string_view::npos) return {source.substr(nameStart + 1), 0};
    return {source.substr(nameStart + 1, nameEnd - nameStart - 1), leadingNumber(source.substr(nameEnd + 1))};
}

}  // namespace

std::optional<SourceFilter> parseSourceFilter(std::string_view filter) {
    if (!startsWithIgnoringCase(filter, "#vas|") && !startsWithIgnoringCase(filter, "#van|"))
        return std::nullopt;
    std::string_view rest = filter.substr(5);
    SourceFilter parsed;
    const std::size_t nameEnd = rest.find('|');
    // With no second bar nameEnd is npos, and substr then takes the whole rest as the name.
    parsed.name = std::string(rest.substr(0, nameEnd));
    if (nameEnd == std::string_view::npos) return parsed;
    rest = rest.substr(nameEnd + 1);
    parsed.first = leadingNumber(rest);
    const std::size_t firstEnd = rest.find('|');
    if (firstEnd != std::string_view::npos) parsed.last = leadingNumber(rest.substr(firstEnd + 1));
    return parsed;
}

std::int32_t sourceNumberOfText(std::string_view source) {
    if (startsWithIgnoringCase(source, "#qvt")) return leadingNumber(source.substr(4, 10));
    if (startsWithIgnoringCase(source, "#vas|") || startsWithIgnoringCase(source, "#van|"))
        return lessonSource(source).second;
    return 0;
}

std::int32_t readSourceNumber(std::FILE* data, std::uint32_t offset, unsigned char separator,
                              const std::optional<SourceFilter>& filter) {
    if (!data || std::fseek(data, static_cast<long>(offset), SEEK_SET) != 0) return -1;
    // Past the leading separator and the one after the meaning, then the 01 mark.
    int passed = 0;
    int c = 0;
    // The count is tested before the read, so the loop stops on the second separator without
    // consuming the byte after it.
    while (passed < 2 && (c = std::fgetc(data)) != EOF)
        if (c == separator || c == '$') ++passed;
    if (c == EOF || std::fgetc(data) == EOF) return -1;
    std::string source;
    while (source.size() < 4 && (c = std::fgetc(data)) != EOF) {
        if (c == 0 || c == separator) return -1;  // empty or shorter than four bytes
        source.push_back(static_cast<char>(c));
    }
    if (source.size() < 4) return -1;
    if (startsWithIgnoringCase(source, "#qvt")) {
        char digits[10];
        // Near the end of the file fewer than ten bytes may arrive, so only count of them are
        // looked at.
        const std::size_t count = std::fread(digits, 1, sizeof digits, data);
        return leadingNumber(std::string_view(digits, count));
    }
    if (!isLessonForm(source)) return 0;
    while (source.size() < kSourceLimit && (c = std::fgetc(data)) != EOF && c != 0 && c != separator)
        source.push_back(static_cast<char>(c));
    const auto [name, number] = lessonSource(source);
    // Both bounds are inclusive: first 3 and last 5 admit 3, 4 and 5. Names are compared without
    // regard to case.
    if (filter && (strcasecmp(std::string(name).c_str(), filter->name.c_str()) != 0 ||
                   number < filter->first || number > filter->last))
        return -1;
    return number;
}

}  // namespace lexpad
