/*
 * Fills one folder with the pages of a cloze exercise and finds the page a frame is to show. The
 * frame-set pages are copied in if missing, the page maker then writes the lesson's pages beside
 * them, and the look-up reads a frame-set to get a file name in that same folder. Copy errors are
 * dropped silently, so a missing frame-set first shows when the look-up returns nothing.
 */
#include "exercises/cloze/cloze_pages.h"

#include <QRegularExpression>

#include <system_error>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "player/panes/split_ec_html.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"

namespace cloze {

namespace {

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString fontStyle(const QString& name, double size) {
    return "FONT-SIZE: " + panes::fontSizeText(size) + "pt; FONT-FAMILY: " + name;
}

// The value of an attribute in a tag's text, quoted or not.
QString attribute(const QString& tag, const QString& name) {
    // The name enters the pattern unescaped, so it must hold no characters special to regular
    // expressions.
    const QRegularExpression pattern("\\b" + name + "\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))",
                                     QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(tag);
    if (!match.hasMatch()) return {};
    // Only one of the three groups takes part in a match and the others start at -1. Testing the
    // start and not the text lets an empty quoted value count as found.
    for (int i = 1; i <= 3; ++i)
        if (match.capturedStart(i) >= 0) return match.captured(i);
    return {};
}

}  // namespace

void installFrameSets(const std::filesystem::path& folder) {
    // Passing this to each call keeps file errors from throwing; the value itself is not looked
    // at.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const char* name : {kEnglishFrameSet, kMixedFrameSet}) {
        const auto target = folder / name;
        // A page already in the folder is kept, even if the installed one differs.
        if (std::filesystem::exists(target, error)) continue;
        const auto source = platform::paths::resourcePath(std::string("cloze/") + name);
        if (!source.empty() && std::filesystem::exists(source, error))
            std::filesystem::copy_file(source, target, error);
    }
}

std::optional<std::filesystem::path> framePage(const std::filesystem::path& frameSet,
                                               const QString& frameName) {
    const auto bytes = platform::files::readAll(frameSet);
    if (!bytes) return std::nullopt;
    const QString text = QString::fromStdString(platform::codepage::ansiToUtf8(*bytes));
    // Matches frame and iframe tags but not "<frameset", because the word boundary fails before
    // the "s".
    const QRegularExpression frameTag("<i?frame\\b[^>]*>", QRegularExpression::CaseInsensitiveOption);
    for (auto it = frameTag.globalMatch(text); it.hasNext();) {
        const QString tag = it.next().captured(0);
        // The name or the id may match, with case respected. The first such frame decides: if its
        // page is refused, no later frame is tried.
        if (attribute(tag, "name") != frameName && attribute(tag, "id") != frameName) continue;
        const QString source = attribute(tag, "src");
        // Only a page beside the frame-set: no folder, no scheme.
        if (source.isEmpty() || source.contains(QRegularExpression("[/\\\\:]")) || source.startsWith('.'))
            return std::nullopt;
        // The page was decoded to UTF-8 for the search, so the file name is turned back into the
        // code page before it becomes a path.
        return frameSet.parent_path() /
               platform::paths::fromAnsi(platform::codepage::utf8ToAnsi(source.toStdString()));
    }
    return std::nullopt;
}

bool writeClozePages(const ClozePagesRequest& r) {
    bindings::pellow::LessonPagesRequest q;
    q.slot = r.slot;
    q.englishPage = pathText(r.folder / "tmpclzehtml.htm");
    q.chinesePage = pathText(r.folder / "tmpchtml.htm");
    q.tablePage = pathText(r.folder / "tmpclzechtml.htm");
    q.lessonNo = r.lessonNo;
    // The page maker gets the colours with red and blue exchanged, whereas the split at the end
    // gets the same globals unchanged.
    q.englishColour = comFunctions::SwapRedBlue(vtrmain::g_nEnglishColor);
    q.chineseColour = comFunctions::SwapRedBlue(vtrmain::g_nChineseColor);
    q.commentColour = comFunctions::SwapRedBlue(vtrmain::g_nCommentColor);
    q.keywordColour = comFunctions::SwapRedBlue(vtrmain::g_nKeywordColor);
    q.colourKeywords = false;
    q.markNewwords = false;
    q.englishStyle = fontStyle(vtrmain::g_szEnglishFontName, vtrmain::g_dEnglishFontSize);
    q.chineseStyle = fontStyle(vtrmain::g_szChineseFontName, vtrmain::g_dChineseFontSize);
    q.fillBlankStyle = r.fillBlankStyle;
    q.onlyMarked = r.onlyMarked;
    bindings::pellow::LessonPagesResult result;
    // After -1 there is no new page to split, so the split must not run; otherwise its own result
    // is the answer.
    if (bindings::pellow::bcPellowBook_MakeHtml(q, result) == -1) return false;
    return panes::splitEcPage(
        panes::splitPaths(true, r.folder),
        {vtrmain::g_szEnglishFontName, vtrmain::g_dEnglishFontSize, vtrmain::g_nEnglishColor},
        {vtrmain::g_szChineseFontName, vtrmain::g_dChineseFontSize, vtrmain::g_nChineseColor});
}

}  // namespace cloze
