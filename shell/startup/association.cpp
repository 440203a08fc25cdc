/*
 * Builds a desktop entry for the program and keeps it current under the data home.
 * RegisterOpenWith drives the work: desktopEntry joins the quoted program path with the types from
 * kAssociations, and writeIfChanged puts the text on disk. The entry found before that write
 * decides whether the desktop cache is refreshed.
 */
#include "shell/startup/association.h"

#include <QProcess>
#include <QStandardPaths>

#include "platform/files.h"

namespace Registry {

namespace {

struct Association {
    const char* extension;
    const char* mimeTypes;
};

constexpr Association kAssociations[] = {
    {".mp3", "audio/mpeg;audio/mp3;"},
    {".wav", "audio/x-wav;audio/wav;"},
    {".rm", "application/vnd.rn-realmedia;"},
    {".ram", "audio/x-pn-realaudio;"},
    {".rmvb", "application/vnd.rn-realmedia-vbr;"},
    {".avi", "video/x-msvideo;video/vnd.avi;"},
    {".mkv", "video/x-matroska;"},
    {".mpg", "video/mpeg;"},
    {".mpeg", "video/mpeg;"},
    {".mpe", "video/mpeg;"},
    {".mpa", "audio/mpeg;"},
};

// True also when the file already holds exactly these bytes, and then nothing is written. A folder
// error is not examined; the write alone decides the result.
bool writeIfChanged(const std::filesystem::path& file, const QString& text) {
    const std::string bytes = text.toStdString();
    if (auto old = platform::files::readAll(file); old && *old == bytes) return true;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!platform::files::writeAtomically(file, bytes)) return false;
    return true;
}

// Refreshes a desktop cache when its tool is installed; the tool gets its
// folder as one argument and is not waited for.
void refresh(const QString& tool, const std::filesystem::path& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty()) QProcess::startDetached(program, {QString::fromStdString(folder.string())});
}

}  // namespace

QStringList associatedExtensions() {
    QStringList list;
    for (const Association& a : kAssociations) list << a.extension;
    return list;
}

// Each type is kept once, at its first place: .mpg, .mpeg and .mpe all give video/mpeg, which is
// listed a single time.
QStringList associatedMimeTypes() {
    QStringList list;
    for (const Association& a : kAssociations)
        for (const QString& type : QString(a.mimeTypes).split(';', Qt::SkipEmptyParts))
            if (!list.contains(type)) list << type;
    return list;
}

// The backslash doubling comes last so that it also covers the escapes added in the loop: $
// becomes \$ and then \\$, which the string level turns back into \$.
QString quoteExecArgument(const QString& argument) {
    QString quoted;
    for (QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted.replace("%", "%%");  // a literal percent sign is not a field code
    quoted = '"' + quoted + '"';
    // The desktop entry's string level reads "\\" as one backslash.
    quoted.replace("\\", "\\\\");
    return quoted;
}

QString desktopEntry(const QString& programPath) {
    QString entry;
    entry += "[Desktop Entry]\n";
    entry += "Type=Application\n";
    entry += "Name=CorvaneBrellin4\n";
    entry += QString::fromUtf8("Comment=英语复读机：按句复读、跟读录音、课文对照\n");
    // %f is added after quoting and outside the quotes, so it stays a field code while percent
    // signs in the path are doubled.
    entry += "Exec=" + quoteExecArgument(programPath) + " %f\n";
    entry += "Terminal=false\n";
    entry += "Categories=AudioVideo;Education;Languages;\n";
    entry += "MimeType=" + associatedMimeTypes().join(';') + ";\n";
    entry += "NoDisplay=false\n";
    return entry;
}

bool RegisterOpenWith(const QString& programPath, const std::filesystem::path& dataHome) {
    const auto applications = dataHome / "applications";
    const auto entryFile = applications / "cvnvtr3.desktop";
    // Read before the write; afterwards the file would match the new text and no change could be
    // seen.
    const auto oldEntry = platform::files::readAll(entryFile);
    const bool entryOk = writeIfChanged(entryFile, desktopEntry(programPath));
    if (entryOk && (!oldEntry || *oldEntry != desktopEntry(programPath).toStdString()))
        refresh("update-desktop-database", applications);
    // Earlier versions also described a lyric type of their own; a lyric file
    // alone opens nothing, so that description goes.
    const auto mimeFolder = dataHome / "mime";
    std::error_code error;
    // An absent file makes remove return false, so the MIME refresh follows only a real deletion.
    // The outcome here does not affect the returned value.
    if (std::filesystem::remove(mimeFolder / "packages" / "cvnvtr3-lrc.xml", error))
        refresh("update-mime-database", mimeFolder);
    return entryOk;
}

}  // namespace Registry
