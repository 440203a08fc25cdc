/*
 * Reads the excerpt files and converts their times to and from the seconds shown in the list.
 * listSegmentFolder gathers the names and reads each .seg for its row; msFromSecondsText later
 * turns the shown times back into ms. File text is decoded from the ANSI code page. A file that
 * cannot be opened gives no value, while a malformed number simply counts as 0.
 */
#include "segment_folder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/codepage.h"
#include "ui/core/rounding.h"

namespace fs = std::filesystem;

namespace reviewer {

namespace {

// Blanks and tabs at both ends, CR and LF at the end.
std::string trimLine(std::string line) {
    while (!line.empty() &&
           (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    return line.substr(first);
}

QString fromAnsi(const std::string& text) {
    return QString::fromStdString(platform::codepage::ansiToUtf8(text));
}

// A decimal number rounded to whole ms; 0 when the text holds none.
int wholeMs(const std::string& text) {
    // Starts at 0 because from_chars leaves it alone when it finds no number. It does not accept a
    // leading plus, which is therefore skipped, and it ignores what follows the number: "+12.7x"
    // gives 13. It does accept "inf" and "nan", hence the check for a finite value.
    double value = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    if (!std::isfinite(value)) return 0;
    value = std::clamp(value, -2147483648.0, 2147483647.0);
    return cvn::roundHalfEven(value);
}

// Gives the names without extension, sorted because a directory iterator has no fixed order. The
// extension matches in either case. A folder that cannot be read yields an empty list, not an
// error.
std::vector<QString> namesWithExtension(const fs::path& folder, const std::string& extension) {
    std::vector<QString> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::string ext = file.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != extension) continue;
        // A dangling link is listed too: its row stays, without times.
        std::error_code statError;
        const fs::file_status status = it->symlink_status(statError);
        if (fs::is_directory(status)) continue;
        names.push_back(QString::fromStdString(file.stem().string()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Takes the medium, start and end from the first three lines. Lines that are not there stay empty,
// so a file with the medium alone gives 0 for both times.
std::optional<SegmentFile> readSegmentFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string lines[3];
    for (std::string& line : lines) {
        std::getline(in, line);
        line = trimLine(line);
    }
    return SegmentFile{fromAnsi(lines[0]), wholeMs(lines[1]), wholeMs(lines[2])};
}

// Keeps all lines, blank ones too, and takes the first two that are not blank as the pair. The
// lines "A", "", "B", "C" give English "A" and Chinese "B"; "C" is found only in the lines.
std::optional<SegmentText> readSegmentText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    SegmentText text;
    std::string line;
    int found = 0;
    while (std::getline(in, line)) {
        const QString trimmed = fromAnsi(trimLine(line));
        text.lines << trimmed;
        if (trimmed.isEmpty() || found == 2) continue;
        (found++ == 0 ? text.english : text.chinese) = trimmed;
    }
    return text;
}

// Lists the MP3 rows first, then the .seg rows. exceptName is left out among the MP3s only, and a
// name that has both files gets two rows.
std::vector<SegmentRow> listSegmentFolder(const fs::path& folder, const QString& exceptName) {
    std::vector<SegmentRow> rows;
    for (const QString& name : namesWithExtension(folder, ".mp3"))
        if (name != exceptName) rows.push_back({name, {}, {}, {}});
    for (const QString& name : namesWithExtension(folder, ".seg")) {
        SegmentRow row{name, {}, {}, {}};
        if (auto seg = readSegmentFile(folder / (name.toStdString() + ".seg"))) {
            row.source = seg->source;
            row.startText = secondsText(seg->startMs);
            row.endText = secondsText(seg->endMs);
        }
        rows.push_back(row);
    }
    return rows;
}

// Writes the shortest decimal that reads back as the same double, without an exponent: 1500 gives
// "1.5" and 2000 gives "2". The longest int needs 12 characters, "-2147483.648", so the buffer is
// ample.
QString secondsText(int ms) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ms / 1000.0, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// The product can fall just beside a whole number: "1.005" times 1000 is 1004.999..., which a
// plain cast would cut to 1004, so it is rounded to 1005. The clamp keeps the cast within int.
// Text that is no number, an empty cell included, gives 0.
int msFromSecondsText(const QString& text) {
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(seconds * 1000.0, -2147483648.0, 2147483647.0)));
}

// The result is relative to the current folder, which Main has set to the program folder.
QString segmentPath(const QString& name, const char* extension) {
    return "segment\\" + name + QString::fromLatin1(extension);
}

}  // namespace reviewer
