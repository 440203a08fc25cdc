#include "player/panes/lesson_panes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <system_error>

#include "platform/paths.h"

namespace panes {

using platform::web::PageEvent;
using platform::web::WebPane;

namespace {

bool isStrip(FrameId id) {
    return id == FrameId::CurESentence || id == FrameId::CurCSentence || id == FrameId::CommentLink;
}

}  // namespace

LessonPanes::LessonPanes(QWidget* parent) : QWidget(parent) {
    folder_ = platform::paths::programPath("alltmpfile");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

WebPane* LessonPanes::makePane(FrameId id) {
    auto* pane = new WebPane(this);
    pane->setObjectName(frameName(id));
    pane->setBlockSelection(behaviour_.blockSelection);
    pane->setBlockContextMenu(true);
    pane->setCopyOnlyMenu(behaviour_.copyOnlyMenu);
    for (const char* type : {"mousedown", "dblclick", "keydown"})
        pane->bindEvent(type, QString(), [this, pane, id] {
            if (onEvent) onEvent(id, pane->currentEvent());
        });
    pane->onBeforeNavigate([this](const QUrl& url) { return onBeforeNavigate && onBeforeNavigate(url); });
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
        if (isStrip(frame.id)) pane->setFixedHeight(frame.id == FrameId::CommentLink ? 24 : 72);
    }
    for (int i = 0; i < splitter_->count(); ++i) {
        auto* pane = dynamic_cast<WebPane*>(splitter_->widget(i));
        const bool strip = pane && pane->objectName() != "Comment" && pane->objectName() != "EnglishChinese";
        splitter_->setStretchFactor(i, strip ? 0 : (pane && pane->objectName() == "Comment" ? 1 : 3));
    }
}

bool LessonPanes::load(const PaneFlags& flags, int timeoutMs) {
    loaded_ = false;
    const PaneLayout wanted = paneLayout(flags);
    if (wanted.name != layout_.name || panes_.empty()) {
        for (auto& [id, pane] : panes_) pane->deleteLater();
        panes_.clear();
        layout_ = wanted;
        for (const PaneFrame& frame : layout_.frames) panes_[frame.id] = makePane(frame.id);
        arrange();
    }
    bool ok = true;
    for (const PaneFrame& frame : layout_.frames)
        ok = panes_.at(frame.id)->loadFile(folder_ / frame.page.toStdString()) && ok;
    // Wait, bounded, until every pane's page is there and answers events.
    QElapsedTimer clock;
    clock.start();
    auto allReady = [this] {
        for (auto& [id, pane] : panes_)
            if (!pane->isBridgeReady()) return false;
        return true;
    };
    while (ok && !allReady() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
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
