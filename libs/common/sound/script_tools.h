// Maintenance tools for the per-sentence clips of a timed programme script:
// cut the clips, check that they exist, fetch them from an older library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcProcessTovScript(const char* scriptPath);
CVN_EXPORT int CVN_STDCALL vcVerifyTovScript(const char* scriptPath);
CVN_EXPORT int CVN_STDCALL vcGetOldTovSnd(const char* scriptPath);

namespace cvn::sound {

// The old sentence library that vcGetOldTovSnd reads, inside the program folder.
inline constexpr const char* kOldSentenceIndex = "oldtovsnd\\tovsnd.idx";
inline constexpr const char* kOldSentenceData = "oldtovsnd";

// The clip name of a sentence (without extension): leading blanks dropped,
// full-width punctuation made ASCII, file-name form cut to 63 bytes, made safe.
std::optional<std::string> clipName(std::string_view sentence);

}  // namespace cvn::sound
