/*
 * Keeps paths and types in two parallel arrays and writes every change to the settings, from which
 * load fills them again. The menu queries read the arrays alone, so load has to run before they
 * reflect stored files.
 */
#include "recent_files.h"

#include "ui/core/user_settings.h"

void RecentFiles::load() {
    for (int i = 0; i < kSlots; ++i) {
        m_asRecentFile[i] = GetUserSetting(QString("RecentFile%1").arg(i), QString());
        m_anRecentFileType[i] = settingToInt(GetUserSetting(QString("RecentFileType%1").arg(i), "0"), 0);
    }
}

bool RecentFiles::add(const QString& path, int fileType) {
    for (const QString& listed : m_asRecentFile)
        if (listed == path) return false;
    // Runs from the end so that each entry is copied before it is overwritten: A, B plus C gives
    // C, A, B, and a sixth entry drops out.
    for (int i = kSlots - 1; i >= 1; --i) {
        m_asRecentFile[i] = m_asRecentFile[i - 1];
        m_anRecentFileType[i] = m_anRecentFileType[i - 1];
        SaveUserSetting(QString("RecentFile%1").arg(i), m_asRecentFile[i]);
        SaveUserSetting(QString("RecentFileType%1").arg(i), QString::number(m_anRecentFileType[i]));
    }
    m_asRecentFile[0] = path;
    m_anRecentFileType[0] = fileType;
    SaveUserSetting("RecentFile0", path);
    SaveUserSetting("RecentFileType0", QString::number(fileType));
    return true;
}

bool RecentFiles::itemVisible(int slot) const {
    return slot >= 0 && slot < kSlots && !m_asRecentFile[slot].isEmpty();
}

bool RecentFiles::anyFile() const {
    for (const QString& path : m_asRecentFile)
        if (!path.isEmpty()) return true;
    return false;
}
