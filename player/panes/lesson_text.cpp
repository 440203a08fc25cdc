#include "player/panes/lesson_text.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <future>
#include <utility>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/core/player_state.h"
#include "player/panes/display_status.h"
#include "player/panes/split_ec_html.h"
#include "player/panes/vocabulary_product.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/windows/modal.h"

namespace panes {

using platform::web::ElementChange;
using platform::web::PageEvent;
using platform::web::WebPane;
namespace pellow = bindings::pellow;

namespace {

constexpr int kStatusIdle = 1, kStatusPlaying = 2, kStatusRepeating = 3, kStatusAutoRepeat = 11;
// Hidden words: grey on grey.
constexpr char kHiddenColour[] = "#E0E0E0";

QString css(int bgr) {
    return "#" + comFunctions::ColorToHtmlHex(bgr);
}

using platform::msg;

// The number after an id's three-letter prefix, up to the first non-digit.
std::optional<int> numberAfterPrefix(const QString& id) {
    if (id.size() < 4) return std::nullopt;
    int digits = 3;
    while (digits < id.size() && id[digits].isDigit()) ++digits;
    if (digits == 3) return std::nullopt;
    return id.mid(3, digits - 3).toInt();
}

QString fontStyle(const QString& name, double size) {
    return "FONT-SIZE: " + fontSizeText(size) + "pt; FONT-FAMILY: " + name;
}

}  // namespace

LessonText::LessonText(LessonHost& host, LessonPanes& panes) : host_(host), panes_(panes) {
    panes_.onEvent = [this](FrameId frame, const PageEvent& event) { dispatch(frame, event); };
    panes_.onBeforeNavigate = [this](const QUrl& url) {
        if (!url.toString().contains(kEditCommentAddress)) return false;
        // Opened once the page's navigation has been answered, not inside it.
        QTimer::singleShot(0, &context_, [this] { EditCurComment(); });
        return true;
    };
}

LessonText::~LessonText() {
    panes_.onEvent = nullptr;
    panes_.onBeforeNavigate = nullptr;
    ClosePellowBookLesson();
}

QString LessonText::wordTarget(int n, int k) {
    return QString("ste%1>wrd%2").arg(n).arg(k);
}

bool LessonText::inSentenceRange(int n) const {
    auto& core = const_cast<LessonHost&>(host_).core();
    const auto [first, last] = core.policy().paneSentenceRange(core);
    return n >= first && n <= last;
}

// --- Loading --------------------------------------------------------------------

int LessonText::chooseLesson(const QString& book, int lessonNo, int currentSentence) {
    int kept = -1;
    if (lessonNo == -1)
        kept = currentSentence;
    else
        m_nLessonNo = lessonNo;
    if (!book.isEmpty()) m_szBookFile = book;
    return kept;
}

int LessonText::LoadPellowBookLessonEx(const QString& book, int lessonNo, bool regenerate, int fillBlankStyle,
                                       bool onlyMarked, bool getSoundPositions) {
    player::PlayerCore& core = host_.core();
    core.SetABRepeatStatus(0);
    if (regenerate) {
        ClosePellowBookLesson();
        m_hBook = pellow::bcPellowBook_Open(book, "r+b").value_or(-1);
        if (m_hBook <= 0) {
            m_hBook = -1;
            return -1;
        }
        const auto folder = panes_.pageFolder();
        auto page = [&](const char* name) { return QString::fromStdString((folder / name).string()); };
        pellow::LessonPagesRequest q;
        q.slot = m_hBook;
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
        if (pellow::bcPellowBook_MakeHtml(q, r) == -1) return -1;
        core.m_nLessonFirstRecNo = r.firstRecord;
        m_bLessonTitleFound = r.titleFound;
        m_anSentenceMark = std::move(r.marks);
        m_nEntryCount = r.count;
        if (getSoundPositions) core.breaks().assign(std::move(r.starts), std::move(r.ends));
        halvesPending_ = true;
    }
    m_szBookFile = book;
    m_nLessonNo = lessonNo;
    return LoadAllHtml() ? 1 : -2;
}

void LessonText::ClosePellowBookLesson() {
    if (m_hBook > 0) pellow::bcPellowBook_Close(m_hBook);
    m_hBook = -1;
}

LessonText::Halves LessonText::halves(bool cloze) const {
    return {splitPaths(cloze, panes_.pageFolder()),
            {vtrmain::g_szEnglishFontName, vtrmain::g_dEnglishFontSize, vtrmain::g_nEnglishColor},
            {vtrmain::g_szChineseFontName, vtrmain::g_dChineseFontSize, vtrmain::g_nChineseColor}};
}

void LessonText::SplitEcHtml(bool cloze) {
    const Halves h = halves(cloze);
    splitEcPage(h.paths, h.english, h.chinese);
    if (!cloze) halvesPending_ = false;
}

bool LessonText::LoadAllHtml() {
    installPaneFiles(panes_.pageFolder());
    words_.clear();
    resetSearch();
    PaneFlags flags{m_bEnglishChineseMix != 0, m_bShowEnglish != 0, m_bShowChinese != 0, m_bShowComment != 0};
    // A layout that shows one language of the mixed page loads its half.
    if (halvesPending_ && flags.mixed && flags.english != flags.chinese) SplitEcHtml(false);
    // The rest goes beside the engine's reading of the pages: the halves for the
    // other layouts, and the English page's words (its file holds exactly what the
    // English document shows after loading).
    std::optional<Halves> split;
    if (std::exchange(halvesPending_, false)) split = halves(false);
    std::future<SentenceWords> beside =
        std::async(std::launch::async, [split, english = panes_.englishPageFileOf(flags)] {
            if (split) splitEcPage(split->paths, split->english, split->chinese);
            return english.empty() ? SentenceWords() : readSentenceWords(english);
        });
    panes_.setTextGround(lessonGround());
    const bool loaded = panes_.load(flags);
    SentenceWords words = beside.get();
    if (!loaded) {
        host_.core().view().message(msg("课文页面没有能够显示出来。"));
        return false;
    }
    words_ = std::move(words);
    // The English scan leaves no sentence current; the caller makes one current.
    if (panes_.englishPane()) host_.core().state().g_nCurSentenceNo = -1;
    if (!m_bShowEnglish) ShowESentenceDocContent(m_bAutoShowCurESentence != 0);
    if (!m_bShowChinese) ShowCSentenceDocContent(m_bAutoShowCurCSentence != 0);
    return true;
}

const std::vector<WordLook>& LessonText::words(int n) const {
    static const std::vector<WordLook> none;
    auto it = words_.find(n);
    return it == words_.end() ? none : it->second;
}

PaneGround LessonText::lessonGround() const {
    PaneGround ground{css(vtrmain::g_nBackgroundColor), {}};
    if (vtrmain::g_nTextureIdx > 0) {
        const QString gif = QString::number(vtrmain::g_nTextureIdx) + ".gif";
        const bool hasGif = std::filesystem::exists(panes_.pageFolder() / gif.toStdString());
        ground.picture = hasGif ? gif : QString::number(vtrmain::g_nTextureIdx) + ".jpg";
    }
    return ground;
}

void LessonText::ApplyLessonLook() {
    const Batch batch(*this);
    if (vtrmain::g_bShowMarked) ShowAllMarkedSentences(true);
    if (!vtrmain::g_bShowKeyword) ShowAllKeyWords(false);
    if (!vtrmain::g_bShowNewword) ShowAllNewWords(false);
    // The pages have the ground from their start; a changed setting reaches them here.
    const PaneGround ground = lessonGround();
    std::vector<ElementChange> look{{"", "style.backgroundColor", ground.colour}};
    if (!ground.picture.isEmpty())
        look.push_back({"", "style.backgroundImage", "url(" + ground.picture + ")"});
    WebPane* english = m_bShowEnglish ? panes_.englishPane() : nullptr;
    WebPane* chinese = panes_.chinesePane();
    if (english) english->setElements(look);
    if (chinese && chinese != english) chinese->setElements(look);
}

// --- Events ---------------------------------------------------------------------------

std::optional<LessonText::Target> LessonText::targetOf(const PageEvent& event, const char* sentencePrefix) {
    if (event.tag == "A" && event.elementId.startsWith("wrd")) {
        const auto k = numberAfterPrefix(event.elementId);
        const auto n =
            event.parentId.startsWith(sentencePrefix) ? numberAfterPrefix(event.parentId) : std::nullopt;
        if (!k || !n) return std::nullopt;
        return Target{*n, *k};
    }
    if ((event.tag == "LABEL" || event.tag == "FONT") && event.elementId.startsWith(sentencePrefix)) {
        const auto n = numberAfterPrefix(event.elementId);
        if (!n) return std::nullopt;
        return Target{*n, -1};
    }
    return std::nullopt;
}

void LessonText::dispatch(FrameId frame, const PageEvent& event) {
    using Handler = void (LessonText::*)(const PageEvent&);
    // The panes with one handler each.
    static constexpr std::pair<FrameId, Handler> kHandlers[] = {
        {FrameId::English, &LessonText::EHtmlEventHandler},
        {FrameId::Chinese, &LessonText::CHtmlEventHandler},
        {FrameId::Comment, &LessonText::CmtHtmlEventHandler},
        {FrameId::CurESentence, &LessonText::ECurSentenceHtmlEventHandler},
        {FrameId::CurCSentence, &LessonText::CCurSentenceHtmlEventHandler},
    };
    Handler handler = nullptr;
    for (const auto& [id, h] : kHandlers)
        if (id == frame) handler = h;
    if (frame == FrameId::EnglishChinese) {
        // The mixed pane: the English lines reach the English handler, the Chinese
        // lines the Chinese one.
        if (targetOf(event, "stc"))
            handler = &LessonText::CHtmlEventHandler;
        else if (targetOf(event, "ste"))
            handler = &LessonText::EHtmlEventHandler;
    }
    if (handler) (this->*handler)(event);
}

void LessonText::EHtmlEventHandler(const PageEvent& event) {
    if (event.type != "mousedown" || event.button == platform::web::kButtonLeft) return;
    const auto target = targetOf(event, "ste");
    if (!target || target->k < 0) return;
    const int n = target->n, k = target->k;
    if (m_bReciting && m_reciteTables.covers(n, k) && m_reciteTables.shown(n, k) == 0) {
        revealWord(n, k);
        return;
    }
    if (event.modifiers & platform::web::kCtrl) {
        toggleNewWord(panes_.englishPane(), wordTarget(n, k), n, k, static_cast<int>(event.text.size()));
        return;
    }
    openPopUp(event, n, k);
}

void LessonText::CHtmlEventHandler(const PageEvent& event) {
    player::PlayerCore& core = host_.core();
    if (event.type == "dblclick") return playSentenceOnDoubleClick();
    if (event.type != "mousedown" || event.button != platform::web::kButtonLeft) return;
    // A word inside the Chinese line counts as the line.
    std::optional<Target> target = targetOf(event, "stc");
    if (!target) return;
    const int n = target->n;
    const int status = core.state().g_nPlayerStatus;
    if (status != kStatusIdle && status != kStatusPlaying && status != kStatusRepeating &&
        status != kStatusAutoRepeat)
        return;
    if (!inSentenceRange(n)) {
        core.view().beep();
        return;
    }
    selectByPlayerState(n, false);
}

void LessonText::selectByPlayerState(int n, bool enableSentenceButtons) {
    player::PlayerCore& core = host_.core();
    switch (core.state().g_nPlayerStatus) {
        case kStatusIdle:
            core.SetCurSentenceEx(n);
            if (enableSentenceButtons)
                for (const char* tag : {"btRepeatSentence", "btAutoRepeat", "btMarkSentence"})
                    core.MyEnableButton(tag, true);
            core.btPlay_Click();
            break;
        case kStatusPlaying: {
            const bool wasCurrent = n == core.state().g_nCurSentenceNo;
            core.btStop_Click();
            core.SetCurSentenceEx(n);
            if (core.m_bAutoNext)
                core.btPlay_Click();
            else if (wasCurrent)
                core.btPlaySentence_click();
            break;
        }
        case kStatusRepeating:
            core.StopPlay();
            core.SetStatus(kStatusIdle);
            core.SetCurSentenceEx(n);
            break;
        case kStatusAutoRepeat:
            core.btStop_Click();
            core.SetCurSentenceEx(n);
            core.btAutoRepeat_Click();
            break;
        default:
            break;
    }
}

void LessonText::CmtHtmlEventHandler(const PageEvent& event) {
    player::PlayerCore& core = host_.core();
    if (event.type != "mousedown" || event.button != platform::web::kButtonLeft) return;
    std::optional<Target> target = targetOf(event, "st");
    if (!target && event.tag == "A") {
        // A word inside a comment: the comment label is its parent.
        if (const auto n =
                event.parentId.startsWith("stz") ? numberAfterPrefix(event.parentId) : std::nullopt)
            target = Target{*n, -1};
    }
    if (!target) return;
    if (core.state().g_nPlayerStatus != kStatusIdle || !inSentenceRange(target->n)) {
        core.view().beep();
        return;
    }
    core.SetCurSentenceEx(target->n);
}

void LessonText::ECurSentenceHtmlEventHandler(const PageEvent& event) {
    if (event.type == "dblclick") return playSentenceOnDoubleClick();
    if (event.type != "mousedown") return;
    if (event.elementId == "CurESentence") {
        ShowESentenceDocContent(true);
        return;
    }
    const auto target = targetOf(event, "ste");
    if (!target || target->k < 0) return;
    WebPane* pane = panes_.pane(FrameId::CurESentence);
    const QString word = wordTarget(target->n, target->k);
    const bool ctrl = event.modifiers & platform::web::kCtrl;
    const int length = static_cast<int>(event.text.size());
    if (event.button == platform::web::kButtonLeft) {
        if (ctrl) toggleKeyWord(pane, word, target->n, target->k, length);
    } else if (ctrl) {
        toggleNewWord(pane, word, target->n, target->k, length);
    } else {
        openPopUp(event, target->n, target->k);
    }
}

void LessonText::CCurSentenceHtmlEventHandler(const PageEvent& event) {
    if (event.type == "dblclick") return playSentenceOnDoubleClick();
    if (event.type == "mousedown" && event.elementId == "CurCSentence" &&
        (event.tag == "FONT" || event.tag == "LABEL"))
        ShowCSentenceDocContent(true);
}

void LessonText::playSentenceOnDoubleClick() {
    player::PlayerCore& core = host_.core();
    if (core.MyIsButtonEnabled("btPlaySentence")) core.btPlaySentence_click();
}

void LessonText::toggleNewWord(WebPane* pane, const QString& target, int n, int k, int length) {
    const auto marked =
        pellow::bcSentence_SetNewwordByNo(m_hBook, host_.core().GetSentenceNoInAll(n), k, length, 0);
    if (!marked || !pane) return;
    pane->setElements({{target, "style.textDecoration", *marked ? "underline" : ""},
                       {target, "style.fontWeight", *marked ? "bold" : "normal"}});
    auto it = words_.find(n);
    if (pane == panes_.englishPane() && it != words_.end() && k < static_cast<int>(it->second.size()))
        it->second[static_cast<std::size_t>(k)].decoration = *marked ? "underline" : "";
}

void LessonText::toggleKeyWord(WebPane* pane, const QString& target, int n, int k, int length) {
    const auto marked =
        pellow::bcSentence_SetKeywordByNo(m_hBook, host_.core().GetSentenceNoInAll(n), k, length, 0);
    if (!marked || !pane) return;
    pane->setElements(
        {{target, "style.color", css(*marked ? vtrmain::g_nKeywordColor : vtrmain::g_nEnglishColor)}});
}

void LessonText::openPopUp(const PageEvent& event, int n, int k) {
    m_nPopWordSentenceNo = n;
    m_nPopWordIndex = k;
    m_szPopWordText = event.text;
    const QString meaning =
        pellow::bcSentence_GetWordMean(m_hBook, host_.core().GetSentenceNoInAll(n), event.text);
    const bool saveMeaning = host_.core().policy().popUpSavesMeaning();
    bindings::lexpad::bcEcDict_ShowButton("btSaveMean", saveMeaning ? 1 : 0);
    bindings::lexpad::bcEcDict_PopSearchWnd(host_.windowHandle(), vtrmain::g_hEcDict, event.text,
                                            event.screenRect, meaning, -1, saveMeaning ? -1 : 0);
}

// --- Current-sentence panes ------------------------------------------------------------

void LessonText::showPrompt(WebPane& pane, const QString& id, const QString& ask, const QString& toggle) {
    const QString px = QString::number(host_.core().policy().panePromptPixels());
    pane.setElements(
        {{"", "innerHTML",
          "<u><label style='font-family:宋体; font-size:" + px + "px; color:#0000ff; cursor:pointer' id = '" +
              id + "'>" + ask + "</label></u><br><Label style='font-family:宋体; font-size:" + px + "px;'>" +
              toggle + "</label>"}});
    panes_.fitStrip(&pane);
}

void LessonText::ShowESentenceDocContent(bool show) {
    WebPane* pane = panes_.pane(FrameId::CurESentence);
    if (!pane) return;
    player::PlayerCore& core = host_.core();
    if (!show) {
        showPrompt(*pane, "CurESentence",
                   msg(" 点击此处或按 C 键或 F5 键") + core.policy().englishPromptTail(),
                   msg("按 F11 键可切换是否需要自动显示当前句子英文"));
        return;
    }
    const int n = core.state().g_nCurSentenceNo;
    const QString fragment = pellow::bcSentence_MakeEHtml(
        m_hBook, core.GetSentenceNoInAll(n), n, comFunctions::SwapRedBlue(vtrmain::g_nEnglishColor),
        comFunctions::SwapRedBlue(vtrmain::g_nKeywordColor), true, true);
    pane->setElements({{"", "innerHTML", fragment},
                       {"", "style.fontFamily", vtrmain::g_szEnglishFontName},
                       {"", "style.fontSize", QString::number(vtrmain::g_dEnglishFontSize * 1.5) + "px"},
                       {QString("ste%1").arg(n), "style.cursor", "pointer"}});
    panes_.fitStrip(pane);
}

void LessonText::ShowCSentenceDocContent(bool show) {
    WebPane* pane = panes_.pane(FrameId::CurCSentence);
    if (!pane) return;
    player::PlayerCore& core = host_.core();
    if (!show) {
        showPrompt(*pane, "CurCSentence", msg(" 点击此处或按 X 键 或 F3键显示当前句子译文"),
                   msg("按 F12 键可切换是否需要自动显示当前句子译文"));
        return;
    }
    const int n = core.state().g_nCurSentenceNo;
    const QString fragment = pellow::bcSentence_MakeCHtml(
        m_hBook, core.GetSentenceNoInAll(n), n, comFunctions::SwapRedBlue(vtrmain::g_nChineseColor));
    pane->setElements({{"", "style.fontFamily", vtrmain::g_szChineseFontName},
                       {"", "style.fontSize", QString::number(vtrmain::g_dChineseFontSize * 1.2) + "px"},
                       {"", "innerHTML", fragment}});
    panes_.fitStrip(pane);
}

void LessonText::ShowCurCSentence(int n, bool on) {
    if (WebPane* pane = panes_.chinesePane())
        pane->setElements({{QString("stc%1").arg(n), "style.color",
                            css(on ? vtrmain::g_nCurSentenceColor : vtrmain::g_nChineseColor)}});
}

void LessonText::HilightCurCSentence(bool on) {
    if (!m_bShowChinese) return;
    m_bHilightCurCSentence = on ? -1 : 0;
    ShowCurCSentence(host_.core().state().g_nCurSentenceNo, on);
}

void LessonText::showCurrentEnglish() {
    if (!m_bShowEnglish) ShowESentenceDocContent(true);
    if (!m_bReciting) return;
    player::PlayerCore& core = host_.core();
    const int n = core.state().g_nCurSentenceNo;
    revealSentence(n);
    if (m_bEnglishChineseMix && m_bShowChinese) ShowCurCSentence(n, false);
    // The last entry's words are uncovered and it stays current.
    if (n >= 0 && n < core.policy().sentenceEnd(core) - 1) core.SetCurSentenceEx(n + 1);
}

void LessonText::revealNextWord() {
    const int n = host_.core().state().g_nCurSentenceNo;
    for (int k = reciteStart(); k < m_reciteTables.wordCount(n); ++k)
        if (m_reciteTables.shown(n, k) == 0) return revealWord(n, k);
    if (n >= 0 && n < host_.core().state().g_nLessonSentenceNum - 1) {
        if (m_bEnglishChineseMix && m_bShowChinese) ShowCurCSentence(n, false);
        host_.core().SetCurSentenceEx(n + 1);
    }
}

void LessonText::showCurrentChinese() {
    if (!m_bShowChinese) ShowCSentenceDocContent(true);
}

void LessonText::toggleAutoShowEnglish() {
    m_bAutoShowCurESentence = m_bAutoShowCurESentence ? 0 : -1;
    ShowESentenceDocContent(m_bAutoShowCurESentence != 0);
}

void LessonText::toggleAutoShowChinese() {
    m_bAutoShowCurCSentence = m_bAutoShowCurCSentence ? 0 : -1;
    ShowCSentenceDocContent(m_bAutoShowCurCSentence != 0);
}

// --- Marks and recitation ----------------------------------------------------------------

void LessonText::applyTo(WebPane* pane, std::vector<ElementChange> changes) {
    if (!pane || changes.empty()) return;
    if (batching_ == 0) {
        pane->setElements(changes);
        return;
    }
    std::vector<ElementChange>& pending = pending_[pane];
    pending.insert(pending.end(), std::make_move_iterator(changes.begin()),
                   std::make_move_iterator(changes.end()));
}

LessonText::Batch::Batch(LessonText& text) : text_(text) {
    ++text_.batching_;
}

LessonText::Batch::~Batch() {
    if (--text_.batching_ > 0) return;
    // One script per pane for the whole pass.
    auto pending = std::move(text_.pending_);
    text_.pending_.clear();
    for (auto& [pane, changes] : pending) pane->setElements(changes);
}

void LessonText::ShowSentenceKeyWords(int n, bool on) {
    WebPane* pane = panes_.englishPane();
    if (m_bReciting || !pane) return;
    std::vector<ElementChange> changes;
    const auto& looks = words(n);
    for (std::size_t k = 0; k < looks.size(); ++k)
        if (!looks[k].colour.isEmpty())
            changes.push_back({wordTarget(n, static_cast<int>(k)), "style.color",
                               css(on ? vtrmain::g_nKeywordColor : vtrmain::g_nEnglishColor)});
    applyTo(pane, std::move(changes));
}

void LessonText::ShowSentenceNewWords(int n, bool on) {
    WebPane* pane = panes_.englishPane();
    if (!pane) return;
    std::vector<ElementChange> changes;
    auto it = words_.find(n);
    if (it == words_.end()) return;
    for (std::size_t k = 0; k < it->second.size(); ++k) {
        WordLook& look = it->second[k];
        if (look.decoration.isEmpty()) continue;
        const QString target = wordTarget(n, static_cast<int>(k));
        look.decoration = on ? "underline" : "none";
        changes.push_back({target, "style.textDecoration", look.decoration});
        changes.push_back({target, "style.fontWeight", on ? "bold" : "normal"});
    }
    applyTo(pane, std::move(changes));
}

void LessonText::ShowESentenceMark(int n, bool on) {
    if (WebPane* pane = panes_.englishPane())
        applyTo(pane, {{QString("ste%1").arg(n), "style.textDecoration", on ? "underline" : "none"}});
}

void LessonText::ShowCSentenceMark(int n, bool on) {
    if (WebPane* pane = panes_.chinesePane())
        applyTo(pane, {{QString("stc%1").arg(n), "style.textDecoration", on ? "underline" : "none"}});
}

void LessonText::ShowAllKeyWords(bool on) {
    const Batch batch(*this);
    const auto [first, last] = host_.core().policy().paneSentenceRange(host_.core());
    for (int n = std::max(first, 0); n <= last; ++n)
        if (hasEnglishSentence(n)) ShowSentenceKeyWords(n, on);
}

void LessonText::ShowAllNewWords(bool on) {
    const Batch batch(*this);
    const auto [first, last] = host_.core().policy().paneSentenceRange(host_.core());
    for (int n = std::max(first, 0); n <= last; ++n)
        if (hasEnglishSentence(n)) ShowSentenceNewWords(n, on);
}

void LessonText::ShowAllMarkedSentences(bool on) {
    const Batch batch(*this);
    vtrmain::g_bShowMarked = on ? -1 : 0;
    const auto [first, last] = host_.core().policy().paneSentenceRange(host_.core());
    const bool englishCarries = m_bEnglishChineseMix && m_bShowEnglish;
    for (int n = std::max(first, 0); n <= last && n < static_cast<int>(m_anSentenceMark.size()); ++n) {
        if (m_anSentenceMark[static_cast<std::size_t>(n)] <= 0) continue;
        ShowESentenceMark(n, on);
        if (!on || !englishCarries) ShowCSentenceMark(n, on);
    }
}

int LessonText::reciteStart() const {
    return reciteStartWord(m_bEnglishChineseMix != 0, m_bShowChinese != 0);
}

void LessonText::HideESentence(int n) {
    WebPane* pane = panes_.englishPane();
    const auto& looks = words(n);
    if (!pane) return;
    m_reciteTables.setWords(n, static_cast<int>(looks.size()));
    for (int k = reciteStart(); k < static_cast<int>(looks.size()); ++k) {
        const WordLook& look = looks[static_cast<std::size_t>(k)];
        int style = 0;
        if (!look.colour.isEmpty()) style += kStyleKeyword;
        if (look.decoration == "underline") style += kStyleNewword;
        m_reciteTables.setStyle(n, k, style);
        m_reciteTables.setShown(n, k, 0);
    }
    // The sentence's class hides its words (grey on grey) from the start word on.
    applyTo(pane,
            {{QString("ste%1").arg(n), "classAdd", reciteStart() == 0 ? "cvn-recite0" : "cvn-recite1"}});
}

void LessonText::ThinkEnglish(bool onlyMarked) {
    const Batch batch(*this);
    player::PlayerCore& core = host_.core();
    if (!m_bShowEnglish) {
        core.view().message(msg("只有在英文被显示的时候，才能进行全文背诵"));
        return;
    }
    const auto [first, last] = core.policy().paneSentenceRange(core);
    m_reciteTables.reset(std::max(first, 0), last - std::max(first, 0) + 1);
    applyTo(
        panes_.englishPane(),
        {{"", "styleSheet",
          QString(
              "label.cvn-recite0 a:not(.cvn-shown), label.cvn-recite1 a:not(:first-of-type):not(.cvn-shown)"
              " { color: %1 !important; background-color: %1 !important; }")
              .arg(kHiddenColour)}});
    bool hidden = false;
    for (int n = std::max(first, 0); n <= last; ++n) {
        const bool marked =
            n < static_cast<int>(m_anSentenceMark.size()) && m_anSentenceMark[static_cast<std::size_t>(n)];
        if (onlyMarked && !marked) continue;
        if (!hasEnglishSentence(n)) continue;
        HideESentence(n);
        hidden = true;
    }
    if (!hidden) {
        m_reciteTables.clear();
        core.view().message(msg("现在没有被标记的句子，所以无法只背诵被标记的句子。"));
        return;
    }
    m_bReciting = -1;
    core.EnableThinkingButtons(false);
    if (m_bEnglishChineseMix && m_bShowChinese) ShowCurCSentence(core.state().g_nCurSentenceNo, true);
}

void LessonText::StopThinking() {
    player::PlayerCore& core = host_.core();
    if (core.state().g_nPlayerStatus == kStatusRepeating) core.btStop_Click();
    m_bReciting = 0;
    // The words were covered by the page's recitation rule and the sentences'
    // classes: without them every word has its own colour and underline again,
    // and the words uncovered by hand keep what uncovering gave them.
    if (WebPane* pane = panes_.englishPane())
        pane->runKitScript(
            "(function(){var s=document.getElementById('cvn-style');if(s)s.textContent='';"
            "document.querySelectorAll('.cvn-recite0,.cvn-recite1').forEach(function(e){"
            "e.classList.remove('cvn-recite0','cvn-recite1');});"
            "document.querySelectorAll('.cvn-shown').forEach(function(e){e.classList.remove('cvn-shown');});"
            "return true;})()");
    if (m_bEnglishChineseMix && m_bShowChinese) ShowCurCSentence(core.state().g_nCurSentenceNo, false);
    m_reciteTables.clear();
    core.EnableThinkingButtons(true);
}

void LessonText::revealWord(int n, int k) {
    if (!m_reciteTables.covers(n, k) || m_reciteTables.shown(n, k) != 0) return;
    m_reciteTables.setShown(n, k, -1);
    const bool key = m_reciteTables.style(n, k) & kStyleKeyword;
    if (WebPane* pane = panes_.englishPane())
        pane->setElements({{wordTarget(n, k), "classAdd", "cvn-shown"},
                           {wordTarget(n, k), "style.backgroundColor", ""},
                           {wordTarget(n, k), "style.color", key ? css(vtrmain::g_nKeywordColor) : ""}});
}

void LessonText::revealSentence(int n) {
    for (int k = reciteStart(); k < m_reciteTables.wordCount(n); ++k) revealWord(n, k);
}

int LessonText::ElementDisplayingStatus(FrameId frame, const QString& target) {
    WebPane* pane = panes_.pane(frame);
    if (!pane) return -1;
    const QVariantList box =
        pane->evaluateKit("cvnKit.placement(" + QString("'%1'").arg(target) + ")").toList();
    if (box.size() != 4) return -1;
    return panes::ElementDisplayingStatus(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                          box[3].toDouble());
}

void LessonText::scrollIntoView(FrameId frame, const QString& target) {
    const int status = ElementDisplayingStatus(frame, target);
    const auto top = alignToTopFor(status);
    if (WebPane* pane = panes_.pane(frame); pane && top)
        pane->setElements({{target, "scrollIntoView", *top ? "top" : "bottom"}});
}

// --- Editing the current sentence -----------------------------------------------------------

void LessonText::EditCurComment() {
    player::PlayerCore& core = host_.core();
    const QString comment =
        pellow::bcSentence_GetComment(m_hBook, core.GetSentenceNoInAll(core.state().g_nCurSentenceNo));
    QWidget* window = panes_.window();
    AddCommentForm dialog(window);
    dialog.SetModiMode(AddCommentForm::kCommentMode);
    dialog.SetCallingForm(this);
    dialog.move(window->pos());
    dialog.teComment->setPlainText(comment);
    if (comment.isEmpty()) dialog.HideDeleteButton();
    vtrmain::runModal(&dialog);
}

void LessonText::ModifyCurSentence(const std::optional<QString>& english,
                                   const std::optional<QString>& chinese,
                                   const std::optional<QString>& comment, bool modiEnglish, bool modiChinese,
                                   bool modiComment) {
    player::PlayerCore& core = host_.core();
    const int n = core.state().g_nCurSentenceNo;
    const int record = core.GetSentenceNoInAll(n);
    const QString number = QString::number(n);
    // A comment is kept without blanks, tabs and line ends at its end.
    std::optional<QString> kept = comment;
    if (kept) {
        qsizetype end = kept->size();
        while (end > 0 && QStringView(u" \t\r\n").contains((*kept)[end - 1])) --end;
        kept->truncate(end);
    }
    pellow::bcSentence_Modify(m_hBook, record, english, chinese, kept);

    WebPane* englishPane = panes_.englishPane();
    if (modiEnglish && englishPane) {
        const QString inner = pellow::bcSentence_MakeEHtml(
            m_hBook, record, n, comFunctions::SwapRedBlue(vtrmain::g_nEnglishColor),
            comFunctions::SwapRedBlue(vtrmain::g_nKeywordColor), true, true, true);
        englishPane->setElements({{"ste" + number, "innerHTML", inner}});
        if (hasEnglishSentence(n))
            words_[n] = sentenceWordsOf(platform::codepage::utf8ToAnsi(
                ("<label id=ste" + number + ">" + inner + "</label>").toStdString()))[n];
    }
    WebPane* chinesePane = panes_.chinesePane();
    if (modiChinese && chinese && chinesePane)
        chinesePane->setElements({{"stc" + number, "textContent", *chinese}});
    WebPane* commentPane = panes_.commentPane();
    if (!modiComment || !kept || !commentPane) return;
    const QString target = "stz" + number;
    const QVariant before = commentPane->evaluateKit("cvnKit.textOf('" + target + "')");
    if (!before.isValid() || before.isNull()) return;  // no such element
    const bool wasEmpty = before.toString().isEmpty();
    if (kept->isEmpty()) {
        commentPane->setElements({{target, "textContent", ""}});
        if (!wasEmpty) commentPane->setElements({{"br" + number, "remove", ""}});
        return;
    }
    const QString inner = pellow::bcSentence_MakeCommentHtml(
        m_hBook, record, n, comFunctions::SwapRedBlue(vtrmain::g_nCommentColor), true);
    commentPane->setElements({{target, "innerHTML", inner}});
    if (!wasEmpty) return;
    // A new comment gets its line break and the current sentence's colour, and is shown.
    commentPane->setElements({{target, "afterHTML", "<br id=br" + number + ">"},
                              {target, "style.color", css(vtrmain::g_nCurSentenceColor)}});
    scrollIntoView(FrameId::Comment, target);
}

// --- Notebook and search ---------------------------------------------------------------------

void LessonText::GetTamrikUserName() {
    const VocabularyProduct product =
        findVocabularyProduct(platform::paths::programFolder(),
                              GetAppSetting("tamrik2003", "user", "name", kDefaultVocabularyUser));
    g_bTamrikPresent = product.present ? -1 : 0;
    g_szTamrikUserFolder = product.userFolder;
}

void LessonText::FillNotebookList() {
    const QString key = g_bTamrikPresent ? "TamrikCurSaveNoteBook" : "QbCurSaveNoteBook";
    g_nCurSaveNotebook = GetUserSetting(key, "0").toInt();
}

int LessonText::MakeNewwordNote() {
    const auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (!saved) return 0;
    player::PlayerCore& core = host_.core();
    const int n = m_nPopWordSentenceNo;
    const int record = core.GetSentenceNoInAll(n);
    const QString source = "#|" + QFileInfo(m_szBookFile).fileName() + "|" + QString::number(record);
    const QByteArray example = pellow::bcSentence_GetSentenceAsWordSample(m_hBook, record);
    const QString index = "notebook/" + vtrmain::g_szNotebookName;
    // The notebook tells a word it could not store; such a word is not marked as a
    // new word either. A stored word adds an entry to the notebook's index.
    const qint64 entriesBefore = QFileInfo(index).size();
    bindings::lexpad::bcNote_AddWord(index, index + ".lib", *saved, source,
                                     bindings::fromAnsi(example.constData()), -1);
    if (QFileInfo(index).size() <= entriesBefore) return 0;
    if (n >= 0 && m_nPopWordIndex >= 0) {
        const auto marked = pellow::bcSentence_SetNewwordByNo(m_hBook, record, m_nPopWordIndex,
                                                              static_cast<int>(m_szPopWordText.size()), -1);
        const QString target = wordTarget(n, m_nPopWordIndex);
        const bool on = marked.value_or(false);
        for (WebPane* pane : {panes_.englishPane(), panes_.pane(FrameId::CurESentence)})
            if (pane)
                pane->setElements({{target, "style.textDecoration", on ? "underline" : "none"},
                                   {target, "style.fontWeight", on ? "bold" : "normal"}});
        auto it = words_.find(n);
        if (it != words_.end() && m_nPopWordIndex < static_cast<int>(it->second.size()))
            it->second[static_cast<std::size_t>(m_nPopWordIndex)].decoration = on ? "underline" : "none";
    }
    return 0;
}

int LessonText::SaveWordMean() {
    const auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (saved && m_nPopWordSentenceNo >= 0)
        pellow::bcSentence_SetAWordMean(m_hBook, host_.core().GetSentenceNoInAll(m_nPopWordSentenceNo),
                                        saved->word, saved->meaning);
    return 0;
}

int LessonText::ShowWordSrc(int record) {
    player::PlayerCore& core = host_.core();
    const int n = record - core.GetSentenceNoInAll(0);
    // Only a sentence of the window's range with sound may become current.
    if (!inSentenceRange(n)) return 0;
    if (!core.breaks().hasSound(n)) {
        core.view().message(msg("该单词所在的句子编号是 ") + QString::number(n) +
                            msg("但是该句子没有声音，不能成为当前句。"));
        return 0;
    }
    core.btStop_Click();
    core.btStop_Click();
    core.SetCurSentenceEx(n);
    return 0;
}

void LessonText::resetSearch() {
    englishFindFrom_ = 0;
    chineseFindFrom_ = 0;
}

int LessonText::SearchWord(const QString& mode, const QString& text, bool wholeWord) {
    const bool english = mode == "English";
    WebPane* pane = english ? panes_.englishPane() : panes_.chinesePane();
    player::PlayerCore& core = host_.core();
    if (!pane) {
        core.view().message(english ? msg("必须在原文显示的状态下才能进行原文的查找")
                                    : msg("必须在译文显示的状态下才能进行译文的查找"));
        return 0;
    }
    int& from = english ? englishFindFrom_ : chineseFindFrom_;
    const auto hit = pane->findText(text, wholeWord, from);
    if (!hit) {
        core.view().message(msg("您要查的文字文章里没有。"));
        return 0;
    }
    if (english) m_szFoundSentenceId = hit->elementId.startsWith("wrd") ? hit->parentId : hit->elementId;
    from = hit->start + 1;
    return -1;
}

}  // namespace panes
