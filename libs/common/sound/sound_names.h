// Names of sound files: the file-name form of a sentence, a word's MP3 path from
// its digest, and the safe single-component names that recordings and clips use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "sound/sound_name_rules.h"

CVN_EXPORT int CVN_STDCALL vcGetFileNameEnglish(const char* source, char* target);
CVN_EXPORT int CVN_STDCALL vcConvertToSearchingSentence(char* text);
CVN_EXPORT int CVN_STDCALL vcWordSndFileName(const char* word, char* target);

namespace cvn::sound {

// The word's relative MP3 path ("a/ab/<digest>.mp3"); empty for an empty word.
std::string wordSoundPath(std::string_view word);

// folder (ANSI, may be empty for the current folder) joined with a safe name and
// an extension; nullopt when the name is not safe or the result would leave the folder.
std::optional<std::filesystem::path> fileInFolder(std::string_view ansiFolder, std::string_view name,
                                                  std::string_view extension);

}  // namespace cvn::sound
