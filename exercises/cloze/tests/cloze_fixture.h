// A lesson book in a private program folder and a stand-in lesson player (the
// cloze host) that starts the cloze window on it; message boxes and the pages
// handed to the browser are caught by the test.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exercises/cloze/cloze_launch.h"
#include "exercises/cloze/cloze_options.h"
#include "exercises/cloze/clozeform.h"
#include "test_env.h"

namespace cloze::test {

// A lesson of three sentences with their Chinese.
std::string lessonLyrics();

class ClozeTest : public ::testing::Test, public ClozeHost {
protected:
    void SetUp() override;
    void TearDown() override;

    // ClozeHost
    int clozeBookSlot() const override { return slot; }
    int clozeLessonNo() const override { return 0; }
    bool clozeOnlyMarked() const override { return false; }
    void hideForCloze() override { calls.push_back("hide"); }
    void showAfterCloze() override { calls.push_back("show"); }
    void DoCloze(int showChinese, int mode, int wordSource, int difficulty) override;

    // Imports lyrics as "<name>.dat" and opens it as the host's book.
    void openBook(const std::string& lyrics, const std::string& name = "lesson");
    // Starts the exercise as the options dialog would; the window, loaded.
    ClozeForm* start(int mode, int wordSource = kKeyWordsOnly, int showChinese = 0, int difficulty = 4);
    std::filesystem::path folder() const { return home.path("alltmpfile"); }
    QVariant page(const QString& script);
    bool waitFor(const std::function<bool()>& done, int ms = 10000);
    void pump(int ms);
    // The blank with the focus ("" for none).
    QString focused();
    QString value(int n);
    void focusBlank(int n);
    void key(Qt::Key key, const QString& text = {});
    QStringList listed() const;

    cvn::test::TempHome home;
    int slot = -1;
    QPointer<ClozeForm> form;
    std::vector<std::string> calls;
    std::vector<int> doCloze;  // the arguments of the last DoCloze
    QStringList messages;
    int answer = 0;      // the answer to the next boxes; 0 takes the first button
    QStringList opened;  // pages handed to the browser
};

}  // namespace cloze::test
