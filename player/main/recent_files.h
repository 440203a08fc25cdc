// The six most recently opened media of the main window, kept in the per-user
// settings ("RecentFile0".."RecentFile5" and "RecentFileType0".."RecentFileType5");
// slot 0 is the most recent.
#pragma once

#include <QString>

#include <array>

class RecentFiles {
public:
    static constexpr int kSlots = 6;

    std::array<QString, kSlots> m_asRecentFile;
    std::array<int, kSlots> m_anRecentFileType{};

    // Reads the six slots from the settings.
    void load();
    // Puts a path first (saving every slot); a path already listed (same text,
    // letter case included) leaves the list as it is. False when nothing changed.
    bool add(const QString& path, int fileType);
    // The menu items: item i shows when its slot holds a path; the submenu shows
    // when any does. An empty list keeps item 5 (hidden with its submenu).
    bool itemVisible(int slot) const;
    bool anyFile() const;
};
