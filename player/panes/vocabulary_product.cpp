/*
 * Looks in the program folder for the sibling product and its user's folder. File-system errors go
 * to an error code instead of being thrown, so a folder that cannot be read counts as not found.
 */
#include "player/panes/vocabulary_product.h"

#include <system_error>

#include "platform/file_names.h"

namespace panes {

namespace fs = std::filesystem;

namespace {

bool hasProgram(const fs::path& folder) {
    std::error_code error;
    // The error code is tested before the iterator, so a failed open or step ends the search.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const QString name = QString::fromStdString(it->path().filename().string()).toLower();
        if (name.startsWith("tamrik") && name.endsWith(".exe") && it->is_regular_file(error)) return true;
    }
    return false;
}

}  // namespace

VocabularyProduct findVocabularyProduct(const fs::path& programFolder, const QString& userName) {
    VocabularyProduct product;
    std::error_code error;
    product.present = fs::is_directory(programFolder / "zelklib", error) && hasProgram(programFolder);
    // Trimming works on a copy, so "ann" with two trailing blanks is checked as "ann".
    QString name = userName;
    while (name.endsWith(' ')) name.chop(1);
    if (name == kDefaultVocabularyUser || !platform::files::isPlainFileName(name.toStdString()))
        return product;
    const QString folder = name + ".ile";
    if (fs::is_directory(programFolder / folder.toStdString(), error)) product.userFolder = folder;
    return product;
}

}  // namespace panes
