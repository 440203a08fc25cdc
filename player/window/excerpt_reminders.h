// The reminders after an excerpt that the player windows show until the learner
// declines one once (its setting then stays "0" until set back to "1").
#pragma once

#include <QString>

class QWidget;

namespace player {

// After a segment was excerpted: where to review it (the reviewer's name as the window calls it).
void remindOfReview(const QString& reviewer, QWidget* parent);
// After a sentence went to the sentence product: its sound lies in the product's "usersnd" folder.
void remindOfSoundFolder(const QString& productFolder, QWidget* parent);

}  // namespace player
