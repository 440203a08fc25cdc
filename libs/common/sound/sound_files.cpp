/*
 * Gives the sound code its basic file steps on ANSI paths, which are converted to filesystem paths
 * at the point of use. Deletion and the existence test use error codes, so a missing file is an
 * ordinary outcome there. The conversion and the two cuts run through produced(), which judges
 * them by the file they leave as well as by their return code.
 */
#include "sound/sound_files.h"

#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"
#include "sound/imports.h"

namespace cvn::sound {
namespace {

// A file of zero bytes counts as missing, and so does one whose size cannot be read.
bool nonEmptyFile(std::string_view ansiPath) {
    std::error_code ec;
    auto size = std::filesystem::file_size(platform::paths::fromAnsi(ansiPath), ec);
    return !ec && size > 0;
}

// Runs a step that writes wavAnsi; success only when it reports success and the
// file is there, otherwise whatever it left is removed.
template <typename Step>
bool produced(std::string_view wavAnsi, Step step) {
    // An old target is removed first, or it could pass for the result of a step that wrote
    // nothing. Source and target must therefore be different files.
    removeFile(wavAnsi);
    if (step() && nonEmptyFile(wavAnsi)) return true;
    removeFile(wavAnsi);
    return false;
}

}  // namespace

bool fileExists(std::string_view ansiPath) {
    if (ansiPath.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::paths::fromAnsi(ansiPath), ec);
}

void removeFile(std::string_view ansiPath) {
    if (ansiPath.empty()) return;
    std::error_code ec;
    std::filesystem::remove(platform::paths::fromAnsi(ansiPath), ec);
}

bool copyFile(std::string_view sourceAnsi, std::string_view targetAnsi) {
    // The whole source is held in memory before the target is written.
    std::optional<std::string> bytes = platform::files::readAll(platform::paths::fromAnsi(sourceAnsi));
    if (!bytes) return false;
    return platform::files::writeAtomically(platform::paths::fromAnsi(targetAnsi), *bytes);
}

bool convertMp3ToWav(std::string_view mp3Ansi, std::string_view wavAnsi) {
    std::string mp3(mp3Ansi), wav(wavAnsi);
    return produced(wav, [&] { return vcMp3ToWav(mp3.c_str(), wav.c_str(), nullptr) == 0; });
}

bool cutMp3ToWav(std::string_view mp3Ansi, std::string_view wavAnsi, int startMs, int endMs) {
    std::string mp3(mp3Ansi), wav(wavAnsi);
    return produced(wav, [&] { return vcExtractMp3ToWav(mp3.c_str(), wav.c_str(), startMs, endMs, 0) == 0; });
}

bool cutWavToWav(std::string_view sourceAnsi, std::string_view wavAnsi, int startMs, int endMs) {
    std::string source(sourceAnsi), wav(wavAnsi);
    // This call reports success with 1, whereas the two MP3 calls above use 0.
    return produced(
        wav, [&] { return vcExtractWaveSeg(source.c_str(), wav.c_str(), startMs, endMs, nullptr, 0) == 1; });
}

std::string temporaryFolder() {
    std::filesystem::path folder = platform::paths::programPath("alltmpfile");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return platform::paths::toAnsi(folder);
}

std::string temporaryFile(std::string_view stem, std::string_view extension) {
    std::filesystem::path base = platform::paths::fromAnsi(temporaryFolder() + "/" + std::string(stem));
    std::filesystem::path unique = platform::files::temporaryBeside(base);
    // temporaryBeside created the file empty; the caller writes it under the extension.
    std::error_code ec;
    // What the caller gets is a name, not a file: the placeholder goes, and the extension is added
    // to its unique name.
    std::filesystem::remove(unique, ec);
    return platform::paths::toAnsi(unique) + std::string(extension);
}

}  // namespace cvn::sound
