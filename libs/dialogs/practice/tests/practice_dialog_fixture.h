// What the practice dialog tests share: a book of two spoken sentences in a
// temporary home, message boxes answered No and recorded, a dialog driven once
// it shows in its modal loop, and screenshots of its states when
// CVN_SCREENSHOT_DIR is set.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "library_state.h"
#include "media_fixtures.h"
#include "platform/ui/dialogs.h"
#include "practice_exports.h"
#include "practice_fixtures.h"
#include "practice_random.h"
#include "practice_session.h"
#include "qt_app.h"
#include "settings_store.h"
#include "test_env.h"

namespace practice_test {

using namespace lexpad;

inline void screenshot(QWidget* window, const char* name) {
    const char* folder = std::getenv("CVN_SCREENSHOT_DIR");
    if (!folder) return;
    cvn::test::pump(150);
    window->grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Runs the action inside the next modal run, once a window of that class shows.
template <typename Form>
void whenShown(std::function<void(Form*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<Form*>(w);
            if (!form || !form->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            action(form);
            return;
        }
    });
    timer->start();
}

class PracticeDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        LibraryState& s = libraryState();
        s.applicationName = "zudovadavirazer";
        s.soundCentre = 0;
        s.dataFolder = "";
        s.sentenceChanged = false;
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
            boxes.push_back(r.text.toStdString());
            return platform::ui::kAnswerNo;
        });
        spoken = cvn::test::speakSentences({"They stopped here.", "I like green apples."}, 400, 200);
        cvn::test::writeWav(home.path("lesson.wav"), spoken.pcm);
        practice_test::writeBook(
            book, {withSound(sentence("They \x03stopped\x04 here.", "他们在这里停下。"), "lesson.wav",
                             spoken.spansMs[0].first, spoken.spansMs[0].second),
                   withSound(sentence("I like \x01green\x02 apples.", "我喜欢青苹果。"), "lesson.wav",
                             spoken.spansMs[1].first, spoken.spansMs[1].second)});
        practiceRandom().seed(1);
        // The usage tips that dictation opens by itself would hold up every test but their own.
        WriteMakerSetting("zudovadavirazer", "NoShowTip-SpellForm-Large", "1");
    }
    void TearDown() override {
        platform::ui::setMessageObserver({});
        freeSelection();
    }
    int init(int (*initExport)(const char*, int, int, const char*)) {
        return initExport(book.string().c_str(), 0, 2, "lesson");
    }

    cvn::test::TempHome home;
    std::filesystem::path book = home.path("lesson.dat");
    cvn::test::SpokenText spoken;
    std::vector<std::string> boxes;
};

}  // namespace practice_test
