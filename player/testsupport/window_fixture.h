// A main window in a private program folder, with message boxes answered by
// the test, the menu holder loaded and spoken media made on demand.
#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "media_fixtures.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/web/webpane.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "test_env.h"

namespace player::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Spoken sentences as name (".mp3" or ".wav") in the program folder; the spans of the sentences.
    QString spoken(const QString& name,
                   const std::vector<std::string>& sentences = {"Good morning.", "How are you?"});
    QString path(const QString& name) const {
        return QString::fromStdString(home.path(name.toStdString()).string());
    }
    // A sentence file "vtr/<base>.vtr" with these starts and no bookmarks, as the
    // window keeps the breaks of the sound <base>.
    void writeSentenceFile(const QString& base, const std::vector<std::int32_t>& starts);
    // A click on the image button of tag at its place in the started window.
    void click(const QString& tag);
    // Opens a sound as the open dialog does.
    void openSound(const QString& file);
    void pump(int ms);
    // The window made anew as installed (the suite's own skin pictures; the menus
    // loaded anew where asked, as the program starts) and started as the learner sees it.
    ::testing::AssertionResult startAsInstalled(bool withMenus);

    cvn::test::TempHome home;
    QStringList messages;
    int answer = 0;  // the answer to the next boxes; 0 takes the first button
    std::unique_ptr<PlayFileExForm> window;
    std::vector<std::pair<int, int>> spans;
};

}  // namespace player::test
