// The calls the main program makes at start-up, the dictionary table, host
// messages and the start of sibling programs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "export_check.h"
#include "host_messages.h"
#include "lexpad_exports.h"
#include "library_state.h"
#include "platform/paths.h"
#include "platform/ui/messages.h"
#include "settings_store.h"
#include "sibling_programs.h"
#include "test_env.h"

namespace {

using namespace lexpad;

// Full paths to the built dictionary make the tests that use them independent of the program
// folder.
const std::string kIndex = std::string(CVN_BUILT_DICT) + "/cvndictec.idx";
const std::string kText = std::string(CVN_BUILT_DICT) + "/cvndictec.lib";

TEST(StartUp, DictionaryInitialisationAndHelpFile) {
    cvn::test::TempHome home;
    const int slot = bcEcDict_Open(kIndex.c_str(), kText.c_str());
    ASSERT_GE(slot, 1);
    // The checks below show where the arguments go: sound centre, dictionary slot, application
    // name, data folder and, last, the user sound mode. The empty data folder stays empty and gets
    // no backslash.
    bcNoteDictInitEx(5, slot, "zudovadavirazer", "", 0);
    bcNoteDict_SetHelpFile("cvnvtr3.chm");
    // This is a reference to the shared state and not a snapshot, so it shows what the calls above
    // have set.
    const LibraryState& state = libraryState();
    EXPECT_EQ(state.soundCentre, 5);
    EXPECT_EQ(state.dictionarySlot, slot);
    EXPECT_EQ(state.applicationName, "zudovadavirazer");
    EXPECT_EQ(state.dataFolder, "");
    EXPECT_FALSE(state.userSoundMode);
    EXPECT_EQ(state.sentenceDisplayMode, 6) << "missing SentenceDispMode";
    EXPECT_EQ(state.helpFile, "cvnvtr3.chm");
    EXPECT_NE(state.skinRoot.find("lexpadinterface/"), std::string::npos);
    EXPECT_EQ(helpPage("popdict"), "cvnvtr3.chm::htmlsrc/popdict.htm");

    // An inflected form is traced to its headword: the search for "stopped" succeeds with 1 and
    // names "stop" in the result buffer.
    char word[64] = "stopped", phonetics[100], meaning[6000], result[64];
    EXPECT_EQ(bcEcDict_Search(slot, word, phonetics, meaning, result, 1), 1);
    EXPECT_STREQ(result, "stop");
    EXPECT_STREQ(phonetics, "[st0p]");
    EXPECT_GT(std::strlen(meaning), 0u);

    std::strcpy(word, "qqxqq");
    // A word that is not found differs from a bad slot. The result repeats the word and the
    // phonetics are an empty pair of brackets, whereas a bad slot leaves all outputs empty.
    EXPECT_EQ(bcEcDict_Search(slot, word, phonetics, meaning, result, 1), -1);
    EXPECT_STREQ(phonetics, "[]");
    EXPECT_STREQ(meaning, "");
    EXPECT_STREQ(result, "qqxqq");
    EXPECT_EQ(bcEcDict_Search(slot, word, nullptr, nullptr, nullptr, 1), -1) << "null buffers are skipped";
    // The slots are shared by the tests of one process. A slot left open here would change the
    // numbers that the test of the nineteen slots expects, starting at 1.
    bcEcDict_Close(slot);
}

// Start-up names the files relative to the program folder; the built files are
// found among the resources beside the programs.
TEST(StartUp, RelativeNamesFindTheInstalledDictionary) {
    cvn::test::TempHome home;
    const int slot = bcEcDict_Open("cvndictec.idx", "cvndictec.lib");
    ASSERT_GE(slot, 1);
    char word[64] = "making", result[64];
    // The outputs that are not wanted are passed as null; the headword alone shows that the right
    // dictionary was found.
    EXPECT_EQ(bcEcDict_Search(slot, word, nullptr, nullptr, result, 1), 1);
    EXPECT_STREQ(result, "make");
    bcEcDict_Close(slot);
}

TEST(StartUp, TheNineteenSlots) {
    std::vector<int> opened;
    // The same pair of files may be open many times; each open takes a slot of its own, numbered 1
    // to 19 in order.
    for (int i = 0; i < 19; ++i) opened.push_back(bcEcDict_Open(kIndex.c_str(), kText.c_str()));
    EXPECT_EQ(opened.front(), 1);
    EXPECT_EQ(opened.back(), 19);
    EXPECT_EQ(bcEcDict_Open(kIndex.c_str(), kText.c_str()), -1);
    // Slot 4 is now the only free one. The failed open must not use it up, so the next good open
    // gets 4 again.
    bcEcDict_Close(4);
    EXPECT_EQ(bcEcDict_Open("missing.idx", "missing.lib"), -1) << "a failed open leaves the slot free";
    EXPECT_EQ(bcEcDict_Open(kIndex.c_str(), kText.c_str()), 4);
    for (int slot = 1; slot <= 19; ++slot) bcEcDict_Close(slot);
}

// Without dictionary files start-up gets -1, and every later search through
// that slot, a closed one or an unknown one fails with empty outputs.
TEST(StartUp, MissingDictionaryFailsCleanly) {
    cvn::test::TempHome home;
    const int slot = bcEcDict_Open("nodict.idx", "nodict.lib");
    EXPECT_EQ(slot, -1);
    bcNoteDictInitEx(0, slot, "zudovadavirazer", "", 0);
    // The four cases are the -1 of a failed open, a number below the range, a valid number that is
    // not open, and a number above the range.
    for (const int bad : {slot, 0, 3, 20}) {
        // The buffers start with "x", so the empty strings below prove that the search cleared
        // them and did not just leave them alone.
        char word[64] = "stop", phonetics[100] = "x", meaning[64] = "x", result[64] = "x";
        EXPECT_EQ(bcEcDict_Search(bad, word, phonetics, meaning, result, 1), -1);
        EXPECT_STREQ(phonetics, "");
        EXPECT_STREQ(meaning, "");
        EXPECT_STREQ(result, "");
        bcEcDict_Close(bad);  // harmless
    }
}

TEST(StartUp, InitialisationRules) {
    cvn::test::TempHome home;
    // The display mode is read during initialisation, so it has to be stored before the call.
    WritePellowSetting("SentenceDispMode", "12");
    // A data folder without a closing backslash gets one. The second call passes "data\\" and
    // shows that it is not doubled.
    bcNoteDictInitEx(7, 2, "app", "data", 1);
    EXPECT_EQ(libraryState().dataFolder, "data\\");
    EXPECT_TRUE(libraryState().userSoundMode);
    EXPECT_EQ(libraryState().sentenceDisplayMode, 12);
    // 0x100 has a low byte of 0, so the user sound mode goes off although the whole number is not
    // zero.
    bcNoteDictInitEx(0, 3, "app", "data\\", 0x100);  // only the low byte of the mode counts
    EXPECT_EQ(libraryState().soundCentre, 7) << "0 keeps the sound centre";
    EXPECT_EQ(libraryState().dataFolder, "data\\");
    EXPECT_FALSE(libraryState().userSoundMode);
    // Text that is no number counts like a missing setting and gives the default 6.
    WritePellowSetting("SentenceDispMode", "six");
    // The short form touches neither the slot nor, when given -1, the sound centre: the 3 and the
    // 7 from the earlier calls remain.
    bcNoteDictInit(-1);
    EXPECT_EQ(libraryState().sentenceDisplayMode, 6);
    EXPECT_EQ(libraryState().dictionarySlot, 3) << "the short form keeps the slot";
    EXPECT_EQ(libraryState().soundCentre, 7);
}

TEST(HostMessages, SentArrivesBeforeReturnPostedIsQueued) {
    // QCoreApplication keeps a reference to argc and uses argv, so both must outlive it and are
    // declared before it.
    int argc = 1;
    char name[] = "dialogs_tests";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    std::vector<std::pair<unsigned, std::intptr_t>> received;
    // The handler writes into received, so the window is unregistered before that vector goes out
    // of scope. The 1 it returns is what a sent message hands back to its sender.
    const int host = platform::ui::registerWindow(
        [&](unsigned message, platform::ui::MessageParam wParam, platform::ui::MessageParam) {
            received.emplace_back(message, wParam);
            return platform::ui::MessageResult{1};
        });
    EXPECT_EQ(sendHostMessage(host, MSG_MAKE_NEWWORD_NOTE), 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(postHostMessage(host, MSG_SHOW_WORD_SRC, 42));
    EXPECT_EQ(received.size(), 1u) << "posted messages wait in the queue";
    // Posted messages are delivered only when the event loop runs, so the count rises from 1 to 2
    // here and not at the post.
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], (std::pair<unsigned, std::intptr_t>{2261, 42}));
    platform::ui::unregisterWindow(host);
    // Without a receiver a sent message yields 0, which can be told from the handler's 1, and a
    // post to window 0 reports false.
    EXPECT_EQ(sendHostMessage(host, MSG_SAVE_WORD_MEAN), 0);
    EXPECT_FALSE(postHostMessage(0, MSG_MATCH_WITH_SRC));
}

TEST(SiblingPrograms, StartedWithTheWordAsOneArgument) {
    cvn::test::TempHome home;
    EXPECT_FALSE(siblingProgram(SiblingProduct::ContextDictionary)) << "not configured";
    const std::filesystem::path folder = home.path("cvndict");
    std::filesystem::create_directories(folder);
    // Settings hold ANSI text, so the path is converted before it is stored.
    WriteVbSetting("CvnDict", "User", "InstallPath", platform::paths::toAnsi(folder) + "/");
    EXPECT_FALSE(siblingProgram(SiblingProduct::ContextDictionary)) << "configured but missing";

    const std::filesystem::path program = folder / "cvndict.exe";
    const std::filesystem::path out = home.path("args.txt");
    // The script writes to a .tmp file and then renames it. The final name appears only with
    // complete content, so the wait below needs to look only for its existence.
    cvn::test::writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out.string() + ".tmp' && mv '" +
                                      out.string() + ".tmp' '" + out.string() + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const auto found = siblingProgram(SiblingProduct::ContextDictionary);
    ASSERT_TRUE(found);
    // The word holds both kinds of quotes, a semicolon and a command substitution. If a shell took
    // part in the start, the text written by the script would differ.
    const std::string word = "it's \"x\"; rm -rf /tmp/none $(true)";
    ASSERT_TRUE(startSiblingProgram(*found, siblingSearchArguments(word)));
    // The program runs in parallel, so the test waits up to 200 times 10 ms, about 2 seconds, and
    // then lets the comparison fail.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(cvn::test::readFile(out), "Search\n" + word + "\n");
    // The user name becomes the file name "ann.ile", and the last argument is the name of the
    // hand-off file.
    EXPECT_EQ(vocabularyDigestArguments("ann"),
              (std::vector<std::string>{"digest", "ann.ile", "-1", "tmppellowdigest.txt"}));
}

TEST(Exports, DialogsLibraryStartUpNames) {
    cvn::test::expectExports(
        "liblexpad2013.so",
        {"bcNoteDictInit", "bcNoteDictInitEx", "bcNoteDict_SetHelpFile", "bcEcDict_Open", "bcEcDict_Close",
         "bcEcDict_Search", "bcGlb_FormatSentence", "bcGlb_IsGoodSentenceFormat", "bcBreakArticleToLines",
         // pop-up dictionary
         "bcEcDict_PopSearchWnd", "bcEcDict_PopSearchWndEx", "bcEcDict_ShowButton", "bcDictDll_GetSavedWord",
         // notebook
         "bcNote_LoadEx", "bcNote_Load", "bcNote_LoadAndShowEx", "bcNote_LoadAndShow", "bcNote_Show",
         "bcNote_ShowModal", "bcNote_ShowButton", "bcNote_SetCaption", "bcNote_AddWord", "bcNote_CancelOnTop",
         "bcNote_RestoreOnTop", "bcNote_MatchWithSrc", "bcNote_Close", "bcNote_UnloadForm",
         "bcNote_ChangeRange", "bcNote_MatchWithCaller"});
}

// The library's own build of the sentence formatting answers as the sentence-book library's does.
TEST(Exports, OwnBuildOfTheSentenceFormatting) {
    // RTLD_LOCAL keeps the library's symbols out of the global scope, and the functions are looked
    // up through this handle. The test therefore calls this library's build even if another one
    // with the same names is loaded.
    void* own = dlopen((std::string(CVN_BIN_DIR) + "/liblexpad2013.so").c_str(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(own, nullptr) << dlerror();
    auto format = cvn::test::bindExport<void (*)(char*)>(own, "bcGlb_FormatSentence");
    auto good = cvn::test::bindExport<int (*)(const char*)>(own, "bcGlb_IsGoodSentenceFormat");
    ASSERT_TRUE(format && good);
    // The formatting works in place, so it needs a writable array and not a string literal.
    char text[64] = "a  [key]  word";
    format(text);
    EXPECT_EQ(std::string(text).find('['), std::string::npos) << "brackets become marker bytes";
    EXPECT_EQ(good("a [b] c"), 1);
    // Brackets may follow one another but must not be nested.
    EXPECT_EQ(good("a [b [c]] d"), 0);
    // format and good point into the library, so it may be closed only after their last call.
    dlclose(own);
}

}  // namespace
