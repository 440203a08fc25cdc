// Open file streams lent to the programs as 32-bit handles (a 64-bit stream
// pointer does not fit the programs' 32-bit record field). Unknown or closed
// handles give nullptr; handles are not reused while the library is loaded.
#pragma once

#include <cstdint>
#include <cstdio>

namespace hxcomm {

std::int32_t lendStream(std::FILE* stream);
std::FILE* streamFor(std::int32_t handle);
// Closes and forgets the stream; the fclose result, or EOF for an unknown handle.
int closeStream(std::int32_t handle);

}  // namespace hxcomm
