/*
 * Finds and starts the sibling programs. siblingProgram turns a product into a full path from the
 * stored install folder, the argument builders prepare what the program is told, and
 * startSiblingProgram takes both. The path is checked before it is handed out, so a caller can
 * treat an empty optional as "not installed".
 */
#include "sibling_programs.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "settings_store.h"

namespace lexpad {

std::optional<std::filesystem::path> siblingProgram(SiblingProduct product) {
    std::string folder;
    std::string file;
    switch (product) {
        case SiblingProduct::Reading:
            folder = ReadInstallPath("CvnMirelle", "");
            file = "cvnmirelle.exe";
            break;
        case SiblingProduct::PhoneticDictionary:
            folder = ReadInstallPath("Sorvik", "");
            file = "sorvik.exe";
            break;
        case SiblingProduct::ContextDictionary:
            folder = ReadInstallPath("CvnDict", "");
            file = "cvndict.exe";
            break;
        case SiblingProduct::Sentence:
            folder = ReadPellowSetting("InstallPath", "");
            file = "pellow.exe";
            break;
        case SiblingProduct::Vocabulary:
            folder = ReadTamrikSetting("InstallPath", "");
            // This product's program name can itself be set; "tamrik9.exe" serves when none is
            // stored.
            file = ReadTamrikSetting("ExeName", "tamrik9.exe");
            break;
    }
    if (folder.empty() || file.empty()) return std::nullopt;
    const std::filesystem::path program = platform::paths::fromAnsi(folder) / platform::paths::fromAnsi(file);
    // With an error code the test reports an unreadable or missing path as false instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(program, error)) return std::nullopt;
    return program;
}

std::vector<std::string> siblingSearchArguments(const std::string& text) {
    // Skips leading dashes, blanks and tabs together: "-- run fast" gives "Search" and "run fast",
    // while "- -" gives an empty list. Dashes and blanks further on stay.
    const std::size_t word = text.find_first_not_of("- \t");
    if (word == std::string::npos) return {};
    return {"Search", text.substr(word)};
}

std::vector<std::string> vocabularyDigestArguments(const std::string& user) {
    return {"digest", user + ".ile", "-1", "tmppellowdigest.txt"};
}

bool startSiblingProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(platform::codepage::ansiToUtf8(argument));
    // The program runs detached and outlives this process. Its own folder becomes the working
    // directory, so relative file names are resolved there.
    return QProcess::startDetached(QString::fromStdString(program.string()), list,
                                   QString::fromStdString(program.parent_path().string()));
}

}  // namespace lexpad
