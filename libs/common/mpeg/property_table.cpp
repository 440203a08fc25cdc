/*
 * Keeps named values, each an integer or a text, and tells watchers when one is set or removed.
 * The first set fixes an entry's kind; a set of the other kind fails until the entry is removed.
 * Watchers are called inside the setter, after the new value is stored. Nothing here locks, so
 * threads sharing a table must take turns.
 */
#include "mpeg/property_table.h"

#include <cstring>

#include "mpeg/decoder_codes.h"

namespace mpeg {

PropertyTable::Entry* PropertyTable::find(const char* name) {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const PropertyTable::Entry* PropertyTable::find(const char* name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// The latest watcher is called first. A callback must not add or remove watchers, because the loop
// holds iterators into the list.
void PropertyTable::notify(const char* name, const void* value) {
    for (auto it = watchers_.rbegin(); it != watchers_.rend(); ++it)
        if ((*it)->name == name) (*it)->callback((*it)->user, name, value);
}

int PropertyTable::setInt(const char* name, int32_t value) {
    if (!name) return kErrArgument;
    Entry* e = find(name);
    if (e && e->kind != kInt) return kErrPropertyKind;
    if (!e) {
        entries_.push_back(Entry{name, kInt, value, {}});
        // The pointer is taken after the insertion, which may move the entries.
        e = &entries_.back();
    }
    e->intValue = value;
    notify(name, &e->intValue);
    return 0;
}

int PropertyTable::setText(const char* name, const char* text) {
    if (!name) return kErrArgument;
    Entry* e = find(name);
    if (e && e->kind != kText) return kErrPropertyKind;
    if (!e) {
        entries_.push_back(Entry{name, kText, 0, {}});
        e = &entries_.back();
    }
    // A null text is stored as an empty one and does not remove the entry.
    e->text = text ? text : "";
    notify(name, e->text.c_str());
    return 0;
}

int PropertyTable::getInt(const char* name, int32_t* out) const {
    if (!name || !out) return kErrArgument;
    const Entry* e = find(name);
    if (!e) return kErrNoProperty;
    if (e->kind != kInt) return kErrPropertyKind;
    *out = e->intValue;
    return 0;
}

int PropertyTable::getText(const char* name, char* destination) const {
    if (!name || !destination) return kErrArgument;
    const Entry* e = find(name);
    if (!e) return kErrNoProperty;
    if (e->kind != kText) return kErrPropertyKind;
    // The destination must have room for the text and its terminator; text() tells the length
    // beforehand.
    std::memcpy(destination, e->text.c_str(), e->text.size() + 1);
    return 0;
}

// Null for a null or unknown name and for an integer. The pointer holds only until the table
// changes.
const std::string* PropertyTable::text(const char* name) const {
    const Entry* e = name ? find(name) : nullptr;
    return (e && e->kind == kText) ? &e->text : nullptr;
}

int PropertyTable::remove(const char* name) {
    if (!name) return kErrArgument;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            // Watchers hear of the removal through a null value, while the entry can still be
            // read.
            notify(name, nullptr);
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            return 0;
        }
    }
    return kErrNoProperty;
}

int PropertyTable::addWatcher(const char* name, Watcher callback, void* user, void** handle) {
    if (!name || !callback || !user || !handle) return kErrArgument;
    // Each watcher has its own allocation, so its address stays a valid handle when the list
    // grows.
    auto* w = new WatcherEntry{name, callback, user};
    watchers_.push_back(w);
    *handle = w;
    return 0;
}

int PropertyTable::removeWatcher(void* handle) {
    for (size_t i = 0; i < watchers_.size(); ++i) {
        // Only addresses are compared, so an unknown or already removed handle just gives -1.
        if (watchers_[i] == handle) {
            delete watchers_[i];
            watchers_.erase(watchers_.begin() + static_cast<std::ptrdiff_t>(i));
            return 0;
        }
    }
    return -1;
}

void PropertyTable::clear() {
    entries_.clear();
    // Snapshot items point into the entries' strings and must go with them. Watchers stay
    // registered and are not called.
    snapshot_.clear();
}

// Lists the newest entry first. The result is good until the next snapshot or change of the table.
const std::vector<PropertyTable::SnapshotItem>& PropertyTable::snapshot() {
    snapshot_.clear();
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        snapshot_.push_back(SnapshotItem{it->name.c_str(), it->kind, it->intValue, it->text.c_str()});
    return snapshot_;
}

std::vector<uint8_t> PropertyTable::serialize() const {
    std::vector<uint8_t> out;
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    };
    auto be16 = [&](size_t v) {
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    };
    // Numbers are big-endian and string lengths count the terminator. An integer named "ab" takes
    // 1 + 2 + 3 + 4 = 10 bytes after the 4-byte entry count.
    be32(static_cast<uint32_t>(entries_.size()));
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        out.push_back(static_cast<uint8_t>(it->kind));
        be16(it->name.size() + 1);
        out.insert(out.end(), it->name.begin(), it->name.end());
        out.push_back(0);
        if (it->kind == kText) {
            be16(it->text.size() + 1);
            out.insert(out.end(), it->text.begin(), it->text.end());
            out.push_back(0);
        } else {
            be32(static_cast<uint32_t>(it->intValue));
        }
    }
    return out;
}

}  // namespace mpeg
