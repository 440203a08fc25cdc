// Heap blocks handed to callers as a record of (heap, pointer).
#pragma once

#include "platform/export.h"

// The caller-owned record. On a 64-bit system both fields are pointer-sized;
// the heap field only marks the block as allocated here.
struct MemoryBlock {
    void* heap;
    void* data;
};

// Zero-filled bytes; the pointer is also stored in the block. Null on failure.
CVN_EXPORT void* CVN_STDCALL AllocMemory(MemoryBlock* block, int byteCount);
// Non-zero on success; the block is cleared so a second free does nothing.
CVN_EXPORT int CVN_STDCALL FreeMemory(MemoryBlock* block);
