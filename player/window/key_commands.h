// The player windows' keys run: a key the window's preview sees is decided by the
// one key table and its command runs once, on the core, on the lesson text, or as
// one of the few procedures a window keeps (lent by the window as functions, the
// ones its buttons run, so a key and its button run the same procedure).
#pragma once

#include <functional>

#include "player/window/key_table.h"

class QKeyEvent;

namespace panes {
class LessonText;
}

namespace player {

class PlayerCore;

// The procedures a window runs itself for its keys (the ones its buttons
// btMarkSentence, btSpeak, btSpell and btDigest run; the video's cover). A window
// without one leaves it empty, and the key does nothing there.
struct WindowKeyProcedures {
    std::function<void()> markSentence, speak, spell, digest, toggleCover;
};

// What a window lends its keys.
struct KeyWindowParts {
    KeyWindow kind;
    WindowKeyProcedures procedures;
    PlayerCore& core;
    panes::LessonText& text;
    int skipStep = 1000;  // the lesson windows' L and K
    bool dictating = false;
};

void runKeyCommand(KeyCommand command, const KeyWindowParts& parts);

// A key from the keyboard, decided and run; true when the focused control must not get it.
bool handleWindowKey(const QKeyEvent& key, const KeyWindowParts& parts);

}  // namespace player
