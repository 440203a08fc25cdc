// Open file streams lent to the programs as 32-bit handles (a 64-bit stream
// pointer does not fit the programs' 32-bit record field). Unknown or closed
// handles give nullptr; handles are not reused while the library is loaded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace hxcomm {

std::int32_t lendStream(std::FILE* stream);
std::FILE* streamFor(std::int32_t handle);
// Closes and forgets the stream; the fclose result, or EOF for an unknown handle.
int closeStream(std::int32_t handle);

// Opens a path for the programs with a stdio mode. A new file ("w" modes) is
// written to a temporary file beside the target and moved over it only when
// it is closed without a write error, so a failed write never destroys the
// file that was there. Returns the handle, or 0 when the file does not open.
std::int32_t openLentStream(const std::filesystem::path& path, const char* mode);

}  // namespace hxcomm
