// The practice launch with a stand-in host over the built dialogs library: the
// player is stopped, its book closed and its window hidden (not for browsing)
// around the exercise, then its lesson reloaded or its book reopened.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "test_env.h"
#include "ui/windows/practicelaunch.h"

namespace {

struct StandInHost : shell::PracticeHost {
    std::vector<std::string> calls;
    void stopPlayer() override { calls.push_back("stop"); }
    void closeBook() override { calls.push_back("close book"); }
    void hideWindow() override { calls.push_back("hide"); }
    void showWindow() override { calls.push_back("show"); }
    void reloadLesson() override { calls.push_back("reload"); }
    void reopenBook() override { calls.push_back("reopen"); }
};

TEST(PracticeLaunch, TheHostStepsRoundAnExerciseThatCannotStart) {
    cvn::test::TempHome home;
    // A book that does not open: no dialog shows (none runs on a stale selection), nothing was changed.
    const shell::PracticeRange missing{QString::fromStdString(home.path("missing.dat").string()), 0, 5, "nb"};
    using K = shell::PracticeKind;
    for (K kind : {K::Dictation, K::DictationMarkedOnly, K::Recitation, K::FollowReading}) {
        StandInHost host;
        EXPECT_EQ(shell::launchPractice(host, kind, missing), -1);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"stop", "close book", "hide", "show", "reopen"}));
    }
    StandInHost browsing;
    EXPECT_EQ(shell::launchPractice(browsing, K::Browsing, missing), -1);
    EXPECT_EQ(browsing.calls, (std::vector<std::string>{"stop", "close book", "reopen"}))
        << "browsing stays visible; a browse that did not start changed nothing";
}

TEST(PracticeLaunch, LinkageWithoutMarkedWordsReopensTheBookAndSaysHowToMarkThem) {
    cvn::test::TempHome home;
    QStringList messages;
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest& r) {
        messages << r.text;
        return 1;
    });
    StandInHost host;
    const shell::PracticeRange missing{QString::fromStdString(home.path("missing.dat").string()), 0, 5, "nb"};
    EXPECT_EQ(shell::launchWordSummary(host, missing, true, false), -1);
    platform::ui::setMessageObserver({});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close book", "reopen"})) << "the window is not hidden";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].startsWith(QString::fromUtf8("文章中必须有生词或关键词，才能进行词句联动\r\n\r\nCtrl+")));
}

}  // namespace
