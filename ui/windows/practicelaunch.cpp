#include "ui/windows/practicelaunch.h"

#include "platform/ui/dialogs.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/core/globals.h"

#include <functional>

namespace shell {

namespace lx = bindings::lexpad;

int launchPractice(PracticeHost& host, PracticeKind kind, const PracticeRange& r) {
    host.stopPlayer();
    host.closeBook();
    const bool browsing = kind == PracticeKind::Browsing;
    if (!browsing) host.hideWindow();

    // Each exercise: its Init (the number of sentences taken, -1 when the book
    // did not open), the modal dialog, and whether it wrote anything back.
    std::function<std::optional<int>()> init;
    std::function<void()> show;
    std::function<std::optional<int>()> changedQuery = [] { return std::optional<int>(0); };
    switch (kind) {
        case PracticeKind::Dictation:
        case PracticeKind::DictationMarkedOnly:
            init = [&] {
                return kind == PracticeKind::Dictation
                           ? lx::bcSpell_Init(r.bookPath, r.first, r.count, r.notebook)
                           : lx::bcSpell_InitWithSelection(r.bookPath, r.first, r.count, r.notebook, 1);
            };
            show = [] { lx::bcSpell_LoadAndShowNoDegree(-1); };
            changedQuery = [] { return lx::bcSpell_IfSentenceChanged(); };
            break;
        case PracticeKind::Recitation:
            // The count given as the limit too keeps the lesson's order.
            init = [&] {
                return lx::bcShuffleRecite_InitEx(r.bookPath, r.first, r.count, r.count, r.notebook);
            };
            show = [] { lx::bcShuffleRecite_LoadAndShowNoDegree(0); };
            changedQuery = [] { return lx::bcShuffleRecite_IfSentenceChanged(); };
            break;
        case PracticeKind::FollowReading:
            init = [&] { return lx::bcSpeak_Init(r.bookPath, r.first, r.count, r.notebook); };
            show = [] { lx::bcSpeak_LoadAndShow(); };
            changedQuery = [] { return lx::bcSpeak_IfSentenceChanged(); };
            break;
        case PracticeKind::Browsing:
            init = [&] { return lx::bcBrowse_Init(r.bookPath, r.first, r.count, r.notebook); };
            show = [] { lx::bcBrowse_LoadAndShow(); };
            break;
    }

    // A selection that was not made is never shown: the dialog would run on the
    // previous one. Nothing was changed then, so the book is only reopened.
    const std::optional<int> selected = init();
    const bool started = selected.value_or(-1) != -1;
    std::optional<int> changed;
    if (started) {
        show();
        changed = changedQuery();
    }
    if (!browsing) host.showWindow();
    // Browsing has no changed flag: its lesson is always reloaded after it ran.
    if (started && (browsing || changed.value_or(0) != 0))
        host.reloadLesson();
    else
        host.reopenBook();
    return selected.value_or(-1);
}

int launchWordSummary(PracticeHost& host, const PracticeRange& r, bool keywords, bool newwords) {
    const QString index = "alltmpfile\\tmpsummary", data = "alltmpfile\\tmpsummary.lib";
    host.closeBook();
    const int kind = keywords && newwords ? 2 : (keywords ? 1 : 0);
    if (lx::bcWordSummary_Init(r.bookPath, r.first, r.count, kind, index, data).value_or(-1) == -1) {
        host.reopenBook();
        platform::ui::messageBox(
            QString::fromUtf8("文章中必须有生词或关键词，才能进行词句联动\r\n\r\n"
                              "Ctrl+鼠标左键点击能标记关键词，Ctrl+鼠标右键点击能标记生词"),
            vtrmain::g_szAppTitle);
        return -1;
    }
    host.hideWindow();
    lx::bcWordSummary_LoadAndShowEx2(index, data, vtrmain::g_szAppName, 0, "cvndictec.idx", "cvndictec.lib");
    host.reopenBook();
    host.showWindow();
    return 0;
}

}  // namespace shell
