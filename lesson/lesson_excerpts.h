// The lesson player's excerpts of the current sentence: its clip and text kept as
// a review segment under a name the learner gives, or handed with its clip to the
// sibling sentence product (the video player hands its subtitle its own way).
#pragma once

#include <QString>

#include <functional>

#include "player/dialogs/newsavesegform.h"

class QWidget;
namespace player {
class PlayerCore;
}

namespace lesson {

class LessonPageText;

class LessonExcerpts final : public player::ExcerptReceiver {
public:
    LessonExcerpts(QWidget& window, player::PlayerCore& core, std::function<LessonPageText&()> lesson,
                   std::function<void(const QString&)> tell);

    // The excerpt button (and F9): asks for the name while the medium pauses.
    void btDigest_Click();
    // A review segment "segment/<name>.seg" with the sentence's English and Chinese.
    void DigestSeg(const QString& name) override;
    // The sentence to the sentence product: with its clip, unless a window gave its own hand-off.
    void DigestToPellow() override;
    void setSentenceProductHandOff(std::function<void()> handOff) { handOff_ = std::move(handOff); }

private:
    void handSentenceWithSound();
    // Whether the current entry has sound; if not, the learner is told refusal.
    bool currentEntryHasSound(const QString& refusal);

    QWidget& window_;
    player::PlayerCore& core_;
    // The window's lesson text (the video player puts its own in place after the window is built).
    std::function<LessonPageText&()> lesson_;
    std::function<void(const QString&)> tell_;
    std::function<void()> handOff_;
};

}  // namespace lesson
