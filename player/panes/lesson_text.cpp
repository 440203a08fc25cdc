// The lesson text's construction, its layout flags, its batched page changes and
// where an element lies in its pane.
#include "player/panes/lesson_text.h"

#include <QTimer>

#include <utility>

#include "player/core/player_core.h"
#include "player/panes/display_status.h"

namespace panes {

using platform::web::ElementChange;
using platform::web::PageEvent;
using platform::web::WebPane;

// The pane hooks capture this object, so the destructor has to take them back. The navigate hook
// claims only addresses containing kEditCommentAddress, by returning true, and leaves the rest to
// the pane. The deferred call has context_ as its receiver, so one still waiting is dropped when
// the text is destroyed.
LessonText::LessonText(LessonHost& host, LessonPanes& panes) : host_(host), panes_(panes) {
    panes_.onEvent = [this](FrameId frame, const PageEvent& event) { dispatch(frame, event); };
    panes_.onBeforeNavigate = [this](const QUrl& url) {
        if (!url.toString().contains(kEditCommentAddress)) return false;
        // Opened once the page's navigation has been answered, not inside it.
        QTimer::singleShot(0, &context_, [this] { EditCurComment(); });
        return true;
    };
}

// The hooks go first: panes_ is only a reference and can outlive this object, and an event
// arriving later would call into a destroyed text.
LessonText::~LessonText() {
    panes_.onEvent = nullptr;
    panes_.onBeforeNavigate = nullptr;
    ClosePellowBookLesson();
}

// A word is addressed through its sentence: n 3 and k 5 give "ste3>wrd5".
QString LessonText::wordTarget(int n, int k) {
    return QString("ste%1>wrd%2").arg(n).arg(k);
}

namespace {

// Indexed by LayoutFlag's numeric value, so the order here must follow the enum: Mixed is 3 and
// picks m_bEnglishChineseMix.
int LessonState::*const kLayoutFlags[] = {&LessonState::m_bShowEnglish, &LessonState::m_bShowChinese,
                                          &LessonState::m_bShowComment, &LessonState::m_bEnglishChineseMix};

}  // namespace

int LessonText::layoutFlag(LayoutFlag flag) const {
    return state_.*kLayoutFlags[static_cast<int>(flag)];
}

void LessonText::setLayoutFlag(LayoutFlag flag, int shown) {
    state_.*kLayoutFlags[static_cast<int>(flag)] = shown;
}

// Both ends count as inside, unlike the policy's sentenceEnd, which lies one past the last entry.
bool LessonText::inSentenceRange(int n) const {
    auto& core = const_cast<LessonHost&>(host_).core();
    const auto [first, last] = core.policy().paneSentenceRange(core);
    return n >= first && n <= last;
}

void LessonText::applyTo(WebPane* pane, std::vector<ElementChange> changes) {
    if (!pane || changes.empty()) return;
    if (batching_ == 0) {
        pane->setElements(changes);
        return;
    }
    // Appending keeps the order of the calls, so of two changes to one element the later is still
    // applied last.
    std::vector<ElementChange>& pending = pending_[pane];
    pending.insert(pending.end(), std::make_move_iterator(changes.begin()),
                   std::make_move_iterator(changes.end()));
}

LessonText::Batch::Batch(LessonText& text) : text_(text) {
    ++text_.batching_;
}

LessonText::Batch::~Batch() {
    // Batches nest through the counter; only the outermost one to end sends the changes.
    if (--text_.batching_ > 0) return;
    // One script per pane for the whole pass.
    auto pending = std::move(text_.pending_);
    text_.pending_.clear();
    for (auto& [pane, changes] : pending) pane->setElements(changes);
}

int LessonText::ElementDisplayingStatus(FrameId frame, const QString& target) {
    WebPane* pane = panes_.pane(frame);
    if (!pane) return -1;
    const QVariantList box =
        pane->evaluateKit("cvnKit.placement(" + QString("'%1'").arg(target) + ")").toList();
    // Anything but four numbers means the element was not found.
    if (box.size() != 4) return -1;
    return panes::ElementDisplayingStatus(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                          box[3].toDouble());
}

void LessonText::scrollIntoView(FrameId frame, const QString& target) {
    const int status = ElementDisplayingStatus(frame, target);
    // An empty result means no scrolling is wanted. The change bypasses applyTo, so it takes
    // effect even while a batch is open.
    const auto top = alignToTopFor(status);
    if (WebPane* pane = panes_.pane(frame); pane && top)
        pane->setElements({{target, "scrollIntoView", *top ? "top" : "bottom"}});
}

}  // namespace panes
