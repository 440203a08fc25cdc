/*
 * Keeps a notebook's index as numbered slots: offsets_ and sources_ run parallel by slot, and
 * order_ lists the slots shown. Sorting and filtering touch order_ alone, while a deletion also
 * sets the slot's offset to -1, which Rewrite leaves out on saving. Load comes first, since it
 * sizes the arrays that the other methods index.
 */
#include "book_in_mem.h"

#include <algorithm>

#include "notebook_file.h"
#include "source_numbers.h"

namespace lexpad {

bool CTamrikBookInMem::Load(NotebookFile& notebook) {
    if (!notebook.OpenIndex("rb")) return false;
    const std::vector<std::int32_t> read = notebook.ReadIndex();
    notebook.CloseIndex();
    const int count = static_cast<int>(read.size());
    // Spare slots for added words: 40 entries give 140 slots, of which 40 to 139 hold -1 and so
    // count as nothing in a rewrite.
    offsets_.assign(static_cast<std::size_t>(count + kMaxAdded), -1);
    sources_.assign(offsets_.size(), 0);
    std::copy(read.begin(), read.end(), offsets_.begin());
    order_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order_[static_cast<std::size_t>(i)] = i;
    loaded_ = used_ = count;
    changed_ = false;
    return true;
}

void CTamrikBookInMem::ApplySourceFilter(NotebookFile& notebook, const char* filter) {
    const std::vector<std::int32_t> loaded(offsets_.begin(), offsets_.begin() + loaded_);
    const std::vector<std::int32_t> numbers = notebook.ReadSources(loaded, filter);
    std::copy(numbers.begin(), numbers.end(), sources_.begin());
}

void CTamrikBookInMem::DropFiltered() {
    // Only the listing shrinks; the offsets stay, so filtered words survive a later save.
    std::erase_if(order_, [this](int slot) { return sources_[static_cast<std::size_t>(slot)] == -1; });
}

int CTamrikBookInMem::AddWord(std::int32_t offset, std::string_view source) {
    // Removing words frees no slot, so the limit counts additions and not the words still listed.
    if (used_ - loaded_ >= kMaxAdded || used_ >= capacity()) return -1;
    const int slot = used_++;
    offsets_[static_cast<std::size_t>(slot)] = offset;
    sources_[static_cast<std::size_t>(slot)] = sourceNumberOfText(source);
    order_.push_back(slot);
    return 1;
}

void CTamrikBookInMem::RemoveAt(int position) {
    if (position < 0 || position >= listedCount()) return;
    // The offset is marked first, because slotAt needs the entry that the next line erases.
    offsets_[static_cast<std::size_t>(slotAt(position))] = -1;
    order_.erase(order_.begin() + position);
    changed_ = true;
}

void CTamrikBookInMem::RemoveAll() {
    for (int slot : order_) offsets_[static_cast<std::size_t>(slot)] = -1;
    order_.clear();
    changed_ = true;
}

bool CTamrikBookInMem::SaveIfChanged(NotebookFile& notebook) {
    return !changed_ || notebook.Rewrite(offsets_);
}

void CTamrikBookInMem::SortBySource() {
    std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
        return sources_[static_cast<std::size_t>(a)] < sources_[static_cast<std::size_t>(b)];
    });
}

void CTamrikBookInMem::SortByTime() {
    // Slots are numbered in index order with additions at the end, so sorting the slot numbers
    // restores the order of storing.
    std::sort(order_.begin(), order_.end());
}

int CTamrikBookInMem::positionOfSlot(int slot) const {
    const auto it = std::find(order_.begin(), order_.end(), slot);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

}  // namespace lexpad
