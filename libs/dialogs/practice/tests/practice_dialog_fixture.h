// What the practice dialog tests share: a book of two spoken sentences in a
// temporary home, message boxes answered No and recorded, a dialog driven once
// it shows in its modal loop (and closed after it), and screenshots of its states when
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

#include "learner_input.h"
#include "library_state.h"
#include "media_fixtures.h"
#include "modal_answer.h"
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

// Runs the action inside the next modal run, once a window of that class shows;
// the window is closed after it, also when an assertion in it failed.
template <typename Form>
void whenShown(std::function<void(Form*)> action) {
    cvn::test::whenModalShows<Form>([action](Form& form) { action(&form); }, 20000);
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
        speakBook({{"They \x03stopped\x04 here.", "他们在这里停下。"},
                   {"I like \x01green\x02 apples.", "我喜欢青苹果。"}});
        practiceRandom().seed(1);
        // The usage tips that dictation opens by itself would hold up every test but their own.
        WriteMakerSetting("zudovadavirazer", "NoShowTip-SpellForm-Large", "1");
    }
    void TearDown() override {
        platform::ui::setMessageObserver({});
        freeSelection();
    }
    // Writes the book anew: each sentence (English with its marks, Chinese) spoken
    // in "lesson.wav", the span of its speech its sound.
    void speakBook(const std::vector<std::pair<std::string, std::string>>& sentences) {
        std::vector<std::string> texts;
        for (const auto& s : sentences) {
            std::string plain;
            for (char c : s.first)
                if (static_cast<unsigned char>(c) > 4) plain += c;
            texts.push_back(plain);
        }
        spoken = cvn::test::speakSentences(texts, 400, 200);
        cvn::test::writeWav(home.path("lesson.wav"), spoken.pcm);
        std::vector<RecordSpec> records;
        for (std::size_t i = 0; i < sentences.size(); ++i)
            records.push_back(withSound(sentence(sentences[i].first, sentences[i].second), "lesson.wav",
                                        spoken.spansMs[i].first, spoken.spansMs[i].second));
        practice_test::writeBook(book, records);
    }
    // Starts the dialog's window and waits for its first sentence.
    template <typename Form>
    ::testing::AssertionResult started(Form* form) {
        if (auto r = cvn::test::startWindow(*form); !r) return r;
        if (!cvn::test::waitFor([&] { return form->sentenceNumber() == 0; }, 10000))
            return ::testing::AssertionFailure() << "the first sentence never showed";
        return ::testing::AssertionSuccess();
    }
    // A key as the keyboard gives it: to the focused widget, or to the active
    // window when no widget of it has the focus.
    static ::testing::AssertionResult pressKey(Qt::Key key,
                                               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (cvn::test::focused()) return cvn::test::keyToFocus(key, modifiers);
        QWidget* window = QApplication::activeWindow();
        if (!window) return ::testing::AssertionFailure() << "no window is active";
        QTest::keyClick(window, key, modifiers);
        return ::testing::AssertionSuccess();
    }
    static bool visible(QWidget* form, const char* name) {
        QWidget* w = form->findChild<QWidget*>(name);
        return w && w->isVisible();
    }
    int spokenMs(int i) const { return spoken.spansMs[i].second - spoken.spansMs[i].first; }
    int init(int (*initExport)(const char*, int, int, const char*)) {
        return initExport(book.string().c_str(), 0, 2, "lesson");
    }

    cvn::test::TempHome home;
    std::filesystem::path book = home.path("lesson.dat");
    cvn::test::SpokenText spoken;
    std::vector<std::string> boxes;
};

}  // namespace practice_test
