// The lesson player's usage tips ("tip_PlayLesson.txt") as the player windows
// show them after a hand-over and from their help button.
#pragma once

#include <QString>

namespace player {

// Shows the tips modal with the help topic (a page of the help file, such as
// "htmlsrc/cvnvtr_intro.htm"); with onlyWhenWanted, nothing when the learner has
// turned the tips off.
void showLessonPlayerTips(const QString& helpTopic, bool onlyWhenWanted);

}  // namespace player
