// The main window's excerpts: the current sentence (or the repeated span) kept as
// a review segment under a name the learner gives, or the text selected in the
// script pane handed with its sound to the sentence product.
#pragma once

#include <QString>

#include <functional>

#include "player/dialogs/newsavesegform.h"

class QWidget;
namespace panes {
class LessonPanes;
}

namespace player {

class PlayerCore;

class MainWindowExcerpts final : public ExcerptReceiver {
public:
    MainWindowExcerpts(QWidget& window, PlayerCore& core, panes::LessonPanes& script,
                       std::function<void(const QString&)> tell);

    // The excerpt button (and F9): asks for the name while the medium pauses.
    void btDigest_Click();
    // A review segment "segment/<name>.seg" with the text selected in the script.
    void DigestSeg(const QString& name) override;
    // The selected text and its sound to the sentence product.
    void DigestToPellow() override;

private:
    QWidget& window_;
    PlayerCore& core_;
    panes::LessonPanes& script_;
    std::function<void(const QString&)> tell_;
};

}  // namespace player
