// libFuzzer target: an excerpt's files in the folder "segment" as the reviewer
// reads and lists them. The first input byte picks the file, the rest is its
// bytes: even the ".seg" (medium, start, end), odd the ".txt" (the excerpt's
// text). What was read is written again as the main window writes excerpts and
// must read back the same. All files live in a private folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QString>
#include <QStringList>

#include "fuzz_checks.h"
#include "fuzz_folder.h"
#include "segment_folder.h"
#include "ui/handoff/excerpt_files.h"

namespace fs = std::filesystem;

namespace {

using cvn::fuzz::require;
using cvn::fuzz::writeFile;

void segmentFile(const uint8_t* data, size_t size) {
    const fs::path file = fs::path("segment") / "cut.seg";
    writeFile(file, data, size);
    const auto seg = reviewer::readSegmentFile(file);
    require(seg.has_value(), "a readable .seg reads");
    require(!seg->source.contains('\n'), "the medium is one line");
    // The list shows the times as seconds; the reviewer reads them back from there.
    require(reviewer::msFromSecondsText(reviewer::secondsText(seg->startMs)) == seg->startMs &&
                reviewer::msFromSecondsText(reviewer::secondsText(seg->endMs)) == seg->endMs,
            "a time shown in the list reads back as the same ms");
    const auto rows = reviewer::listSegmentFolder("segment");
    require(rows.size() == 1 && rows[0].name == "cut" && rows[0].source == seg->source &&
                rows[0].startText == reviewer::secondsText(seg->startMs) &&
                rows[0].endText == reviewer::secondsText(seg->endMs) && !rows[0].isMp3Row(),
            "the excerpt is one row with its medium and times");

    require(excerpts::writeSegmentFile("cut", seg->source, {seg->startMs, seg->endMs}),
            "the .seg is written again");
    const auto again = reviewer::readSegmentFile(file);
    require(
        again && again->source == seg->source && again->startMs == seg->startMs && again->endMs == seg->endMs,
        "a written .seg reads back the same");
}

void segmentText(const uint8_t* data, size_t size) {
    const fs::path file = fs::path("segment") / "cut.txt";
    writeFile(file, data, size);
    const auto text = reviewer::readSegmentText(file);
    require(text.has_value(), "a readable .txt reads");
    for (const QString& line : text->lines) require(!line.contains('\n'), "a line holds no line end");
    require(!text->english.isEmpty() || text->chinese.isEmpty(), "the Chinese follows the English");
    require(text->english.isEmpty() || text->lines.contains(text->english),
            "the English is one of the lines");
    require(text->chinese.isEmpty() || text->lines.contains(text->chinese),
            "the Chinese is one of the lines");

    const QString whole = text->lines.join('\n');
    require(excerpts::writeSegmentText("cut", whole), "the .txt is written again");
    const auto again = reviewer::readSegmentText(file);
    if (whole.trimmed().isEmpty()) {
        require(!again.has_value(), "a blank text leaves no .txt");
        return;
    }
    require(again && again->lines == text->lines && again->english == text->english &&
                again->chinese == text->chinese,
            "a written .txt reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The excerpt files are relative to the program's folder: the private folder here.
    static const bool inFolder = [] {
        const fs::path& folder = cvn::fuzz::privateFolder("reviewer_fuzz_segments");
        fs::create_directories(folder / "segment");
        return ::chdir(folder.c_str()) == 0;
    }();
    if (!inFolder || size == 0) return 0;
    std::error_code ignored;
    fs::remove(fs::path("segment") / "cut.seg", ignored);
    fs::remove(fs::path("segment") / "cut.txt", ignored);
    if (data[0] % 2 == 0)
        segmentFile(data + 1, size - 1);
    else
        segmentText(data + 1, size - 1);
    return 0;
}
