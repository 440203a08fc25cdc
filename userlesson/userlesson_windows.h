// Registers the user-lesson windows with the main window's hand-offs, so that its
// menu entries open the lesson list, the imports, the line editor and the editor.
#pragma once

namespace userlesson {

void registerUserLessonWindows();

}  // namespace userlesson
