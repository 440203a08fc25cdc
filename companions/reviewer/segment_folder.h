// The excerpt folder "segment" as the reviewer reads it: the rows of its list
// (stand-alone MP3s first, then excerpts), the three lines of an excerpt's
// ".seg" file, the text of its ".txt" file, and the times as the list shows them.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

namespace reviewer {

// One row of the list. An excerpt whose ".seg" could not be read has no times
// and is treated as an MP3 row, as every row without a start is.
struct SegmentRow {
    QString name;       // the file name without its four-character extension
    QString startText;  // seconds as shown, "" for an MP3 row
    QString endText;
    QString source;  // the excerpt's medium
    bool isMp3Row() const { return startText.isEmpty(); }
};

// The three lines of a ".seg": medium, start and end in ms. Lines are read
// whole, blanks and tabs trimmed at both ends, CR and LF at the end; numbers
// are decimal, rounded to whole ms. nullopt when the file cannot be opened.
struct SegmentFile {
    QString source;
    int startMs = 0;
    int endMs = 0;
};
std::optional<SegmentFile> readSegmentFile(const std::filesystem::path& path);

// The lines of a ".txt" (whole, trimmed as above), with the first non-empty
// line as the English and the next non-empty one as the Chinese. nullopt when
// the file is missing or cannot be opened.
struct SegmentText {
    QStringList lines;
    QString english;
    QString chinese;
};
std::optional<SegmentText> readSegmentText(const std::filesystem::path& path);

// The rows of the folder: every "*.mp3" (unless its name is exactly
// `exceptName`), then every "*.seg", each group in name order.
std::vector<SegmentRow> listSegmentFolder(const std::filesystem::path& folder,
                                          const QString& exceptName = {});

// ms / 1000 as the shortest decimal text (12345 gives "12.345", 5000 gives "5"),
// and such a text back to whole ms.
QString secondsText(int ms);
int msFromSecondsText(const QString& text);

// The files of a row's name: "segment\<name>" + extension (".seg", ".txt", ".mp3", ".wav").
QString segmentPath(const QString& name, const char* extension);

}  // namespace reviewer
