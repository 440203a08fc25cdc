// Starting the cloze exercise on the lesson a player window shows: the window
// (the lesson player) gives a ClozeHost; its cloze procedure calls startCloze,
// which writes the pages, hides the window and opens the cloze window, which
// shows the host again when it closes.
#pragma once

#include <filesystem>

class ClozeForm;

namespace cloze {

class ClozeHost {
public:
    virtual ~ClozeHost() = default;
    // The book the window holds open (it stays open), the lesson shown and
    // whether only marked sentences are shown.
    virtual int clozeBookSlot() const = 0;
    virtual int clozeLessonNo() const = 0;
    virtual bool clozeOnlyMarked() const = 0;
    virtual void hideForCloze() = 0;
    // Shown again with its current sentence highlighted as it was.
    virtual void showAfterCloze() = 0;
    // The cloze procedure the options dialog hands the learner's choices to:
    // show Chinese (-1 / 0), mode (0 spell, 1 choose), word source 1 .. 4, difficulty 6, 4 or 3.
    virtual void DoCloze(int showChinese, int mode, int wordSource, int difficulty) = 0;
};

struct ClozeRequest {
    int showChinese = 0;
    int mode = 1;
    int wordSource = 3;
    int difficulty = 4;
};

// The body of a window's DoCloze. The cloze window shown (it deletes itself when
// it closes), or null when its page did not load: a message said so and the host
// is shown again.
ClozeForm* startCloze(ClozeHost& host, const ClozeRequest& request,
                      const std::filesystem::path& pageFolder = {});

// Opens the options dialog (modal); its OK calls host.DoCloze.
void showClozeSettings(ClozeHost& host);

}  // namespace cloze
