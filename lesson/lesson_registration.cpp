#include "lesson/lesson_registration.h"

#include <QPointer>

#include "lesson/playlessonexform.h"
#include "player/window/handoff.h"

namespace lesson {

void registerLessonPlayer() {
    player::handOffs().lessonPlayer = []() -> player::LessonPlayerWindow* {
        static QPointer<PlayLessonExForm> current;
        // A window still open (its closing asks a question) is not handed another lesson.
        if (current && !current->isUnloaded()) return current.data();
        auto* window = new PlayLessonExForm;
        window->setAttribute(Qt::WA_DeleteOnClose);
        current = window;
        return window;
    };
}

}  // namespace lesson
