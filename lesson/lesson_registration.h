// Registers the lesson player with the main window's hand-offs.
#pragma once

namespace lesson {

// Each hand-over loads a fresh lesson player; it deletes itself when it closes.
void registerLessonPlayer();

}  // namespace lesson
