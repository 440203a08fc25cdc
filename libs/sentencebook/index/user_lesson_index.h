// The two-line index of a user lesson ("booklib\<name>.idx"): which medium the
// lesson's book belongs to, whether it is a video lesson and whether its
// sentences carry Chinese. The one reader and writer of that file.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace userlesson {

enum class LessonKind { Sound, Video };

// The file is ANSI text (code page 936): "S " or "V " with the media path, CR LF,
// then "Chinese" or "NoChinese" without a line end.
struct UserLessonIndex {
    LessonKind kind = LessonKind::Sound;
    QString mediaPath;  // as stored: normally absolute; else relative to the program folder
    bool hasChinese = false;

    // Reads the file's bytes. Each line is read as a 390-byte buffer would hold it
    // (at most 389 bytes; a longer line goes on as the next line), with leading
    // blanks and trailing blanks and line ends removed. Line 1 is a video lesson
    // exactly when it starts with "V " (case-sensitive); the path is that line
    // without its first two characters. Chinese only when line 2 is exactly "Chinese".
    static UserLessonIndex parse(std::string_view bytes);
    // The file's bytes.
    std::string format() const;

    // The index at path (a suite path, '\' or '/'); nullopt when it does not open.
    // A lesson whose index cannot be read is a sound lesson without Chinese:
    // callers take read(path).value_or(UserLessonIndex{}).
    static std::optional<UserLessonIndex> read(const QString& indexPath);
    // Writes the whole file anew through a temporary file beside it: on failure
    // the old index stays as it was. False when it cannot be written.
    bool write(const QString& indexPath) const;

    bool operator==(const UserLessonIndex&) const = default;
};

// A stored media path as the file system takes it: a path that starts with "/"
// (or holds ":", from books made elsewhere) stands as it is; any other lies
// below the program folder.
QString resolveMediaPath(const QString& stored, const QString& programFolder);

// The files of the user lesson named name: "booklib/<name>.dat" and "booklib/<name>.idx".
QString userLessonBook(const QString& name);
QString userLessonIndexFile(const QString& name);
// The index beside a book: its extension (from the last ".") replaced by ".idx".
QString indexBesideBook(const QString& bookPath);

}  // namespace userlesson
