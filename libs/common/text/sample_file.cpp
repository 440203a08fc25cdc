// Scrambled samples: the beginning of a file with every byte combined with the
// sample key, up to the 80th written byte that is a line end.
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "text/scramble_keys.h"
#include "text/word_tools_exports.h"

namespace {

constexpr int kLineEndLimit = 80;

}  // namespace

CVN_EXPORT int CVN_STDCALL vcESample(const char* sourcePath, const char* destinationPath) {
    if (!sourcePath || !destinationPath) return -1;
    std::FILE* in = platform::paths::openFile(sourcePath, "rb");
    if (!in) return -1;
    std::string sample;
    int lineEnds = 0;
    // The count is of the written bytes, scrambled, that read as a line end:
    // samples already made end where this count says.
    for (int c; lineEnds < kLineEndLimit && (c = std::fgetc(in)) != EOF;) {
        const auto written =
            static_cast<char>(c ^ hxcomm::kSampleKey[sample.size() % hxcomm::kSampleKey.size()]);
        sample.push_back(written);
        if (written == '\r' || written == '\n') ++lineEnds;
    }
    std::fclose(in);
    return platform::files::writeAtomically(platform::paths::fromAnsi(destinationPath), sample) ? 0 : -1;
}
