/*
 * Hands out zero-filled blocks from the C heap and frees only those whose record still carries the
 * address of kProcessHeap as its mark.
 */
#include "core/memory.h"

#include <cstdlib>

namespace {
// Stands for "the process heap" in the block's first field.
int kProcessHeap = 0;
}  // namespace

CVN_EXPORT void* CVN_STDCALL AllocMemory(MemoryBlock* block, int byteCount) {
    if (!block || byteCount < 0) return nullptr;
    // calloc may give null for zero bytes, so an empty request gets one byte.
    void* data = std::calloc(byteCount > 0 ? static_cast<std::size_t>(byteCount) : 1, 1);
    block->heap = data ? &kProcessHeap : nullptr;
    block->data = data;
    return data;
}

CVN_EXPORT int CVN_STDCALL FreeMemory(MemoryBlock* block) {
    if (!block || block->heap != &kProcessHeap || !block->data) return 0;
    std::free(block->data);
    block->heap = nullptr;
    block->data = nullptr;
    return 1;
}
