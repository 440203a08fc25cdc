// Every documented function of the question banks resolves in the built
// library by its exact name.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "export_check.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "qbank/qbank_exports.h"

namespace {

// Looks up the question bank functions by name in the built library, then drives the one that
// shows message boxes. The two tests share no state. The first hands a fixed list of names to the
// export checker. The second puts an observer into the dialog layer, which collects the text of
// each box request and answers it, so the collected list can be compared once the calls are done.
TEST(QuestionBankExports, EveryNameResolves) {
    // The names are plain strings, so the compiler cannot check them: a function renamed in its
    // header and source alike still builds and fails at this lookup. Nothing derives the list from
    // qbank_exports.h, so a newly documented function needs an entry here.
    cvn::test::expectExports("libhxcomm2013.so", {
                                                     // choice-question files
                                                     "vcChoiceQtFile_Open",
                                                     "vcChoiceQtFile_Close",
                                                     "vcChoiceQtFile_GetRecordNum",
                                                     "vcChoiceQtFile_GetAWholeQt",
                                                     "vcChoiceQtFile_SetAWholeQt",
                                                     "vcChoiceQtFile_GetComment",
                                                     "vcChoiceQtFile_SetComment",
                                                     "vcChoiceQtFile_GetAnswers",
                                                     "vcChoiceQtFile_GetDifficulty",
                                                     "vcChoiceQtFile_SetDifficulty",
                                                     "vcChoiceQtFile_DigestQt",
                                                     "vcChoiceQtFile_CloseAndDeleteQts",
                                                     "vcChoiceQtFile_Search",
                                                     // question text format
                                                     "vcChoiceQtFile_IsValidQtTxtFile",
                                                     "vcChoiceQtFile_ConvertQtAnswerFile",
                                                     "vcChoiceQtFile_AddQtTextFile",
                                                     "vcChoiceQtFile_ExportToTxtFile",
                                                     // pages
                                                     "vcChoiceQtFile_MakeHtml",
                                                     "vcChoiceQtFile_MakeHtmlInMemEx",
                                                     "vcChoiceQtFile_MakeHtmlInMem",
                                                     "vcGenChoiceQtSentence",
                                                     // fill-blank files
                                                     "vcFillBlankQtFile_Open",
                                                     "vcFillBlankQtFile_Close",
                                                     "vcFillBlankQtFile_GetRecordNum",
                                                     "vcFillBlankQtFile_GetDegree",
                                                     "vcFillBlankQtFile_SetDegree",
                                                     "vcFillBlankQtFile_MakeHtml",
                                                     "vcFillBlankQtFile_AddQtTextFile",
                                                     // comments, selection, word index, test aid
                                                     "vcCreateBlankUserCommentFile",
                                                     "vcWriteUserComment",
                                                     "vcGetUserComment",
                                                     "vcReadAllQtIdx",
                                                     "vcChoseQts",
                                                     "vcChoiceQtFile_CountWordFreq",
                                                     "vcGetWordRefQtNum",
                                                     "vcGetWordRefQts",
                                                     "vcTestStringArray",
                                                 });
}

// The test aid shows each string in its own box, with no caption.
TEST(QuestionBankExports, TestAidShowsEachString) {
    // The observer writes here through a reference, so the vector has to exist before the observer
    // is set and outlive it.
    std::vector<QString> shown;
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest& request) {
        EXPECT_TRUE(request.caption.isEmpty());
        EXPECT_EQ(request.buttons, platform::ui::MessageButtons::Ok);
        shown.push_back(request.text);
        // The returned value stands for the user's click. OK is the button each request is
        // expected to offer, so the call can go on without anyone at the screen.
        return platform::ui::kAnswerOk;
    });
    // The array below keeps just a pointer to these bytes, so the converted string needs a name of
    // its own; the pointer into a temporary would dangle. The library takes text in the ANSI code
    // page, while the request holds it as a QString.
    const std::string chinese = platform::codepage::utf8ToAnsi("题目");
    const char* strings[] = {"first", chinese.c_str(), "third"};
    // The count is one less than the array's length: "third" must not be shown, which proves the
    // count is what ends the loop.
    vcTestStringArray(strings, 2);
    // A null array with a count of 3 must add no box, so the list still holds two strings at the
    // final comparison.
    vcTestStringArray(nullptr, 3);
    // The observer captured a local by reference. Clearing it before the test returns keeps later
    // message boxes in this process from reaching a dead vector.
    platform::ui::setMessageObserver({});
    EXPECT_EQ(shown, (std::vector<QString>{"first", QString::fromUtf8("题目")}));
}

}  // namespace
