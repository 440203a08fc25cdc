// Result codes of the decoder engine and its modules (0 is success). They stay inside the
// library: the exported functions turn them into their own results.
#pragma once

namespace mpeg {

inline constexpr int kErrNoMethod = -1;
inline constexpr int kErrMemory = -100;
inline constexpr int kErrArgument = -102;
inline constexpr int kErrState = -103;
inline constexpr int kErrPassing = -104;
inline constexpr int kErrVersion = -106;
inline constexpr int kErrOpen = -500;
inline constexpr int kErrPermission = -504;
inline constexpr int kErrNoModuleId = -507;
inline constexpr int kErrNoInputModule = -508;
inline constexpr int kErrNoOutputModule = -509;
inline constexpr int kErrNotFound = -513;
inline constexpr int kErrEndOfInput = -514;
inline constexpr int kErrNoCodec = -600;
inline constexpr int kErrBadFrame = -700;
inline constexpr int kErrNoProperty = -900;
inline constexpr int kErrPropertyKind = -901;

inline constexpr unsigned kModuleVersion = 0x00040400u;
inline bool moduleVersionOk(unsigned v) {
    return ((v >> 8) & 0xFFFFu) == 0x0404u;
}

}  // namespace mpeg
