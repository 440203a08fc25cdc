#include "exercises/cloze/printable_pages.h"

#include <fstream>
#include <string>
#include <system_error>

#include "exercises/cloze/cloze_sheet.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "text/html_escape.h"
#include "ui/bindings/hxcomm2013.h"

namespace cloze {

namespace {

const std::string kCrLf = "\r\n";

std::string ansi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The choice file and the answer list are made again at every print: written
// beside and renamed over, so no reader meets half a file, but not synced to
// the disk, which would take longer than all the rest.
bool writeScratch(const std::filesystem::path& target, const std::string& bytes) {
    const std::filesystem::path temporary = platform::files::temporaryBeside(target);
    if (temporary.empty()) return false;
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (out) std::filesystem::rename(temporary, target, error);
        if (out && !error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

// The pages are made by the common library from the source page and the choice file.
bool makePrintable(const PrintSheet& sheet, const std::filesystem::path& target, bool withChoices,
                   bool problem, bool numbered) {
    const auto made = bindings::hxcomm::vcGenPrintableHtml(
        pathText(printSource(sheet.folder, sheet.showChinese)), pathText(target),
        withChoices ? pathText(choiceFile(sheet.folder)) : "", problem ? 1 : 0, numbered ? 1 : 0);
    return made.value_or(-1) != -1;
}

}  // namespace

std::filesystem::path printSource(const std::filesystem::path& folder, bool showChinese) {
    return folder / (showChinese ? "tmpclzechtml.htm" : "tmpclzehtml.htm");
}

std::filesystem::path problemPage(const std::filesystem::path& folder) {
    return folder / "ClozeProblem.htm";
}

std::filesystem::path answerPage(const std::filesystem::path& folder) {
    return folder / "ClozeAnswer.htm";
}

std::filesystem::path choiceFile(const std::filesystem::path& folder) {
    return folder / "ClzChoice.txt";
}

bool writeProblemPage(const PrintSheet& sheet) {
    if (sheet.chooseMode) {
        std::string lines;
        for (const QString& word : sheet.words) lines += ansi(word) + kCrLf;
        if (!writeScratch(choiceFile(sheet.folder), lines)) return false;
    }
    return makePrintable(sheet, problemPage(sheet.folder), sheet.chooseMode, true, sheet.numbered);
}

bool writeAnswerPage(const PrintSheet& sheet) {
    // The choice file carries the raw words (the page maker escapes what it
    // takes from it); the answer list is a page fragment, so its words are escaped here.
    std::string lines, list;
    const QHash<QString, int> options = sheet.chooseMode ? optionNumbers(sheet.words) : QHash<QString, int>();
    for (const auto& [n, word] : sheet.answers) {
        const std::string b = std::to_string(n + 1);
        const std::string w = ansi(word), shown = cvn::text::escapeHtml(w);
        if (sheet.chooseMode) {
            const std::string k = std::to_string(options.value(word, 0));
            lines += k + ")" + w + kCrLf;
            list += "[" + b + "]&nbsp;" + k + ") " + shown + "&nbsp;&nbsp;&nbsp;&nbsp;<br>";
        } else {
            lines += w + kCrLf;
            list += "[" + b + "]" + shown + "&nbsp;&nbsp;&nbsp;&nbsp;<br>";
        }
    }
    if (!writeScratch(choiceFile(sheet.folder), lines) || !writeScratch(answerPage(sheet.folder), list))
        return false;
    if (sheet.numbered) return true;
    return makePrintable(sheet, answerPage(sheet.folder), true, false, false);
}

}  // namespace cloze
