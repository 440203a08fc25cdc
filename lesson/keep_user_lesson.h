// Keeping a lesson made on the fly as a user lesson: the learner is asked, names
// it, the book is copied to "booklib/<name>.dat" and its index written beside
// it, each checked; on a failure the learner is told and asked for a name again.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "libs/sentencebook/index/user_lesson_index.h"

namespace lesson {

// How the offer talks to the learner (message boxes and the input box).
struct KeepDialogs {
    std::function<bool(const QString& question)> askYesNo;
    // The answer of the name box; nullopt for Cancel.
    std::function<std::optional<QString>(const QString& prompt, const QString& title)> askName;
    std::function<void(const QString& text)> tell;
    // 0 when the name cannot stand as a file name (the common library's test).
    std::function<bool(const QString& name)> validName;
};

// The name the lesson was kept under; nullopt when it was not kept. A book that
// cannot be read is told at once, before any question.
std::optional<QString> keepUserLesson(const QString& book, const userlesson::UserLessonIndex& index,
                                      const KeepDialogs& dialogs);

}  // namespace lesson
