// The printable problem and answer pages of a cloze sheet, written into the
// page folder ("ClzChoice.txt", "ClozeProblem.htm", "ClozeAnswer.htm") from the
// cloze page the window shows, in code page 936 with CR LF line ends.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <utility>
#include <vector>

namespace cloze {

struct PrintSheet {
    std::filesystem::path folder;  // where the cloze pages are ("alltmpfile")
    bool showChinese = false;      // the English-Chinese page is the source
    bool chooseMode = false;
    bool numbered = false;  // blanks numbered on the pages
    QStringList words;      // the word list, in list order
    // The answer elements in page order: the number n of "answ<n>" and the right word.
    std::vector<std::pair<int, QString>> answers;
};

// The cloze page a printable page is made from.
std::filesystem::path printSource(const std::filesystem::path& folder, bool showChinese);
std::filesystem::path problemPage(const std::filesystem::path& folder);
std::filesystem::path answerPage(const std::filesystem::path& folder);
std::filesystem::path choiceFile(const std::filesystem::path& folder);

// The problem page: in choose mode the word list goes to "ClzChoice.txt" first and
// follows the text as numbered options. False when a file could not be written
// or the page could not be made.
bool writeProblemPage(const PrintSheet& sheet);
// The answer page: the list of answers (numbered blanks), or the text with the
// answers in place of the blanks. False when a file could not be written or the
// page could not be made.
bool writeAnswerPage(const PrintSheet& sheet);

}  // namespace cloze
