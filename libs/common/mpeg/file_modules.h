// The decoder's file modules: "Input From File" (reads a file or standard input and its
// ID3v1 tag) and "Output To File" (raw PCM or WAV).
#pragma once

#include "mpeg/decoder.h"

namespace mpeg {

const InputModuleTable& fileInputModule();
const OutputModuleTable& fileOutputModule();

// The ID3v1 genre name of a number below 80, or nullptr.
const char* id3v1Genre(int number);

}  // namespace mpeg
