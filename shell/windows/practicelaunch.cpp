/*
 * Runs one practice over a range of a book's sentences and then brings the player back. The host
 * stops the player and closes the book before the practice gets the book's path, and opens or
 * reloads it afterwards. Each kind is initialised and then shown, and all but browsing are asked
 * whether a sentence changed.
 */
#include "windows/practicelaunch.h"

#include "bindings/lexpad2013.h"

namespace shell {

namespace lx = bindings::lexpad;

int launchPractice(PracticeHost& host, PracticeKind kind, const PracticeRange& r) {
    host.stopPlayer();
    host.closeBook();
    const bool browsing = kind == PracticeKind::Browsing;
    // The window stays visible for browsing; the same test guards the matching showWindow below.
    if (!browsing) host.hideWindow();

    std::optional<int> selected;
    // Left empty, this counts as unchanged through value_or(0), so the book is merely reopened.
    std::optional<int> changed;
    switch (kind) {
        case PracticeKind::Dictation:
        case PracticeKind::DictationMarkedOnly:
            // The two dictation kinds differ only in how they are initialised.
            selected = kind == PracticeKind::Dictation
                           ? lx::bcSpell_Init(r.bookPath, r.first, r.count, r.notebook)
                           : lx::bcSpell_InitWithSelection(r.bookPath, r.first, r.count, r.notebook, 1);
            lx::bcSpell_LoadAndShowNoDegree(-1);
            changed = lx::bcSpell_IfSentenceChanged();
            break;
        case PracticeKind::Recitation:
            // The count given as the limit too keeps the lesson's order.
            selected = lx::bcShuffleRecite_InitEx(r.bookPath, r.first, r.count, r.count, r.notebook);
            lx::bcShuffleRecite_LoadAndShowNoDegree(0);
            changed = lx::bcShuffleRecite_IfSentenceChanged();
            break;
        case PracticeKind::FollowReading:
            selected = lx::bcSpeak_Init(r.bookPath, r.first, r.count, r.notebook);
            lx::bcSpeak_LoadAndShow();
            changed = lx::bcSpeak_IfSentenceChanged();
            break;
        case PracticeKind::Browsing:
            selected = lx::bcBrowse_Init(r.bookPath, r.first, r.count, r.notebook);
            lx::bcBrowse_LoadAndShow();
            break;
    }

    if (!browsing) host.showWindow();
    // Browsing has no changed flag: its lesson is always reloaded.
    if (browsing || changed.value_or(0) != 0)
        host.reloadLesson();
    else
        host.reopenBook();
    // Gives -1 when the initialising call returned no result.
    return selected.value_or(-1);
}

}  // namespace shell
