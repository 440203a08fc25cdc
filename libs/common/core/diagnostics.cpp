/*
 * Answers five calls with a plain 0 and offers two that print to standard error: one prints a
 * caller's record and refills it, the other prints a line of a stream looked up by number. Every
 * export here returns 0, so the result tells a caller nothing about success.
 */
#include "core/diagnostics.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/stream_table.h"

namespace {

const char kSampleText[] = "tmptmp";

// The original showed message boxes titled "dll"; a library without windows
// reports on standard error instead.
void report(const std::string& text) {
    std::fprintf(stderr, "dll: %s\n", text.c_str());
}

// The caller's array may be full without a terminator, so the length is bounded by N.
template <std::size_t N>
std::string field(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcLoadHxcommon() {
    return 0;
}
CVN_EXPORT int CVN_STDCALL vcVersionInfo() {
    return 0;
}
CVN_EXPORT int CVN_STDCALL vcTestDebug() {
    return 0;
}
CVN_EXPORT int CVN_STDCALL vcTmpTest() {
    return 0;
}
CVN_EXPORT int CVN_STDCALL vcLoadPocketWords() {
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcTest(DiagnosticRecord* record) {
    if (!record) return 0;
    report(field(record->secondText));
    report(field(record->firstText));
    if (record->pointer) report(std::string(record->pointer, strnlen(record->pointer, 1000)));
    DiagnosticRecord sample{};
    for (int i = 0; i < 4; ++i) sample.numbers[i] = i + 1;
    std::strcpy(sample.firstText, "szIdxFile");
    std::strcpy(sample.secondText, "szLibFile");
    // Nineteen digits and the terminator fill the 20 bytes exactly.
    std::strcpy(sample.digits, "1234567890123456789");
    sample.count = 17;
    for (int i = 0; i < 7; ++i) sample.series[i] = i;
    // Points at static text, which stays valid after the return and must not be freed by the
    // caller.
    sample.pointer = kSampleText;
    *record = sample;
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcTest2(std::int32_t stream) {
    std::FILE* f = hxcomm::streamFor(stream);
    if (!f) return 0;
    char line[98];
    if (std::fgets(line, sizeof line, f)) report(line);
    return 0;
}
