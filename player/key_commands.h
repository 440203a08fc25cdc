// The player windows' keys run: a key the window's preview sees is decided by the
// one key table and its command runs once, on the core, on the lesson text, or as
// one of the few procedures a window keeps (called by name).
#pragma once

#include "player/key_table.h"

class QKeyEvent;
class QObject;

namespace panes {
class LessonText;
}

namespace player {

class PlayerCore;

// What a window lends its keys.
struct KeyWindowParts {
    KeyWindow kind;
    // Its procedures by name: btSpeak_Click, btSpell_Click, btDigest_Click,
    // btMarkSentence_Click and toggleCover (the windows that have the key).
    QObject& window;
    PlayerCore& core;
    panes::LessonText& text;
    int skipStep = 1000;  // the lesson windows' L and K
    bool dictating = false;
};

void runKeyCommand(KeyCommand command, const KeyWindowParts& parts);

// A key from the keyboard, decided and run; true when the focused control must not get it.
bool handleWindowKey(const QKeyEvent& key, const KeyWindowParts& parts);

}  // namespace player
