// File steps that the sound functions share: existence, copies, deletion and
// the conversions and cuts of the WAV and MPEG areas, each reporting success
// only when its output really exists (a failed step leaves no partial file).
#pragma once

#include <string>
#include <string_view>

namespace cvn::sound {

bool fileExists(std::string_view ansiPath);
void removeFile(std::string_view ansiPath);
// Copies with overwrite through a temporary file.
bool copyFile(std::string_view sourceAnsi, std::string_view targetAnsi);
// Whole MP3 to WAV.
bool convertMp3ToWav(std::string_view mp3Ansi, std::string_view wavAnsi);
// Cuts start..end ms (end < 0: to the end) of an MP3 or a WAV into a new WAV.
bool cutMp3ToWav(std::string_view mp3Ansi, std::string_view wavAnsi, int startMs, int endMs);
bool cutWavToWav(std::string_view sourceAnsi, std::string_view wavAnsi, int startMs, int endMs);
// The program's own folder for temporary sound files ("alltmpfile"), created when missing.
std::string temporaryFolder();
// A fresh unique file name inside the temporary folder, with the extension.
std::string temporaryFile(std::string_view stem, std::string_view extension);

}  // namespace cvn::sound
