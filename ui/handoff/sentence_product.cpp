/*
 * Passes a sentence to a sibling program through a text file in that program's folder and then
 * starts the program there. The steps run in a fixed order: write the file, run the caller's own
 * step, find the program, start it. The first step that fails ends the hand-off and names the
 * result, which handOffMessage turns into text for the learner.
 */
#include "ui/handoff/sentence_product.h"

#include <QProcess>

#include <string>
#include <system_error>

#include "platform/codepage.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace sentenceproduct {

namespace {

constexpr char kHandOffFile[] = "DigestFile.txt";
constexpr char kCrLf[] = "\r\n";

std::string ansi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

QString shown(const fs::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

// The name without an extension wins when both are there; a folder of that name does not count.
std::optional<fs::path> programIn(const fs::path& folder) {
    for (const char* name : {"pellow", "pellow.exe"}) {
        std::error_code error;
        const fs::path program = folder / name;
        if (fs::is_regular_file(program, error)) return program;
    }
    return std::nullopt;
}

HandOffResult handOff(const fs::path& folder, const HandOffText& text,
                      const std::function<bool()>& beforeStart) {
    std::string bytes = ansi(text.english) + kCrLf + ansi(text.chinese) + kCrLf;
    if (text.comment) bytes += ansi(*text.comment) + (text.commentLineEnd ? kCrLf : "");
    if (!platform::files::writeAtomically(folder / kHandOffFile, bytes)) return HandOffResult::NotWritten;
    // The file is already written here, so it stays in the folder after Stopped, NoProgram and
    // NotStarted.
    if (beforeStart && !beforeStart()) return HandOffResult::Stopped;
    const std::optional<fs::path> program = programIn(folder);
    if (!program) return HandOffResult::NoProgram;
    // The last argument makes the folder the program's working directory, the same place the
    // hand-off file was written to.
    return QProcess::startDetached(shown(*program), {"DigestFile"}, shown(folder))
               ? HandOffResult::Started
               : HandOffResult::NotStarted;
}

QString handOffMessage(HandOffResult result, const fs::path& folder) {
    switch (result) {
        case HandOffResult::NotWritten:
            return QString::fromUtf8("无法写入摘录文件：") + shown(folder / kHandOffFile);
        case HandOffResult::NoProgram:
            return QString::fromUtf8("您现在没有安装《Pellow》，所以无法使用本功能");
        case HandOffResult::NotStarted:
            // The result carries no path, so the program is looked up again; should it be gone by
            // now, the folder is named instead.
            return QString::fromUtf8("《Pellow》软件没有能够启动：") +
                   shown(programIn(folder).value_or(folder));
        case HandOffResult::Started:
        case HandOffResult::Stopped:
            break;
    }
    return {};
}

}  // namespace sentenceproduct
