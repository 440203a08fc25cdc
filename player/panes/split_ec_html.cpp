/*
 * Loads the page into memory, builds both halves as strings in a single pass over its lines, then
 * writes them out through temporary files. A line is trimmed and goes by the first marker test
 * that matches, so the order of the tests decides which half gets it. The table tag is built
 * afresh for each half from that half's own style.
 */
#include "player/panes/split_ec_html.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/files.h"
#include "text/html_escape.h"
#include "ui/core/colour_text.h"

namespace panes {
namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string ansi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

// A page line as the split compares it: cut at a NUL, without leading blanks and
// tabs, without trailing blanks, tabs and line ends.
std::string_view trimmedLine(std::string_view line) {
    if (const auto nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t\r\n");
    // For two blanks, "ab", a blank and a carriage return, first is 2 and last is 3, so two
    // characters are kept.
    return line.substr(first, last - first + 1);
}

std::string tableTag(const HalfStyle& style) {
    return "<table border=\"0\" width=\"100%\" id=\"table1\"  style=\" FONT-SIZE: " +
           ansi(fontSizeText(style.fontSize)) +
           "pt; FONT-FAMILY: " + cvn::text::escapeHtml(ansi(style.fontName)) +
           "; color: " + ansi(comFunctions::ColorToHtmlHex(style.colour)) + "\">";
}

bool writeWhole(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and the result of closing counts too, because
    // buffered bytes may fail to reach the disk only then.
    return (std::fclose(f) == 0) && written;
}

bool contains(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

}  // namespace

SplitPaths splitPaths(bool cloze, const std::filesystem::path& folder) {
    return {folder / (cloze ? "tmpclzechtml.htm" : "tmpechtml.htm"),
            folder / (cloze ? "tmpclzechtmle.htm" : "tmpechtmle.htm"), folder / "tmpechtmlc.htm"};
}

QString fontSizeText(double size) {
    // Fifteen significant digits in the g form drop trailing zeros: 18.0 gives 18, and 10.5 stays
    // 10.5.
    return QString::number(size, 'g', 15);
}

bool splitEcPage(const SplitPaths& paths, const HalfStyle& englishStyle, const HalfStyle& chineseStyle) {
    const auto page = platform::files::readAll(paths.source);
    // No temporary file exists yet, so there is nothing to discard here.
    if (!page) return false;
    std::string english, chinese;
    std::string_view rest = *page;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view raw = rest.substr(0, end);
        // A last line without a line feed was taken whole, since substr with npos runs to the end;
        // the empty rest then ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::string_view line = trimmedLine(raw);
        if (contains(line, "<font id=stc") || contains(line, "<label id=stc")) {
            chinese.append("<tr><td>").append(line).append(kCrLf);
        } else if (contains(line, "<label id=ste")) {
            english.append(line).append("</td></tr>").append(kCrLf);
        } else if (line.starts_with("<table")) {
            english += tableTag(englishStyle);
            chinese += tableTag(chineseStyle);
        } else {
            chinese.append(line).append(kCrLf);
            english.append(line).append(kCrLf);
        }
    }
    // Both halves are written beside their targets first, so a failure leaves the
    // old pair in place.
    const auto englishTemp = platform::files::temporaryBeside(paths.english);
    const auto chineseTemp = platform::files::temporaryBeside(paths.chinese);
    // Returns false so that a failed step can clean up and report in one statement. An empty path
    // means that no temporary was made for that half.
    const auto discard = [&] {
        std::error_code ignored;
        if (!englishTemp.empty()) std::filesystem::remove(englishTemp, ignored);
        if (!chineseTemp.empty()) std::filesystem::remove(chineseTemp, ignored);
        return false;
    };
    if (englishTemp.empty() || chineseTemp.empty()) return discard();
    if (!writeWhole(englishTemp, english) || !writeWhole(chineseTemp, chinese)) return discard();
    if (!platform::files::replace(englishTemp, paths.english)) return discard();
    if (!platform::files::replace(chineseTemp, paths.chinese)) return discard();
    return true;
}

}  // namespace panes
