/*
 * Exercises copying, deleting, renaming, finding and opening files against real files in a
 * TempHome. Names are given in Windows style, with backslashes and wildcards, and the results are
 * checked on disk with std::filesystem. Success codes differ between the functions: copies answer
 * nonzero, append, rename and single deletions 0, group operations 1. Tests that change the
 * environment, the current folder or the message observer put it back themselves, since these are
 * shared by the whole process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "core/files.h"
#include "core/launch.h"
#include "platform/removable.h"
#include "platform/ui/dialogs.h"
#include "test_env.h"

namespace fs = std::filesystem;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

TEST(FileCopy, CopyLeavesSourceAloneAndMakesTargetWritable) {
    TempHome home;
    writeFile(home.path("src.txt"), "new");
    // Longer than the new text, so leftover bytes would show if the target were not cut to length.
    writeFile(home.path("dst.txt"), "old and longer");
    // With a read-only source, a copy that also took over the permissions would leave the target
    // read-only and fail the check below.
    fs::permissions(home.path("src.txt"), fs::perms::owner_read);
    fs::permissions(home.path("dst.txt"), fs::perms::owner_read);
    EXPECT_NE(vcCopyFile("src.txt", "dst.txt"), 0);
    EXPECT_EQ(readFile(home.path("dst.txt")), "new");
    EXPECT_EQ(fs::status(home.path("src.txt")).permissions() & fs::perms::all, fs::perms::owner_read);
    EXPECT_NE(fs::status(home.path("dst.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(vcCopyFile("missing.txt", "dst.txt"), 0);
    // The failed copy must not have emptied the target on its way.
    EXPECT_EQ(readFile(home.path("dst.txt")), "new");
}

TEST(FileCopy, AppendAndGroupCopies) {
    TempHome home;
    writeFile(home.path("a.txt"), "123");
    writeFile(home.path("b.txt"), "ab");
    // The first file is added to the end of the second: "ab" followed by "123".
    EXPECT_EQ(vcAppendFile("a.txt", "b.txt"), 0);
    EXPECT_EQ(readFile(home.path("b.txt")), "ab123");
    EXPECT_EQ(vcAppendFile("missing", "b.txt"), -1);

    writeFile(home.path("in/x.mp3"), "x");
    writeFile(home.path("in/Y.MP3"), "y");
    writeFile(home.path("in/z.txt"), "z");
    fs::create_directories(home.path("in/sub"));
    fs::create_directories(home.path("out"));
    // The target folder comes first. The pattern ignores case, so Y.MP3 matches too, and the
    // result is 1 for success, not the two files copied.
    EXPECT_EQ(vcCopyGroupFile("out\\", "in\\*.mp3"), 1);
    EXPECT_TRUE(fs::exists(home.path("out/x.mp3")));
    EXPECT_TRUE(fs::exists(home.path("out/Y.MP3")));
    EXPECT_FALSE(fs::exists(home.path("out/z.txt")));
    EXPECT_EQ(vcCopyGroupFile("out\\", "in\\*.wav"), -1);
    fs::create_directories(home.path("all"));
    // Copies the files directly inside the folder; the subfolder is skipped without making the
    // call fail.
    EXPECT_EQ(vcCopyAllFile("all\\", "in\\"), 1);
    EXPECT_TRUE(fs::exists(home.path("all/z.txt")));
    EXPECT_FALSE(fs::exists(home.path("all/sub")));
}

TEST(FileDelete, MassDeletionsRefuseEmptyAndRootFoldersAndFindRelativeOnesInTheProgramFolder) {
    TempHome home;
    writeFile(home.path("keep/a.txt"), "a");
    writeFile(home.path("keep/c.txt"), "c");
    writeFile(home.path("b.tmp"), "b");
    EXPECT_EQ(vcDeleteAllFile(""), -1);
    // The folder exists and holds files, yet vcDeleteAllFile refuses it in this relative form.
    // vcBatDeleteFile accepts the same folder further down because its pattern names files inside
    // it.
    EXPECT_EQ(vcDeleteAllFile("keep\\"), -1);
    EXPECT_EQ(vcDeleteAllFile("/"), -1);
    // No folder at all, an empty pattern, and three spellings of the root: "/tmp/../" leads back
    // to "/" only once the path is resolved, so comparing the raw text would let it through.
    for (const char* refused : {"*.tmp", "", "/*.tmp", "/./*.tmp", "/tmp/../*.tmp"})
        EXPECT_EQ(vcBatDeleteFile(refused), -1) << refused;
    EXPECT_TRUE(fs::exists(home.path("b.tmp")));

    // A relative folder is the program folder's, also when the current folder is another.
    fs::current_path(home.root());
    // A file of the same relative name under the current folder, which must survive the deletion.
    writeFile(home.root() / "keep/a.txt", "elsewhere");
    EXPECT_EQ(vcBatDeleteFile("keep\\a.*"), 1);
    EXPECT_FALSE(fs::exists(home.path("keep/a.txt")));
    EXPECT_TRUE(fs::exists(home.path("keep/c.txt")));
    EXPECT_TRUE(fs::exists(home.root() / "keep/a.txt"));
    fs::current_path(home.home());

    std::string folder = home.path("gone").string() + "/";
    writeFile(home.path("gone/1.txt"), "1");
    writeFile(home.path("gone/2.dat"), "2");
    // Deleting everything must also remove a read-only file.
    fs::permissions(home.path("gone/2.dat"), fs::perms::owner_read);
    EXPECT_EQ(vcBatDeleteFile((folder + "*.txt").c_str()), 1);
    EXPECT_FALSE(fs::exists(home.path("gone/1.txt")));
    // The only .txt file is gone by now, and a pattern without a match is a failure.
    EXPECT_EQ(vcBatDeleteFile((folder + "*.txt").c_str()), -1);
    // Given an absolute path, this removes the remaining file and then the folder itself.
    EXPECT_EQ(vcDeleteAllFile(folder.c_str()), 1);
    EXPECT_FALSE(fs::exists(home.path("gone")));
}

TEST(FileDelete, SingleFilesAndRename) {
    TempHome home;
    writeFile(home.path("a"), "a");
    writeFile(home.path("b"), "b");
    EXPECT_EQ(vcRename("a", "b"), -1);  // never replaces a file
    EXPECT_EQ(readFile(home.path("b")), "b");
    EXPECT_EQ(vcRename("a", "c"), 0);
    EXPECT_EQ(readFile(home.path("c")), "a");
    EXPECT_EQ(vcDeleteFile("c"), 0);
    EXPECT_EQ(vcDeleteFile("c"), -1);
    EXPECT_EQ(vcUnlink("b"), 0);
    EXPECT_EQ(vcUnlink("b"), -1);
    writeFile(home.path("news.dat"), "n");
    // A name with folder parts is refused; the next call succeeds only because the file is still
    // there.
    EXPECT_EQ(vcDeleteWinPathFile("../home/news.dat"), -1);
    EXPECT_EQ(vcDeleteWinPathFile("news.dat"), 0);
    EXPECT_FALSE(fs::exists(home.path("news.dat")));
}

TEST(FileFind, FindFileWalksMatchesThenCloses) {
    TempHome home;
    writeFile(home.path("d/one.lrc"), "1");
    writeFile(home.path("d/two.lrc"), "22");
    writeFile(home.path("d/three.txt"), "3");
    // The zeroed record carries the search from call to call: the first FindFile starts it from
    // the pattern, later calls continue it, and MyFindClose ends it.
    FindFileRecord record{};
    std::strcpy(record.pattern, "d\\*.lrc");
    char name[260];
    EXPECT_EQ(FindFile(&record, name), 7);
    EXPECT_STREQ(name, "one.lrc");
    EXPECT_EQ(record.count, 1);
    std::uint32_t sizeLow;
    // findData is a raw byte block, so the size is copied out instead of being read through a cast
    // pointer.
    std::memcpy(&sizeLow, record.findData + kFindDataSizeLow, 4);
    EXPECT_EQ(sizeLow, 1u);
    EXPECT_STREQ(reinterpret_cast<char*>(record.findData + kFindDataName), "one.lrc");
    EXPECT_EQ(FindFile(&record, name), 7);
    EXPECT_STREQ(name, "two.lrc");
    EXPECT_EQ(FindFile(&record, name), 0);
    // Reaching the end does not close the search, so the first close still succeeds and only the
    // second fails.
    EXPECT_EQ(MyFindClose(&record), 1);
    EXPECT_EQ(MyFindClose(&record), -1);

    FindFileRecord none{};
    std::strcpy(none.pattern, "d\\*.wav");
    EXPECT_EQ(FindFile(&none, name), 0);
    // A search without a first match leaves nothing open to close.
    EXPECT_EQ(MyFindClose(&none), -1);
    FindFileRecord forged{};
    forged.count = 1;
    // This handle came from no search, so it must be rejected even though the count makes the
    // record look started.
    forged.handle = 12345;
    EXPECT_EQ(FindFile(&forged, name), 0);
    EXPECT_EQ(MyFindClose(&forged), -1);
}

TEST(FileFind, ExistenceLengthAndUnicodeMark) {
    TempHome home;
    writeFile(home.path("empty.txt"), "");
    // The literal is split because "\xFEa" would be read as one hex escape. The length is given
    // since the text holds zero bytes.
    writeFile(home.path("u16.txt"), std::string("\xFF\xFE"
                                                "a\0",
                                                4));
    writeFile(home.path("ten.bin"), "0123456789");
    EXPECT_EQ(vcIfFileExist(home.home().c_str()), 1);  // a folder counts
    EXPECT_EQ(vcIfFileExist("*.bin"), 1);
    EXPECT_EQ(vcIfFileExist("*.none"), 0);
    EXPECT_EQ(vcIfFileExist("missing"), 0);
    EXPECT_EQ(vcGetFileLength("ten.bin"), 10);
    EXPECT_EQ(vcGetFileLength("missing"), -1);
    EXPECT_EQ(vcIsUnicodeFile("empty.txt"), 0);
    EXPECT_EQ(vcIsUnicodeFile("u16.txt"), 1);
    EXPECT_EQ(vcIsUnicodeFile("ten.bin"), 0);
    EXPECT_EQ(vcIsUnicodeFile("missing"), 0);
}

TEST(CdRom, MediaFoldersStandForDrives) {
    TempHome home;
    writeFile(home.path("media/usb/readme"), "");
    writeFile(home.path("media/user/DISC/snd/tamriknewsnd.idx"), "i");
    ::setenv("CVN_MEDIA_ROOTS", home.path("media").c_str(), 1);
    // Sorted: media/usb, media/user, media/user/DISC -> D, E, F.
    EXPECT_EQ(vcIfCDROMReady("snd\\tamriknewsnd.idx"), 'F');
    char drive[8];
    // The filler shows exactly what is written: 'F', ':' and a terminator, with the fourth byte
    // left alone.
    std::memset(drive, '#', sizeof drive);
    EXPECT_EQ(vcIfCdFileReady("snd\\tamriknewsnd.idx", drive), 1);
    EXPECT_EQ(std::string(drive, 3), std::string("F:\0", 3));
    EXPECT_EQ(drive[3], '#');
    EXPECT_EQ(platform::removable::folderForDrive('f'), home.path("media/user/DISC"));
    EXPECT_EQ(platform::removable::resolveDrivePath(std::string(drive) + "\\snd\\tamriknewsnd.idx"),
              home.path("media/user/DISC/snd/tamriknewsnd.idx"));
    // A path without a drive letter is not resolved.
    EXPECT_EQ(platform::removable::resolveDrivePath("snd\\x.idx"), std::nullopt);
    EXPECT_EQ(platform::removable::folderForDrive('Q'), std::nullopt);
    EXPECT_EQ(vcIfCDROMReady("snd\\missing.idx"), 0);
    EXPECT_EQ(vcIfCdFileReady("snd\\missing.idx", drive), 0);
    ::unsetenv("CVN_MEDIA_ROOTS");
}

TEST(WordProcessor, DocumentGoesToTheOpenerAsOneArgument) {
    TempHome home;
    // A stand-in opener on $PATH records the arguments it is given.
    fs::path bin = home.root() / "bin";
    // The script writes each argument on a line of its own, so a name split into several arguments
    // would give several lines.
    writeFile(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Copied into a string first, because setenv may invalidate the pointer from getenv.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // Passed through a shell command line, this name would end the quotes and run touch; the check
    // for "pwned" below would notice.
    std::string tricky = "a\"; touch pwned; \".rtf";
    writeFile(home.path(tricky), "{\\rtf1}");
    EXPECT_EQ(vcDispFileInWordpad(tricky.c_str()), 1);
    fs::path args = bin / "xdg-open.args";
    // The opener may still be running after the call returns, so this waits up to 200 * 10 ms = 2
    // seconds for its output.
    for (int i = 0; i < 200 && (!fs::exists(args) || fs::file_size(args) == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile(args), home.path(tricky).string() + "\n");
    // Only documents: not a program, a launcher or a folder.
    writeFile(home.path("x.desktop"), "[Desktop Entry]\nExec=id\n");
    for (const char* refused : {"x.desktop", "/usr/bin/id", "."})
        EXPECT_EQ(vcDispFileInWordpad(refused), 0) << refused;
    EXPECT_FALSE(fs::exists(home.path("pwned")));
    EXPECT_EQ(vcDispFileInWordpad("missing.rtf"), 0);

    // Without anything that opens documents the learner is told to open it by hand.
    ::setenv("PATH", (home.root() / "nothing-here").c_str(), 1);
    std::vector<std::string> shown;
    // The observer answers in place of a dialog, and its answer becomes the function's result. It
    // holds a reference to shown, so it is removed before that vector goes away.
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest& r) {
        shown.push_back(r.text.toStdString());
        return platform::ui::kAnswerOk;
    });
    EXPECT_EQ(vcDispFileInWordpad(tricky.c_str()), platform::ui::kAnswerOk);
    platform::ui::setMessageObserver({});
    EXPECT_EQ(shown, std::vector<std::string>{"找不到wordpad.exe。请您自己用WORD或写字板打开文件。"});
    ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
