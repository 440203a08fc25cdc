// The lesson text's panes of a player window: one web pane per pane of the
// layout (mixed table or English and Chinese apart, comment, current-sentence
// panes), arranged in the window's text area, loaded with the written pages and
// reporting the learner's mouse presses, double clicks and keys.
#pragma once

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/web/webpane.h"
#include "player/panes/pane_layout.h"

class QEventLoop;
class QSplitter;

namespace panes {

// A page's ground: its background colour ("#RRGGBB") and the picture tiled over
// it (a file of the page folder, "" for none).
struct PaneGround {
    QString colour;
    QString picture;
};

// How a window's panes behave in the page itself.
struct PaneBehaviour {
    bool blockSelection = true;  // no text selection by dragging
    bool copyOnlyMenu = false;   // a right click offers Copy (else no menu)
};

class LessonPanes : public QWidget {
public:
    explicit LessonPanes(QWidget* parent = nullptr);

    void setBehaviour(const PaneBehaviour& behaviour) { behaviour_ = behaviour; }
    // The page folder ("alltmpfile" of the program folder unless set).
    void setPageFolder(const std::filesystem::path& folder) { folder_ = folder; }
    const std::filesystem::path& pageFolder() const { return folder_; }
    // The ground of the lesson's text (English, Chinese, the mixed table), from the
    // next load on: each such page has it from its start, and its pane shows it
    // until the page is painted.
    void setTextGround(const PaneGround& ground) { textGround_ = ground; }

    // Shows the layout of flags with its pages and waits (at most timeoutMs) until
    // every pane answers events. False, with every pane emptied, when a page did
    // not load in time.
    bool load(const PaneFlags& flags, int timeoutMs = 15000);
    // Empties every pane (a failed load).
    void clear();
    bool isLoaded() const { return loaded_; }
    const PaneLayout& arrangement() const { return layout_; }

    // The pane of a frame, null when the layout has none or nothing is loaded.
    platform::web::WebPane* pane(FrameId id) const;
    // The English and Chinese documents (the same pane in the mixed layout).
    platform::web::WebPane* englishPane() const;
    platform::web::WebPane* chinesePane() const;
    platform::web::WebPane* commentPane() const { return pane(FrameId::Comment); }
    // The page file the English document of the layout of flags loads from (empty
    // when the layout shows no English).
    std::filesystem::path englishPageFileOf(const PaneFlags& flags) const;

    // Makes a current-sentence pane as high as the text written into it needs (at
    // least its designed height, at most half of the panes'), so that a prompt or a
    // sentence that wraps shows whole; the lesson code calls it after each write,
    // and the panes refit theirs when their width changes. Other panes are left.
    void fitStrip(platform::web::WebPane* pane);

    // Every mouse press, double click and key of a pane.
    std::function<void(FrameId, const platform::web::PageEvent&)> onEvent;
    // Asked before a pane follows a link; true cancels it (the comment editor's link).
    std::function<bool(const QUrl&)> onBeforeNavigate;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::web::WebPane* makePane(FrameId id);
    // Measures the strip's text once the page has laid it out at the pane's width.
    void measureStrip(FrameId id, int attemptsLeft);
    // The strips' heights from what their texts need and the room of the panes.
    void applyStripHeights();
    void arrange();
    PaneGround groundOf(FrameId id) const;
    bool allReady() const;

    PaneBehaviour behaviour_;
    PaneGround textGround_;
    std::filesystem::path folder_;
    PaneLayout layout_;
    bool loaded_ = false;
    QEventLoop* waiting_ = nullptr;  // the load's wait for the panes' pages
    QSplitter* splitter_ = nullptr;
    std::map<FrameId, platform::web::WebPane*> panes_;
    QTimer refitStrips_;                 // after a change of width, once it has settled
    std::map<FrameId, int> stripNeeds_;  // the heights the strips' texts need, as last measured
};

// Copies the layouts' own files (current-sentence page, comment link page,
// "my4.jpg", the textures) from the installed resources into folder when missing.
void installPaneFiles(const std::filesystem::path& folder);

}  // namespace panes
