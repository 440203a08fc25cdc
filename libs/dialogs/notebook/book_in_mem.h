// The in-memory book of an open notebook window: which records are listed and
// in what order, their source numbers, the words added and the deletions that
// reach the files only when the window closes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lexpad {

class NotebookFile;

class CTamrikBookInMem {
public:
    static constexpr int kMaxAdded = 100;

    // Reads the index; false when it does not open.
    bool Load(NotebookFile& notebook);
    // Source numbers of every loaded slot (filter may be null).
    void ApplySourceFilter(NotebookFile& notebook, const char* filter);
    // Removes from the list every word whose source number is -1.
    void DropFiltered();
    // A word appended while the window is open; -1 when 100 were added since loading.
    int AddWord(std::int32_t offset, std::string_view source);
    void RemoveAt(int position);
    void RemoveAll();
    // Rewrites the notebook when something was deleted; false when that failed
    // (the files then stay as they were).
    bool SaveIfChanged(NotebookFile& notebook);
    // Ascending source numbers, equal ones keeping their order; or the order of storing.
    void SortBySource();
    void SortByTime();

    int listedCount() const { return static_cast<int>(order_.size()); }
    int loadedCount() const { return loaded_; }
    int usedSlots() const { return used_; }
    int capacity() const { return static_cast<int>(offsets_.size()); }
    bool changed() const { return changed_; }
    // The slot shown at a listed position.
    int slotAt(int position) const { return order_[static_cast<std::size_t>(position)]; }
    std::int32_t offsetAt(int position) const { return offsets_[static_cast<std::size_t>(slotAt(position))]; }
    std::int32_t sourceAt(int position) const { return sources_[static_cast<std::size_t>(slotAt(position))]; }
    // The listed position of a slot, -1 when it is not listed.
    int positionOfSlot(int slot) const;

private:
    std::vector<std::int32_t> offsets_;
    std::vector<std::int32_t> sources_;
    std::vector<int> order_;
    int loaded_ = 0;
    int used_ = 0;
    bool changed_ = false;
};

}  // namespace lexpad
