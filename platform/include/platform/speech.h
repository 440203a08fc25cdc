// Text-to-speech: the speech wrapper's handle, voice and rate functions over
// espeak-ng, speaking into memory (no sound card is needed).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace platform::speech {

// espeak-ng speaks 16-bit mono samples at this rate; callers convert to the format they need.
inline constexpr int kSampleRate = 22050;

// The voice used when a voice name is empty or unknown to the engine (the
// suite's default setting "Microsoft Sam" is such a name).
inline constexpr const char* kDefaultEnglishVoice = "en";
inline constexpr const char* kDefaultChineseVoice = "cmn";

// A handle greater than 0 when speech is usable, else 0.
PLATFORM_API int vcInitTts();
// Releases a handle; 1 when it was open, 0 otherwise.
PLATFORM_API int vcUnInitTts(int handle);
// The wrapper's rate scale, -10 (slowest) to 10 (fastest), 0 normal. Returns the
// rate kept (clamped), or -1 for an unknown handle.
PLATFORM_API int vcTtsSetRate(int handle, int rate);
// Selects the voice for the following speech by name (an espeak-ng voice name or
// identifier such as "en-us" or "English_(America)"). Returns 1 when the name is
// known, 0 when the default voice will be used instead, -1 for an unknown handle.
PLATFORM_API int vcTtsSetCharacter(int handle, const char16_t* voiceName);

// Speaks ANSI (GB18030) text with the handle's voice and rate. With chinese set
// a Mandarin voice is used unless the selected voice already speaks Chinese.
// nullopt for an unknown handle, empty text or an engine failure.
PLATFORM_API std::optional<std::vector<std::int16_t>> speakToSamples(int handle, std::string_view ansiText,
                                                                     bool chinese);

// Words per minute that a wrapper rate maps to (exposed for tests).
PLATFORM_API int wordsPerMinute(int rate);

}  // namespace platform::speech
