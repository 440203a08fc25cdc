// Exports of sentence cutting and the small WAV and file utilities.
#include "qbsupervtr_exports.h"

#include <fnmatch.h>
#include <strings.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "ansi_length.h"
#include "digest_job.h"
#include "hxcomm_imports.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "wave/pcm_convert.h"
#include "wave/segment.h"
#include "wave/wave_file.h"

namespace fs = std::filesystem;
using platform::codepage::fromC;

namespace {

constexpr std::size_t kParameterBytes = 20;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The file name without folder and without the part from its last ".".
std::string baseName(const char* path) {
    std::string name(fromC(path));
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    char extension[300] = {};
    if (name.size() < sizeof extension) {
        const int n = vcGetFileExtName(name.c_str(), extension);
        if (n > 0 && static_cast<std::size_t>(n) <= name.size()) name.resize(name.size() - static_cast<std::size_t>(n));
    }
    return name;
}

bool exists(const std::string& ansiPath) {
    std::error_code ec;
    return fs::exists(platform::paths::fromAnsi(ansiPath), ec);
}

}  // namespace

// Copies start..end ms into a new WAV through the caller's buffer, which must be given.
CVN_EXPORT int CVN_STDCALL vcExtractWaveSeg(const char* source, const char* target, int startMs, int endMs,
                                            char* buffer, int bufferSize) {
    if (!buffer || bufferSize <= 0) return -1;
    cvn::wave::SegmentRequest r;
    r.source = fromC(source);
    r.target = fromC(target);
    r.startMs = startMs;
    r.endMs = endMs;
    r.buffer = buffer;
    r.bufferSize = bufferSize;
    return cvn::wave::extractWaveSegment(r);
}

// 1 when the source is already mono (nothing written), 0 after writing the
// first channel into the target, -1 on failure.
CVN_EXPORT int CVN_STDCALL vcSteroToMono(const char* source, const char* target) {
    using cvn::wave::MonoResult;
    switch (cvn::wave::stereoFileToMono(fromC(source), fromC(target), cvn::wave::MonoMix::FirstChannel, false)) {
        case MonoResult::AlreadyMono: return 1;
        case MonoResult::Converted: return 0;
        case MonoResult::Failed: break;
    }
    return -1;
}

CVN_EXPORT int CVN_STDCALL vcIsWaveFile(const char* path) {
    cvn::wave::CWaveFile w;
    w.SetFormatBlock({}, fromC(path));
    if (w.OpenToRead() != 1) return 0;
    const int bits = w.format().bitsPerSample;
    return bits == 8 || bits == 16 ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcIsMp3File(const char* path) {
    const std::string_view p = fromC(path);
    return p.size() > 3 && ::strncasecmp(p.data() + p.size() - 4, ".mp3", 4) == 0 ? 1 : 0;
}

// Looks for a fresh digest of the medium in "temp\", else a digest beside the
// medium (copied into "temp\").
CVN_EXPORT int CVN_STDCALL vcIfDigestFileExist(const char* mediaPath) {
    if (!mediaPath) return 0;
    std::string& digest = cvn::recording::digestJob().digestPath;
    digest = "temp\\" + baseName(mediaPath) + ".tmp";
    if (exists(digest) && vcIsSameTimeFiles(mediaPath, digest.c_str()) == 1) return 1;
    std::string beside(mediaPath);
    char extension[300] = {};
    const int n = beside.size() < sizeof extension ? vcGetFileExtName(beside.c_str(), extension) : 0;
    if (n > 0) beside.resize(beside.size() - static_cast<std::size_t>(n));
    beside += ".tmp";
    if (!exists(beside)) return 0;
    std::error_code ec;
    fs::copy_file(platform::paths::fromAnsi(beside), platform::paths::fromAnsi(digest),
                  fs::copy_options::overwrite_existing, ec);
    return ec ? 0 : 1;
}

// A fresh parameter file of the medium in "temp\". A stale or missing one is
// not replaced by some other file: the caller measures the medium again.
CVN_EXPORT int CVN_STDCALL vcIfSoundParaFileExist(const char* mediaPath) {
    if (!mediaPath) return 0;
    const std::string parameters = "temp\\" + baseName(mediaPath) + ".par";
    return exists(parameters) && vcIsSameTimeFiles(mediaPath, parameters.c_str()) == 1 ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcWriteSoundFilePara(const char* mediaPath, const char* parameterPath, const void* block) {
    if (!block || !parameterPath) return -1;
    const std::string_view bytes(static_cast<const char*>(block), kParameterBytes);
    if (!platform::files::writeAtomically(platform::paths::fromAnsi(parameterPath), bytes)) return -1;
    if (mediaPath) vcSetSameFileTime(mediaPath, parameterPath);
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcReadSoundFilePara(const char* parameterPath, void* block) {
    std::FILE* f = platform::paths::openFile(fromC(parameterPath), "rb");
    if (!f) return -1;
    char bytes[kParameterBytes];
    const bool ok = std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes;
    std::fclose(f);
    if (!ok || !block) return -1;
    std::memcpy(block, bytes, sizeof bytes);
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcOffsetToTime(int rate, int bits, int channels, int bytes) {
    const long long perSecond = static_cast<long long>(rate) * bits * channels / 8;
    if (perSecond <= 0) return 0;
    return static_cast<int>(static_cast<long long>(bytes) * 1000 / perSecond);
}

// Copies every file of the source folder matching the pattern (wildcards * and
// ?, any letter case; "*.*" is every file, with or without a dot) into the
// target folder. A file there is replaced whole or not at all.
CVN_EXPORT int CVN_STDCALL vcStrongCopyFile(const char* targetFolder, const char* pattern, const char* sourceFolder) {
    const fs::path from = platform::paths::fromAnsi(fromC(sourceFolder));
    const fs::path to = platform::paths::fromAnsi(fromC(targetFolder));
    const std::string glob =
        fromC(pattern) == "*.*" ? "*" : platform::paths::fromAnsi(fromC(pattern)).string();
    std::error_code ec;
    int matched = 0;
    bool ok = true;
    for (fs::directory_iterator it(from.empty() ? fs::path(".") : from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (::fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        ++matched;
        // The common library's copy: whole or not at all, with the source's times.
        const std::string source = platform::paths::toAnsi(it->path());
        const std::string target = platform::paths::toAnsi(to / name);
        if (vcCopyFile(source.c_str(), target.c_str()) != 1) ok = false;
    }
    if (matched == 0) return -1;
    return ok ? 1 : 0;
}

// Characters up to and including the last folder separator, -1 when there is
// none; a separator that is the very first character is not looked at.
CVN_EXPORT int CVN_STDCALL vcFindLastSlash(const char* path) {
    const std::string_view p = fromC(path);
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < p.size(); i += platform::codepage::charLength(p, i))
        if (isSeparator(p[i]) && i > 0) last = i;
    if (last == std::string_view::npos) return -1;
    return cvn::recording::ansiLength(p.substr(0, last + 1));
}

CVN_EXPORT int CVN_STDCALL vcStrcmp(const char* a, const char* b) {
    return ::strcasecmp(a ? a : "", b ? b : "");
}

CVN_EXPORT int CVN_STDCALL vcIfCtrlPressed() { return platform::ui::isCtrlPressed() ? 1 : 0; }

// The playback path of the interface is never fed: these do nothing.
CVN_EXPORT int CVN_STDCALL vcReturnFileStopPos() { return 0; }
CVN_EXPORT void CVN_STDCALL vcPlaySample() {}
CVN_EXPORT void CVN_STDCALL vcQbsupervtrNop() {}
