// Scrambled samples: the beginning of a file (up to its 80th line-end byte)
// with every byte combined with the sample key.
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
    // The line ends are those of the text: scrambled bytes seldom look like one.
    for (int c; lineEnds < kLineEndLimit && (c = std::fgetc(in)) != EOF;) {
        sample.push_back(
            static_cast<char>(c ^ hxcomm::kSampleKey[sample.size() % hxcomm::kSampleKey.size()]));
        if (c == '\r' || c == '\n') ++lineEnds;
    }
    std::fclose(in);
    return platform::files::writeAtomically(platform::paths::fromAnsi(destinationPath), sample) ? 0 : -1;
}
