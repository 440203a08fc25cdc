// A spoken lesson for the word-summary tests: three sentences spoken by
// espeak-ng into a LAME MP3, a sentence book marking "time" in each (and "Go"
// in the last), and the message boxes caught.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "media_fixtures.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "record_file.h"
#include "test_env.h"

namespace cvn::test {

struct SpokenLesson {
    // Writes "lesson.mp3" and the book "book.dat" of its three sentences into a fresh program folder.
    SpokenLesson() {
        const auto spoken =
            cvn::test::speakSentences({"Time flies.", "Take your time.", "It is time to go."});
        EXPECT_TRUE(cvn::test::writeMp3(home.path("lesson.mp3"), spoken.pcm, 64));
        const char* english[] = {"\x01Time\x02 flies.", "Take your \x01time\x02.",
                                 "It is \x01time\x02 to go. \x03Go\x04"};
        TRecordFile<CSentence> book;
        book.SetFileName("book.dat");
        EXPECT_EQ(book.Open(1), 1);
        for (int i = 0; i < 3; ++i) {
            CSentence r;
            r.Clear();
            r.SetEnglish(english[i]);
            r.SetChinese(platform::codepage::utf8ToAnsi("时间" + std::to_string(i)));
            r.SetSoundFile("Lesson.MP3");  // stored in another case than the file
            r.start = spoken.spansMs[i].first;
            r.end = spoken.spansMs[i].second;
            book.Append(r);
        }
        book.Close();
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& request) {
            messages.push_back(request.text);
            return platform::ui::kAnswerOk;
        });
    }
    ~SpokenLesson() { platform::ui::setMessageObserver({}); }

    TempHome home;
    QStringList messages;
};

}  // namespace cvn::test
