// The recent-file list: order, the oldest falling out, case-sensitive paths, the menu's visibility.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "player/main/recent_files.h"
#include "test_env.h"
#include "ui/core/settings.h"

TEST(RecentFiles, NewPathsGoFirstAndTheSeventhDropsTheOldest) {
    cvn::test::TempHome home;
    platform::registry::reload();
    RecentFiles recent;
    recent.load();
    EXPECT_FALSE(recent.anyFile());
    // Each new path goes in at slot 0 and pushes the others down: afterwards /m/6.mp3 is in slot
    // 0, /m/3.mp3 in slot 3 and /m/1.mp3 in the last, slot 5.
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(recent.add(QString("/m/%1.mp3").arg(i), 10));
    EXPECT_FALSE(recent.add("/m/3.mp3", 10));  // listed: the order stays
    EXPECT_EQ(recent.m_asRecentFile[0], "/m/6.mp3");
    EXPECT_EQ(recent.m_asRecentFile[3], "/m/3.mp3");
    EXPECT_TRUE(recent.add("/m/3.MP3", 12));  // another letter case is another path
    EXPECT_EQ(recent.m_asRecentFile[0], "/m/3.MP3");
    EXPECT_EQ(recent.m_anRecentFileType[0], 12);
    EXPECT_EQ(recent.m_asRecentFile[5], "/m/2.mp3");  // "/m/1.mp3" fell out
    // No save was called here: add() itself has written the slots, with the type as text.
    EXPECT_EQ(GetUserSetting("RecentFile5", ""), "/m/2.mp3");
    EXPECT_EQ(GetUserSetting("RecentFileType0", ""), "12");
    RecentFiles again;
    again.load();
    EXPECT_EQ(again.m_asRecentFile, recent.m_asRecentFile);
    EXPECT_EQ(again.m_anRecentFileType, recent.m_anRecentFileType);
}

TEST(RecentFiles, OnlySlotsWithAPathShowInTheMenu) {
    cvn::test::TempHome home;
    platform::registry::reload();
    // Slots 0 to 2 stay empty: load() must keep each path in its own slot and not close the gap.
    SaveUserSetting("RecentFile3", "/m/a.wav");
    SaveUserSetting("RecentFile4", "/m/b.wav");
    SaveUserSetting("RecentFileType4", "not a number");
    RecentFiles recent;
    recent.load();
    for (int i = 0; i < RecentFiles::kSlots; ++i) EXPECT_EQ(recent.itemVisible(i), i == 3 || i == 4) << i;
    EXPECT_TRUE(recent.anyFile());
    // A stored type that is not a number loads as 0, and the path in that slot is kept and still
    // shows.
    EXPECT_EQ(recent.m_anRecentFileType[4], 0);
}
