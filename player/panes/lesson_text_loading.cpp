// Opening a lesson of a sentence book: the page maker's pages, the split of the
// mixed page, the layout's panes and the lesson's look.
#include "player/panes/lesson_text.h"

#include <filesystem>
#include <future>
#include <utility>

#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/core/player_state.h"
#include "player/panes/css_colour.h"
#include "player/panes/split_ec_html.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace panes {

using platform::msg;
using platform::web::ElementChange;
using platform::web::WebPane;
namespace pellow = bindings::pellow;

namespace {

QString fontStyle(const QString& name, double size) {
    return "FONT-SIZE: " + fontSizeText(size) + "pt; FONT-FAMILY: " + name;
}

}  // namespace

// --- Loading --------------------------------------------------------------------

int LessonText::chooseLesson(const QString& book, int lessonNo, int currentSentence) {
    // A result of -1 means a lesson number was stored. Otherwise the result is the sentence to go
    // back to. With lessonNo -1 and currentSentence 7, the stored lesson stays and 7 comes back;
    // with lessonNo 3, the number 3 is stored and -1 comes back.
    int kept = -1;
    if (lessonNo == -1)
        kept = currentSentence;
    else
        state_.m_nLessonNo = lessonNo;
    // An empty name keeps the book chosen before.
    if (!book.isEmpty()) state_.m_szBookFile = book;
    return kept;
}

// Returns 1 when the panes show the lesson, -1 when the book cannot be opened or its pages cannot
// be made, and -2 when the pages do not load. Without regenerate the page maker is not called: the
// handle, marks and entry count stay, and LoadAllHtml shows the page files already in the page
// folder.
int LessonText::LoadPellowBookLessonEx(const QString& book, int lessonNo, bool regenerate, int fillBlankStyle,
                                       bool onlyMarked, bool getSoundPositions) {
    player::PlayerCore& core = host_.core();
    core.SetABRepeatStatus(0);
    if (regenerate) {
        // The old book is closed first, because the next assignment overwrites its handle.
        ClosePellowBookLesson();
        state_.m_hBook = pellow::bcPellowBook_Open(book, "r+b").value_or(-1);
        // Only a positive handle counts as an open book. Zero and a failed open are both stored as
        // -1, which ClosePellowBookLesson and reopenBook treat the same way.
        if (state_.m_hBook <= 0) {
            state_.m_hBook = -1;
            return -1;
        }
        const auto folder = panes_.pageFolder();
        auto page = [&](const char* name) { return QString::fromStdString((folder / name).string()); };
        pellow::LessonPagesRequest q;
        q.slot = state_.m_hBook;
        q.englishPage = page("tmpehtml.htm");
        q.chinesePage = page("tmpchtml.htm");
        q.commentPage = page("tmpcommenthtml.htm");
        q.tablePage = page("tmpechtml.htm");
        q.lessonNo = lessonNo;
        q.englishColour = comFunctions::SwapRedBlue(vtrmain::g_nEnglishColor);
        q.chineseColour = comFunctions::SwapRedBlue(vtrmain::g_nChineseColor);
        q.commentColour = comFunctions::SwapRedBlue(vtrmain::g_nCommentColor);
        q.keywordColour = comFunctions::SwapRedBlue(vtrmain::g_nKeywordColor);
        q.englishStyle = fontStyle(vtrmain::g_szEnglishFontName, vtrmain::g_dEnglishFontSize);
        q.chineseStyle = fontStyle(vtrmain::g_szChineseFontName, vtrmain::g_dChineseFontSize);
        q.fillBlankStyle = fillBlankStyle;
        q.onlyMarked = onlyMarked;
        q.soundPositions = getSoundPositions;
        pellow::LessonPagesResult r;
        // This return comes before any result is taken over, so the marks, entry count, book name
        // and lesson number of the previous lesson stay as they were.
        if (pellow::bcPellowBook_MakeHtml(q, r) == -1) return -1;
        core.m_nLessonFirstRecNo = r.firstRecord;
        state_.m_bLessonTitleFound = r.titleFound;
        state_.m_anSentenceMark = std::move(r.marks);
        state_.m_nEntryCount = r.count;
        // Sound positions are replaced only when they were asked for; otherwise the core keeps the
        // ones it has.
        if (getSoundPositions) core.breaks().assign(std::move(r.starts), std::move(r.ends));
        // The mixed page has just been rewritten, so the halves cut from the earlier one no longer
        // match it. The flag leaves the new split to LoadAllHtml, which knows from the layout how
        // soon the halves are needed.
        halvesPending_ = true;
    }
    state_.m_szBookFile = book;
    state_.m_nLessonNo = lessonNo;
    return LoadAllHtml() ? 1 : -2;
}

// May be called repeatedly: after the first call the handle is -1 and the close is skipped.
void LessonText::ClosePellowBookLesson() {
    if (state_.m_hBook > 0) pellow::bcPellowBook_Close(state_.m_hBook);
    state_.m_hBook = -1;
}

// Overwrites m_hBook without closing it, so a book still open has to be closed with
// ClosePellowBookLesson beforehand.
bool LessonText::reopenBook() {
    state_.m_hBook = pellow::bcPellowBook_Open(state_.m_szBookFile, "r+b").value_or(-1);
    if (state_.m_hBook <= 0) state_.m_hBook = -1;
    return state_.m_hBook > 0;
}

void LessonText::setEntryCount(int count) {
    state_.m_nEntryCount = count;
}

// cloze affects only the file paths; fonts and colours are the current settings in both cases.
LessonText::Halves LessonText::halves(bool cloze) const {
    return {splitPaths(cloze, panes_.pageFolder()),
            {vtrmain::g_szEnglishFontName, vtrmain::g_dEnglishFontSize, vtrmain::g_nEnglishColor},
            {vtrmain::g_szChineseFontName, vtrmain::g_dChineseFontSize, vtrmain::g_nChineseColor}};
}

// A cloze split works on its own set of paths, so it leaves a pending ordinary split pending.
void LessonText::SplitEcHtml(bool cloze) {
    const Halves h = halves(cloze);
    splitEcPage(h.paths, h.english, h.chinese);
    if (!cloze) halvesPending_ = false;
}

bool LessonText::LoadAllHtml() {
    installPaneFiles(panes_.pageFolder());
    // Word looks and search positions belong to the pages about to be replaced. Clearing them
    // before the load means a failed load leaves no words, not those of the previous lesson.
    words_.clear();
    resetSearch();
    PaneFlags flags{state_.m_bEnglishChineseMix != 0, state_.m_bShowEnglish != 0, state_.m_bShowChinese != 0,
                    state_.m_bShowComment != 0};
    // A layout that shows one language of the mixed page loads its half.
    if (halvesPending_ && flags.mixed && flags.english != flags.chinese) SplitEcHtml(false);
    // The rest goes beside the engine's reading of the pages: the halves for the
    // other layouts, and the English page's words (its file holds exactly what the
    // English document shows after loading).
    std::optional<Halves> split;
    // Taking the flag down here hands the split to the worker exactly once. If SplitEcHtml ran
    // above, the flag is already false and the worker only reads the words.
    if (std::exchange(halvesPending_, false)) split = halves(false);
    // The capture list is evaluated on the calling thread, so the worker gets its paths, fonts and
    // page name by value and does not touch the lesson's members.
    std::future<SentenceWords> beside =
        std::async(std::launch::async, [split, english = panes_.englishPageFileOf(flags)] {
            if (split) splitEcPage(split->paths, split->english, split->chinese);
            return english.empty() ? SentenceWords() : readSentenceWords(english);
        });
    panes_.setTextGround(lessonGround());
    const bool loaded = panes_.load(flags);
    // Waiting comes before the check of loaded, so on both ways out the worker has finished with
    // the page files. An exception thrown in the worker comes out here.
    SentenceWords words = beside.get();
    if (!loaded) {
        host_.core().view().message(msg("课文页面没有能够显示出来。"));
        return false;
    }
    words_ = std::move(words);
    // The English scan leaves no sentence current; the caller makes one current.
    if (panes_.englishPane()) host_.core().state().g_nCurSentenceNo = -1;
    if (!state_.m_bShowEnglish) ShowESentenceDocContent(state_.m_bAutoShowCurESentence != 0);
    if (!state_.m_bShowChinese) ShowCSentenceDocContent(state_.m_bAutoShowCurCSentence != 0);
    return true;
}

// An unknown sentence gives a shared empty list, so callers can loop without a check. The
// reference into words_ must not be kept across LoadAllHtml, which clears and replaces the map.
const std::vector<WordLook>& LessonText::words(int n) const {
    static const std::vector<WordLook> none;
    auto it = words_.find(n);
    return it == words_.end() ? none : it->second;
}

PaneGround LessonText::lessonGround() const {
    PaneGround ground{cssColour(vtrmain::g_nBackgroundColor), {}};
    // Index 0 or below means plain colour. Index 3 gives "3.gif" if that file is in the page
    // folder, otherwise "3.jpg", whose existence is not checked.
    if (vtrmain::g_nTextureIdx > 0) {
        const QString gif = QString::number(vtrmain::g_nTextureIdx) + ".gif";
        const bool hasGif = std::filesystem::exists(panes_.pageFolder() / gif.toStdString());
        ground.picture = hasGif ? gif : QString::number(vtrmain::g_nTextureIdx) + ".jpg";
    }
    return ground;
}

void LessonText::ApplyLessonLook() {
    const Batch batch(*this);
    // Only departures from the page's own look are applied: marks are added when their setting is
    // on, key words and new words are toned down when theirs is off.
    if (vtrmain::g_bShowMarked) ShowAllMarkedSentences(true);
    if (!vtrmain::g_bShowKeyword) ShowAllKeyWords(false);
    if (!vtrmain::g_bShowNewword) ShowAllNewWords(false);
    // The pages have the ground from their start; a changed setting reaches them here.
    const PaneGround ground = lessonGround();
    std::vector<ElementChange> look{{"", "style.backgroundColor", ground.colour}};
    if (!ground.picture.isEmpty())
        look.push_back({"", "style.backgroundImage", "url(" + ground.picture + ")"});
    // One pane can serve both languages, and the comparison below keeps it from getting the same
    // changes twice.
    WebPane* english = state_.m_bShowEnglish ? panes_.englishPane() : nullptr;
    WebPane* chinese = panes_.chinesePane();
    if (english) english->setElements(look);
    if (chinese && chinese != english) chinese->setElements(look);
}

}  // namespace panes
