// The lesson a medium may bring: the lyric and subtitle files, which of them are
// looked for beside a sound (in that order) and which the video's subtitle
// dialog offers (in its order), each with the importer of the sentence-book
// library that reads it; and their import into the main window's temporary book.
#pragma once

#include <QString>

#include <functional>
#include <span>

namespace player {

struct SubtitleKind {
    enum class Importer { Lrc, Srt, Smil, Ass };
    const char* ending;  // ".srt"
    const char* label;
    Importer importer;
    int besideSound;  // its place in the search beside a sound, 0 when not looked for
    int forVideo;     // its place in the video dialog's list, 0 when not offered
};

// Every kind the program imports.
std::span<const SubtitleKind> subtitleKinds();
// The video dialog's file-name preset: "*.srt;*.smil;*.smi;*.ass".
QString videoSubtitlePattern();

class SubtitleImport {
public:
    // The book an import makes, which the main window hands on.
    static constexpr const char* kTempLesson = "alltmpfile/tmplesson.dat";
    enum class For { Sound, Video };

    // How the learner is told that a file did not import.
    explicit SubtitleImport(std::function<void(const QString&)> tell) : tell_(std::move(tell)) {}

    // The lesson file beside a sound: base + the first ending found in the search
    // order; empty when there is none.
    static QString besideSound(const QString& base);
    // Imports the file into the temporary book (removed first); false, after a
    // message, when it did not import or gave no sentence with text and a time, so
    // no earlier book is ever handed on. A file of a kind not offered for the purpose imports nothing.
    bool import(const QString& media, const QString& subtitle, For purpose) const;

private:
    std::function<void(const QString&)> tell_;
};

}  // namespace player
