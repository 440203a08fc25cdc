// Named integer and text values with watchers: the tag texts and stream facts that the
// decoder and its modules publish.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mpeg {

class PropertyTable {
public:
    enum Kind { kText = 0, kInt = 1 };
    using Watcher = void (*)(void* user, const char* name, const void* value);
    struct Entry {
        std::string name;
        int kind = kInt;
        int32_t intValue = 0;
        std::string text;
    };
    struct SnapshotItem {
        const char* name;
        int kind;
        int32_t intValue;
        const char* text;
    };

    int setInt(const char* name, int32_t value);
    int setText(const char* name, const char* text);
    int getInt(const char* name, int32_t* out) const;
    // Copies the whole text with its terminating zero into destination.
    int getText(const char* name, char* destination) const;
    // The text itself, or nullptr when missing or not a text.
    const std::string* text(const char* name) const;
    int remove(const char* name);
    int addWatcher(const char* name, Watcher callback, void* user, void** handle);
    int removeWatcher(void* handle);
    void clear();
    // Every property, newest first (valid until the next snapshot or change).
    const std::vector<SnapshotItem>& snapshot();
    // The byte form: big-endian count, then kind, name length, name and value per property.
    std::vector<uint8_t> serialize() const;
    size_t size() const { return entries_.size(); }

private:
    struct WatcherEntry {
        std::string name;
        Watcher callback;
        void* user;
    };
    Entry* find(const char* name);
    const Entry* find(const char* name) const;
    void notify(const char* name, const void* value);

    std::vector<Entry> entries_;  // oldest first; reported newest first
    std::vector<WatcherEntry*> watchers_;
    std::vector<SnapshotItem> snapshot_;
};

}  // namespace mpeg
