// libFuzzer target: the main window's own files. The first input byte picks the
// reader, the rest is the file: 0 the dictation file (read, saved, read again),
// 1 the settings store holding the recent-files list (read, a medium added, read
// again after a restart of the store), 2 the lesson's English-Chinese page (split
// into its halves). All files live in a private folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QString>

#include "fuzz_checks.h"
#include "fuzz_folder.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "player/main/dictation_file.h"
#include "player/main/recent_files.h"
#include "player/panes/split_ec_html.h"

namespace fs = std::filesystem;

namespace {

using cvn::fuzz::require;
using cvn::fuzz::writeFile;

void dictation(const fs::path& folder, const uint8_t* data, size_t size) {
    const fs::path file = folder / "dictation.rtf";
    writeFile(file, data, size);
    const auto text = player::LoadEditBoxFile(file);
    require(text.has_value(), "a readable dictation file reads");
    require(player::SaveEditBoxFile(*text, file), "the dictation file saves");
    const auto again = player::LoadEditBoxFile(file);
    require(again.has_value() && *again == *text, "the saved text reads back as the box held it");
    const auto bytes = platform::files::readAll(file);
    require(bytes && bytes->ends_with("\r\n"), "every saved line ends with CR LF");
    require(player::SaveEditBoxFile(*again, file) && platform::files::readAll(file) == bytes,
            "reading and saving again gives the same bytes");
}

void sameLists(const RecentFiles& a, const RecentFiles& b, const char* what) {
    require(a.m_asRecentFile == b.m_asRecentFile && a.m_anRecentFileType == b.m_anRecentFileType, what);
}

void recentFiles(const fs::path& folder, const uint8_t* data, size_t size) {
    writeFile(folder / "cvnvtr3" / "HKEY_CURRENT_USER.ini", data, size);
    platform::registry::reload();
    RecentFiles list;
    list.load();
    bool any = false;
    for (int i = 0; i < RecentFiles::kSlots; ++i) {
        require(list.itemVisible(i) == !list.m_asRecentFile[i].isEmpty(),
                "an item shows when its slot holds a path");
        any = any || list.itemVisible(i);
    }
    require(list.anyFile() == any, "the submenu shows when an item does");
    require(!list.itemVisible(-1) && !list.itemVisible(RecentFiles::kSlots), "no item outside the six slots");

    const RecentFiles before = list;
    const QString medium = QString::fromUtf8("/媒体/lesson-%1.mp3").arg(size);
    const bool added = list.add(medium, 3);
    const bool listed = std::find(before.m_asRecentFile.begin(), before.m_asRecentFile.end(), medium) !=
                        before.m_asRecentFile.end();
    require(added == !listed, "a medium not listed is added");
    if (added) {
        require(list.m_asRecentFile[0] == medium && list.m_anRecentFileType[0] == 3,
                "the added medium comes first");
        for (int i = 1; i < RecentFiles::kSlots; ++i)
            require(list.m_asRecentFile[i] == before.m_asRecentFile[i - 1] &&
                        list.m_anRecentFileType[i] == before.m_anRecentFileType[i - 1],
                    "the others move down one slot");
    }
    require(!list.add(medium, 4), "a listed medium is not added twice");
    platform::registry::reload();
    RecentFiles stored;
    stored.load();
    sameLists(stored, list, "the saved list reads back after a restart");
}

void pageSplit(const fs::path& folder, const uint8_t* data, size_t size) {
    const panes::SplitPaths paths = panes::splitPaths(size % 2 == 1, folder);
    writeFile(paths.source, data, size);
    const panes::HalfStyle english{"Ms Sans Serif", 18, 0};
    const panes::HalfStyle chinese{QString::fromUtf8("宋体"), 10.5, 0x336666};
    require(panes::splitEcPage(paths, english, chinese), "a readable page splits");
    const auto englishHalf = platform::files::readAll(paths.english);
    const auto chineseHalf = platform::files::readAll(paths.chinese);
    require(englishHalf && chineseHalf, "both halves are written");
    // Each source line gives at most one line to each half, with at most a row's
    // tags or one table tag more than the line itself.
    std::size_t lines = 1;
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    const std::size_t bound = size + lines * 200;
    require(englishHalf->size() <= bound && chineseHalf->size() <= bound,
            "a half is no larger than its lines");
    // Only the page and its halves are left: the halves' temporary files are gone.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        require(name.find(".tmp-") == std::string::npos, "no temporary file stays");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path& folder = []() -> const fs::path& {
        const fs::path& own = cvn::fuzz::privateFolder("player_fuzz_files");
        // The settings store lives under the private folder.
        setenv("XDG_CONFIG_HOME", own.c_str(), 1);
        fs::create_directories(own / "cvnvtr3");
        return own;
    }();
    if (size == 0) return 0;
    switch (data[0] % 3) {
        case 0:
            dictation(folder, data + 1, size - 1);
            break;
        case 1:
            recentFiles(folder, data + 1, size - 1);
            break;
        default:
            pageSplit(folder, data + 1, size - 1);
            break;
    }
    return 0;
}
