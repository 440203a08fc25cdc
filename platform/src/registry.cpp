// Registry store over QSettings (INI format). QSettings is case-sensitive on
// Linux, so every key and value name is matched case-insensitively against
// what the file already holds before it is used.
#include "platform/registry.h"

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace platform::registry {
namespace {

std::mutex gMutex;
std::map<std::string, std::unique_ptr<QSettings>> gStores;

std::string configFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base =
        (xdg && *xdg) ? xdg : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.config";
    return base + "/cvnvtr3";
}

std::string canonicalRoot(std::string_view root) {
    QString r = QString::fromUtf8(root.data(), static_cast<int>(root.size())).toUpper();
    if (r == "HKCU") return std::string(kCurrentUser);
    if (r == "HKLM") return std::string(kLocalMachine);
    if (r == "HKCR") return std::string(kClassesRoot);
    if (r.isEmpty()) return std::string(kCurrentUser);
    return r.toStdString();
}

std::string fileOf(std::string_view root) {
    return configFolder() + "/" + canonicalRoot(root) + ".ini";
}

QSettings& store(std::string_view root) {
    // Keyed by file, so a test that moves $XDG_CONFIG_HOME gets a fresh store.
    const std::string file = fileOf(root);
    auto& slot = gStores[file];
    if (!slot) {
        slot = std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat);
    }
    return *slot;
}

// QSettings keeps the first failure to write its file for good. A store that failed
// is made again over the same file before a write, so that each write tells its own
// outcome; the new one is made while the old one lives, so it shares the values not
// yet written, which go out with the next write that succeeds.
QSettings& storeToWrite(std::string_view root) {
    QSettings& s = store(root);
    if (s.status() == QSettings::NoError) return s;
    auto& slot = gStores[fileOf(root)];
    slot = std::make_unique<QSettings>(QString::fromStdString(fileOf(root)), QSettings::IniFormat);
    return *slot;
}

QStringList splitKey(std::string_view key) {
    QString k = QString::fromUtf8(key.data(), static_cast<int>(key.size()));
    k.replace('/', '\\');
    QStringList parts = k.split('\\', Qt::SkipEmptyParts);
    for (QString& p : parts) p = p.trimmed();
    return parts;
}

// Walks the key path, replacing each component by the spelling already stored.
// Returns false when a component is missing and create is false.
bool resolveGroup(QSettings& s, std::string_view key, QString& group, bool create) {
    QStringList resolved;
    for (const QString& part : splitKey(key)) {
        s.beginGroup(resolved.join('/'));
        const QStringList children = s.childGroups();
        s.endGroup();
        QString match;
        for (const QString& c : children)
            if (c.compare(part, Qt::CaseInsensitive) == 0) {
                match = c;
                break;
            }
        if (match.isEmpty()) {
            if (!create) return false;
            match = part;
        }
        resolved << match;
    }
    group = resolved.join('/');
    return true;
}

QString resolveValue(QSettings& s, const QString& group, std::string_view name) {
    // A key's unnamed (default) value is stored under "@", as registry exports write it.
    QString n =
        name.empty() ? QStringLiteral("@") : QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    s.beginGroup(group);
    const QStringList keys = s.childKeys();
    s.endGroup();
    for (const QString& k : keys)
        if (k.compare(n, Qt::CaseInsensitive) == 0) return k;
    return n;
}

// An empty key is kept alive by a hidden marker value, since INI files cannot
// hold a group without entries.
const QString kKeyMarker = QStringLiteral(".key");

}  // namespace

std::optional<std::string> read(std::string_view root, std::string_view key, std::string_view name) {
    std::lock_guard lock(gMutex);
    QSettings& s = store(root);
    QString group;
    if (!resolveGroup(s, key, group, false)) return std::nullopt;
    QString value = resolveValue(s, group, name);
    QString path = group.isEmpty() ? value : group + '/' + value;
    if (!s.contains(path)) return std::nullopt;
    return s.value(path).toString().toStdString();
}

std::string read(std::string_view root, std::string_view key, std::string_view name,
                 std::string_view defaultValue) {
    auto v = read(root, key, name);
    return v ? *v : std::string(defaultValue);
}

bool write(std::string_view root, std::string_view key, std::string_view name, std::string_view value) {
    std::lock_guard lock(gMutex);
    // A folder that cannot be made fails the write below.
    std::error_code ignored;
    std::filesystem::create_directories(configFolder(), ignored);
    QSettings& s = storeToWrite(root);
    QString group;
    resolveGroup(s, key, group, true);
    QString valueName = resolveValue(s, group, name);
    s.setValue(group.isEmpty() ? valueName : group + '/' + valueName,
               QString::fromUtf8(value.data(), static_cast<int>(value.size())));
    s.sync();
    return s.status() == QSettings::NoError;
}

bool keyExists(std::string_view root, std::string_view key) {
    std::lock_guard lock(gMutex);
    QSettings& s = store(root);
    QString group;
    if (!resolveGroup(s, key, group, false)) return false;
    s.beginGroup(group);
    bool any = !s.allKeys().isEmpty();
    s.endGroup();
    return any || group.isEmpty();
}

bool createKey(std::string_view root, std::string_view key) {
    if (keyExists(root, key)) return true;
    return write(root, key, kKeyMarker.toStdString(), "");
}

bool removeValue(std::string_view root, std::string_view key, std::string_view name) {
    std::lock_guard lock(gMutex);
    QSettings& s = store(root);
    QString group;
    if (!resolveGroup(s, key, group, false)) return false;
    QString valueName = resolveValue(s, group, name);
    QString path = group.isEmpty() ? valueName : group + '/' + valueName;
    if (!s.contains(path)) return false;
    s.remove(path);
    s.sync();
    return true;
}

bool removeKey(std::string_view root, std::string_view key) {
    std::lock_guard lock(gMutex);
    QSettings& s = store(root);
    QString group;
    if (!resolveGroup(s, key, group, false) || group.isEmpty()) return false;
    s.remove(group);
    s.sync();
    return true;
}

namespace {

// The names directly below a key: its values or its subkeys.
std::vector<std::string> namesBelow(std::string_view root, std::string_view key, bool subkeys) {
    std::lock_guard lock(gMutex);
    std::vector<std::string> names;
    QSettings& s = store(root);
    QString group;
    if (!resolveGroup(s, key, group, false)) return names;
    s.beginGroup(group);
    for (const QString& k : subkeys ? s.childGroups() : s.childKeys())
        if (subkeys || k != kKeyMarker) names.push_back(k.toStdString());
    s.endGroup();
    return names;
}

}  // namespace

std::vector<std::string> valueNames(std::string_view root, std::string_view key) {
    return namesBelow(root, key, false);
}

std::vector<std::string> subkeyNames(std::string_view root, std::string_view key) {
    return namesBelow(root, key, true);
}

bool flush(std::string_view root) {
    std::lock_guard lock(gMutex);
    std::error_code ignored;
    std::filesystem::create_directories(configFolder(), ignored);
    QSettings& s = storeToWrite(root);
    s.sync();
    return s.status() == QSettings::NoError;
}

std::filesystem::path storeFile(std::string_view root) {
    return fileOf(root);
}

void reload() {
    std::lock_guard lock(gMutex);
    gStores.clear();
}

}  // namespace platform::registry
