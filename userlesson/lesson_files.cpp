/*
 * Lists, deletes and replaces the files of lessons, treating a book and its index as a pair that
 * changes together. Changing a medium edits a copy beside the book, and installLessonFiles() then
 * writes the index and renames the copy over the book. Deleting sets the index aside until the
 * book is gone.
 */
#include "userlesson/lesson_files.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "userlesson/lesson_book.h"

namespace userlesson {

namespace {

// Backslashes become slashes, so that a path such as booklib\a.dat names a file in a folder on
// systems where a backslash is an ordinary character.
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
    // The name filter ignores case, so the exact suffix test drops a.DAT; completeBaseName() keeps
    // inner dots, and a.b.dat is listed as a.b.
    for (const QFileInfo& info : dir.entryInfoList({"*.dat"}, QDir::Files, QDir::Name))
        if (info.suffix() == "dat") names << info.completeBaseName();
    names.sort(Qt::CaseInsensitive);
    return names;
}

DeleteResult deleteLessonFiles(const QString& book, const QString& index) {
    std::error_code error;
    const std::filesystem::path bookPath = native(book), indexPath = native(index);
    // The index is set aside first and put back when the book stays, so the
    // lesson is either gone or whole.
    std::filesystem::path aside;
    // symlink_status() looks at a link itself, so a link whose target is gone still counts as
    // present.
    if (std::filesystem::exists(std::filesystem::symlink_status(indexPath, error))) {
        aside = platform::files::temporaryBeside(indexPath);
        if (aside.empty()) return {false, index};
        std::filesystem::rename(indexPath, aside, error);
        if (error) {
            // The placeholder made by temporaryBeside() is left over when the rename fails.
            std::filesystem::remove(aside, error);
            return {false, index};
        }
    }
    if (std::filesystem::exists(std::filesystem::symlink_status(bookPath, error)) &&
        (!std::filesystem::remove(bookPath, error) || error)) {
        if (!aside.empty()) std::filesystem::rename(aside, indexPath, error);
        return {false, book};
    }
    if (!aside.empty()) std::filesystem::remove(aside, error);
    return {};
}

QString fileBesideBook(const QString& book) {
    const std::filesystem::path made = platform::files::temporaryBeside(native(book));
    return made.empty() ? QString() : suiteText(made);
}

bool installLessonFiles(const QString& madeBook, const QString& book, const QString& indexFile,
                        const UserLessonIndex& index) {
    const std::filesystem::path made = native(madeBook), indexPath = native(indexFile);
    std::error_code ignored;
    // Both are read before the write changes them. An index that exists but cannot be read is told
    // apart from an absent one, and only where there was none is the new index removed on failure.
    const std::optional<std::string> oldIndex = platform::files::readAll(indexPath);
    const bool hadIndex = std::filesystem::exists(indexPath, ignored);
    if (index.write(indexFile) && platform::files::replace(made, native(book))) return true;
    std::filesystem::remove(made, ignored);
    // The index went first; it goes back when the book could not follow.
    if (oldIndex)
        platform::files::writeAtomically(indexPath, *oldIndex);
    else if (!hadIndex)
        std::filesystem::remove(indexPath, ignored);
    return false;
}

bool changeLessonMedium(const QString& book, const QString& indexFile, const UserLessonIndex& index) {
    const std::optional<std::string> bytes = platform::files::readAll(native(book));
    if (!bytes) return false;
    const QString newBook = fileBesideBook(book);
    std::error_code ignored;
    auto fail = [&] {
        std::filesystem::remove(native(newBook), ignored);
        return false;
    };
    if (newBook.isEmpty() || !platform::files::writeAtomically(native(newBook), *bytes)) return fail();
    {
        // The copy is edited in a block of its own so that the destructor closes the slot before
        // the file is renamed over the book.
        const int count = bookRecordCount(newBook);
        LessonBook copy(newBook, "r+b");
        if (!copy.ok()) return fail();
        for (int i = 0; i < count; ++i)
            if (!copy.setSoundFile(i, index.mediaPath)) return fail();
    }
    return installLessonFiles(newBook, book, indexFile, index);
}

}  // namespace userlesson
