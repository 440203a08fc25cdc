#include "player/panes/lesson_panes.h"

#include <QEventLoop>
#include <QPointer>
#include <QResizeEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/web/page_window.h"

namespace panes {

using platform::web::PageEvent;
using platform::web::WebPane;

namespace {

// The mixed table's rows are laid out as blocks, each only when it comes near
// the visible band: a table of thousands of rows is laid out whole (and again
// on each restyle) otherwise. The look stays that of the table: 2-pixel
// spacing, 1-pixel cell padding, no paragraph margins inside a cell (the pages
// are shown in quirks mode) and one width for the number column, that of the
// longest number of the page.
QString lazyRowsStyle(const std::filesystem::path& page) {
    std::size_t digits = 1;
    if (const auto text = platform::files::readAll(page)) {
        constexpr std::string_view kNumberCell = "<td id=\"No";
        if (const std::size_t last = text->rfind(kNumberCell); last != std::string::npos) {
            std::size_t end = last + kNumberCell.size();
            while (end < text->size() && std::isdigit(static_cast<unsigned char>((*text)[end]))) ++end;
            digits = std::max<std::size_t>(1, end - last - kNumberCell.size());
        }
    }
    return QString(
               "table[id^=table], table[id^=table] > tbody { display: block; }"
               "table[id^=table] tr { display: flex; gap: 2px; margin: 2px 0;"
               " content-visibility: auto; contain-intrinsic-size: auto 3em; }"
               "table[id^=table] td { flex: 1 1 0; min-width: 0; padding: 1px; }"
               "table[id^=table] td > p { margin: 0; }"
               "table[id^=table] td[width='25'] { flex: 0 0 max(25px, %1ch); }")
        .arg(digits + 1);
}

bool isStrip(FrameId id) {
    return id == FrameId::CurESentence || id == FrameId::CurCSentence || id == FrameId::CommentLink;
}

bool isCurrentSentenceStrip(FrameId id) {
    return id == FrameId::CurESentence || id == FrameId::CurCSentence;
}

// The designed heights of the strips.
constexpr int kCurrentSentenceStripHeight = 72;
constexpr int kCommentLinkHeight = 24;

// The bottom of a page's text with the body's margin under it, and the width the
// page has laid it out at.
constexpr char kMeasureText[] =
    "(() => { const r = document.createRange(); r.selectNodeContents(document.body);"
    " const margin = parseFloat(getComputedStyle(document.body).marginBottom) || 0;"
    " return [Math.ceil(r.getBoundingClientRect().bottom + window.scrollY + margin), window.innerWidth]; "
    "})()";

// The pages' rule for a ground the pane gives them; "" for a page with its own.
QString groundStyle(const PaneGround& ground) {
    if (ground.colour.isEmpty()) return {};
    QString style = "body { background-color: " + ground.colour + ";";
    if (!ground.picture.isEmpty()) style += " background-image: url(" + ground.picture + ");";
    return style + " }";
}

}  // namespace

LessonPanes::LessonPanes(QWidget* parent) : QWidget(parent) {
    folder_ = platform::paths::programPath("alltmpfile");
    // Their web views come with the first lesson, once the window is on the screen.
    platform::web::composeForPages(*this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    refitStrips_.setSingleShot(true);
    refitStrips_.setInterval(60);
    connect(&refitStrips_, &QTimer::timeout, this, [this] {
        for (const FrameId id : {FrameId::CurESentence, FrameId::CurCSentence}) measureStrip(id, 10);
    });
}

void LessonPanes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width wraps the texts anew; a new height gives their panes more or less room.
    if (event->oldSize().width() != event->size().width())
        refitStrips_.start();
    else if (splitter_)
        applyStripHeights();
}

void LessonPanes::fitStrip(WebPane* pane) {
    for (const auto& [id, shown] : panes_)
        if (shown == pane) measureStrip(id, 10);
}

void LessonPanes::measureStrip(FrameId id, int attemptsLeft) {
    const auto it = panes_.find(id);
    if (!isCurrentSentenceStrip(id) || it == panes_.end()) return;
    QPointer<WebPane> pane = it->second;
    pane->runKitScript(kMeasureText, [this, pane, id, attemptsLeft](const QVariant& result) {
        if (!pane) return;
        const QVariantList measured = result.toList();
        if (measured.size() != 2) return;
        // A page not yet laid out at the pane's new width is measured again a little later.
        if (measured[1].toInt() != pane->width() && attemptsLeft > 0) {
            QTimer::singleShot(50, pane, [this, id, attemptsLeft] { measureStrip(id, attemptsLeft - 1); });
            return;
        }
        stripNeeds_[id] = measured[0].toInt();
        applyStripHeights();
    });
}

void LessonPanes::applyStripHeights() {
    // The strips keep their designed height where the text needs no more and the
    // panes have the room; short of room they take only what their texts need, and
    // then shares of what is left, so that no text pane closes.
    constexpr int kTextPaneLeast = 48, kStripLeast = 24;
    int room = height() - splitter_->handleWidth() * std::max(0, splitter_->count() - 1);
    std::map<FrameId, int> needs, heights;
    for (const PaneFrame& frame : layout_.frames) {
        if (isCurrentSentenceStrip(frame.id)) {
            const auto need = stripNeeds_.find(frame.id);
            needs[frame.id] = need == stripNeeds_.end() ? kCurrentSentenceStripHeight : need->second;
        } else {
            room -= frame.id == FrameId::CommentLink ? kCommentLinkHeight : kTextPaneLeast;
        }
    }
    auto total = [&] {
        int sum = 0;
        for (const auto& [id, h] : heights) sum += h;
        return sum;
    };
    for (const auto& [id, need] : needs) heights[id] = std::max(need, kCurrentSentenceStripHeight);
    if (total() > room) heights = needs;
    if (const int sum = total(); sum > room && sum > 0)
        for (auto& [id, h] : heights) h = std::max(kStripLeast, h * std::max(0, room) / sum);
    for (const auto& [id, h] : heights)
        if (const auto strip = panes_.find(id); strip != panes_.end() && strip->second->height() != h)
            strip->second->setFixedHeight(h);
}

WebPane* LessonPanes::makePane(FrameId id) {
    auto* pane = new WebPane(this);
    pane->setObjectName(frameName(id));
    pane->setBlockSelection(behaviour_.blockSelection);
    pane->setBlockContextMenu(true);
    pane->setCopyOnlyMenu(behaviour_.copyOnlyMenu);
    // Keys are the window's (its key preview sees them before the page).
    for (const char* type : {"mousedown", "dblclick"})
        pane->bindEvent(type, QString(), [this, pane, id] {
            if (onEvent) onEvent(id, pane->currentEvent());
        });
    pane->onBeforeNavigate([this](const QUrl& url) { return onBeforeNavigate && onBeforeNavigate(url); });
    pane->onBridgeReady([this] {
        if (waiting_ && allReady()) waiting_->quit();
    });
    return pane;
}

void LessonPanes::arrange() {
    // One column: current-sentence strips, the text (English beside Chinese when
    // apart), the comment link strip and the comment pane.
    delete splitter_;
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(3);
    QWidget::layout()->addWidget(splitter_);
    QSplitter* text = nullptr;
    for (const PaneFrame& frame : layout_.frames) {
        WebPane* pane = panes_.at(frame.id);
        if (frame.id == FrameId::English || frame.id == FrameId::Chinese) {
            if (!text) {
                text = new QSplitter(Qt::Horizontal, splitter_);
                splitter_->addWidget(text);
            }
            text->addWidget(pane);
            continue;
        }
        splitter_->addWidget(pane);
        if (isStrip(frame.id))
            pane->setFixedHeight(frame.id == FrameId::CommentLink ? kCommentLinkHeight
                                                                  : kCurrentSentenceStripHeight);
    }
    // The strips keep their heights; the text takes three parts of the rest, the
    // comment one, whatever the panes' engines suggest (an engine made ahead of
    // need comes with the size of a window of its own).
    QList<int> sizes;
    for (int i = 0; i < splitter_->count(); ++i) {
        auto* pane = dynamic_cast<WebPane*>(splitter_->widget(i));
        const bool strip = pane && pane->objectName() != "Comment" && pane->objectName() != "EnglishChinese";
        const int parts = strip ? 0 : (pane && pane->objectName() == "Comment" ? 1 : 3);
        splitter_->setStretchFactor(i, parts);
        sizes << (strip ? pane->maximumHeight() : parts * 10000);
    }
    splitter_->setSizes(sizes);
}

PaneGround LessonPanes::groundOf(FrameId id) const {
    switch (id) {
        case FrameId::EnglishChinese:
        case FrameId::English:
        case FrameId::Chinese:
            return textGround_;
        case FrameId::Comment:
            return {"#E4E4E4", "my4.jpg"};
        case FrameId::CommentLink:  // its page has this ground of its own
            return {"#E4E4E4", ""};
        case FrameId::CurESentence:
        case FrameId::CurCSentence:
            return {"#FFFFFF", ""};
    }
    return {};
}

bool LessonPanes::allReady() const {
    for (const auto& [id, pane] : panes_)
        if (!pane->isBridgeReady()) return false;
    return true;
}

bool LessonPanes::load(const PaneFlags& flags, int timeoutMs) {
    loaded_ = false;
    const PaneLayout wanted = paneLayout(flags);
    if (wanted.name != layout_.name || panes_.empty()) {
        for (auto& [id, pane] : panes_) pane->deleteLater();
        panes_.clear();
        stripNeeds_.clear();
        layout_ = wanted;
        for (const PaneFrame& frame : layout_.frames) panes_[frame.id] = makePane(frame.id);
        arrange();
    }
    bool ok = true;
    for (const PaneFrame& frame : layout_.frames) {
        const auto page = folder_ / frame.page.toStdString();
        // Sentences answer clicks: they show the hand as the mouse passes over them.
        QString style = QStringLiteral("label[id^='st'], font[id^='stc'] { cursor: pointer; }");
        if (frame.id == FrameId::EnglishChinese) style += lazyRowsStyle(page);
        const PaneGround ground = groundOf(frame.id);
        if (!isStrip(frame.id)) style += groundStyle(ground);
        WebPane* pane = panes_.at(frame.id);
        pane->setGround(QColor(ground.colour), ground.picture.isEmpty()
                                                   ? std::filesystem::path()
                                                   : folder_ / ground.picture.toStdString());
        pane->setPageStyle(style);
        ok = pane->loadFile(page) && ok;
    }
    // Wait, bounded, until every pane's page is there and answers events; the
    // last pane to be ready ends the wait.
    if (ok && !allReady()) {
        QEventLoop wait;
        waiting_ = &wait;
        QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        waiting_ = nullptr;
    }
    if (!ok || !allReady()) {
        clear();
        return false;
    }
    loaded_ = true;
    return true;
}

void LessonPanes::clear() {
    loaded_ = false;
    for (auto& [id, pane] : panes_) pane->clear();
}

WebPane* LessonPanes::pane(FrameId id) const {
    if (!loaded_) return nullptr;
    auto it = panes_.find(id);
    return it == panes_.end() ? nullptr : it->second;
}

WebPane* LessonPanes::englishPane() const {
    if (!layout_.flags.english) return nullptr;
    return layout_.flags.mixed ? pane(FrameId::EnglishChinese) : pane(FrameId::English);
}

std::filesystem::path LessonPanes::englishPageFileOf(const PaneFlags& flags) const {
    if (!flags.english) return {};
    const FrameId id = flags.mixed ? FrameId::EnglishChinese : FrameId::English;
    for (const PaneFrame& frame : paneLayout(flags).frames)
        if (frame.id == id) return folder_ / frame.page.toStdString();
    return {};
}

WebPane* LessonPanes::chinesePane() const {
    if (!layout_.flags.chinese) return nullptr;
    return layout_.flags.mixed ? pane(FrameId::EnglishChinese) : pane(FrameId::Chinese);
}

void installPaneFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<std::string> names = {kCurrentPanePage, kCommentLinkPage, "my4.jpg"};
    for (int n = 1; n <= kTextureCount; ++n) names.push_back(std::to_string(n) + ".jpg");
    for (const std::string& name : names) {
        const auto target = folder / name;
        if (std::filesystem::exists(target, error)) continue;
        const auto source = platform::paths::resourcePath("panes/" + name);
        if (!source.empty() && std::filesystem::exists(source, error))
            std::filesystem::copy_file(source, target, error);
    }
}

}  // namespace panes
