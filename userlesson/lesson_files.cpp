#include "userlesson/lesson_files.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "userlesson/lesson_book.h"

namespace userlesson {

namespace {

std::filesystem::path native(const QString& suitePath) {
    QString path = suitePath;
    path.replace('\\', '/');
    return std::filesystem::path(path.toStdString());
}

QString suiteText(const std::filesystem::path& path) {
    return QString::fromStdString(path.generic_string());
}

}  // namespace

QStringList lessonNames(const QString& folder) {
    QStringList names;
    const QDir dir(QString(folder).replace('\\', '/'));
    for (const QFileInfo& info : dir.entryInfoList({"*.dat"}, QDir::Files, QDir::Name))
        if (info.suffix() == "dat") names << info.completeBaseName();
    names.sort(Qt::CaseInsensitive);
    return names;
}

DeleteResult deleteLessonFiles(const QString& book, const QString& index) {
    DeleteResult result;
    // The index goes first: a lesson whose book stays is still listed whole.
    for (const QString& file : {index, book}) {
        std::error_code error;
        const std::filesystem::path path = native(file);
        if (!std::filesystem::exists(path, error)) continue;
        if (!std::filesystem::remove(path, error) || error) {
            result.ok = false;
            result.failedFile = file;
            return result;
        }
    }
    return result;
}

bool changeLessonMedium(const QString& book, const QString& indexFile, const UserLessonIndex& index) {
    const std::filesystem::path target = native(book);
    const std::optional<std::string> bytes = platform::files::readAll(target);
    if (!bytes) return false;
    const std::filesystem::path newBook = platform::files::temporaryBeside(target);
    std::error_code ignored;
    auto fail = [&] {
        std::filesystem::remove(newBook, ignored);
        return false;
    };
    if (newBook.empty() || !platform::files::writeAtomically(newBook, *bytes)) return fail();
    {
        const QString newBookText = suiteText(newBook);
        const int count = bookRecordCount(newBookText);
        LessonBook copy(newBookText, "r+b");
        if (!copy.ok()) return fail();
        for (int i = 0; i < count; ++i)
            if (!copy.setSoundFile(i, index.mediaPath)) return fail();
    }
    // The index is the last step that can fail; the book's rename follows it.
    if (!index.write(indexFile)) return fail();
    if (!platform::files::replace(newBook, target)) return fail();
    return true;
}

}  // namespace userlesson
