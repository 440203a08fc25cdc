// The lesson player's hand-off of its lesson to the cloze exercise: the options
// dialog, the exercise on the lesson shown, the window hidden and shown again.
#pragma once

#include <functional>

#include "exercises/cloze/cloze_launch.h"

class QWidget;
namespace player {
class PlayerCore;
}

namespace lesson {

class LessonPageText;

class LessonCloze final : public cloze::ClozeHost {
public:
    // onlyMarked: whether the window shows only the marked sentences.
    LessonCloze(QWidget& window, player::PlayerCore& core, std::function<LessonPageText&()> lesson,
                std::function<bool()> onlyMarked);

    // The cloze button: the options dialog, whose OK starts the exercise.
    void btCloze_click();
    void DoCloze(int showChinese, int mode, int wordSource, int difficulty) override;

    int clozeBookSlot() const override;
    int clozeLessonNo() const override;
    bool clozeOnlyMarked() const override;
    void hideForCloze() override;
    void showAfterCloze() override;

private:
    QWidget& window_;
    player::PlayerCore& core_;
    // The window's lesson text (the video player puts its own in place after the window is built).
    std::function<LessonPageText&()> lesson_;
    std::function<bool()> onlyMarked_;
};

}  // namespace lesson
