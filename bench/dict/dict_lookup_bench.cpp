// Opening the shipped dictionary and looking words up: found, found through an
// ending-removal step, and missing (which tries every step).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "dict/ec_dict_exports.h"

namespace {

const std::string kIndex = std::string(CVN_BUILT_DICT) + "/cvndictec.idx";
const std::string kText = std::string(CVN_BUILT_DICT) + "/cvndictec.lib";

// The order matters: BM_LookUpKind picks words by position, so each row must keep eight words of
// one kind: found, found through an ending, missing.
const std::vector<const char*> kWords = {
    "stop",    "make",     "study",      "abandon",  "zebra",    "language",  "computer", "water",
    "stopped", "making",   "studies",    "bigger",   "running",  "walked",    "boxes",    "larger",
    "xqzvk",   "blorfing", "unwordable", "zzzzzed",  "qwerties", "frobbed",   "snarkest", "glimmers",
};

// Each iteration is one pass over count words beginning at from; from + count must not exceed the
// list's 24, as nothing checks it. Every word is copied into the local buffer again before its
// search, so the list itself is never handed over. The meaning is fetched only when the search
// returns 1, so a missing word costs the search alone, yet still counts as a look-up.
void lookUpAll(int handle, benchmark::State& state, std::size_t from = 0, std::size_t count = 24) {
    std::int64_t lookups = 0;
    char word[64];
    char meaning[6000];
    char phonetics[6000];
    for (auto _ : state) {
        for (std::size_t i = from; i < from + count; ++i) {
            std::strcpy(word, kWords[i]);
            if (vcEcDict_Search(handle, word, 1, 0) == 1) vcEcDict_GetMeanOrPron(handle, meaning, phonetics);
            ++lookups;
        }
    }
    state.SetItemsProcessed(lookups);
}

// 100,000 look-ups of the mixed list (a third found, a third inflected, a third missing).
void BM_LookUpMixedWords(benchmark::State& state) {
    const int handle = vcEcDict_Open(kIndex.c_str(), kText.c_str(), nullptr);
    // A handle below 1 means the dictionary did not open; the benchmark then reports an error and
    // leaves before the timed loop, with nothing to close.
    if (handle < 1) {
        state.SkipWithError("dictionary not built");
        return;
    }
    lookUpAll(handle, state);
    vcEcDict_Close(handle);
}
// The division truncates to 4166 passes, or 99,984 look-ups; the added pass brings it to 100,008.
// The time shown is for one pass of 24 words.
BENCHMARK(BM_LookUpMixedWords)->Iterations(100000 / 24 + 1)->Unit(benchmark::kMillisecond);

// Each third of the list alone: 0 found, 1 found through an ending, 2 missing.
void BM_LookUpKind(benchmark::State& state) {
    const int handle = vcEcDict_Open(kIndex.c_str(), kText.c_str(), nullptr);
    if (handle < 1) {
        state.SkipWithError("dictionary not built");
        return;
    }
    // The argument selects a row: 2 starts at word 16 and covers 16 to 23.
    lookUpAll(handle, state, static_cast<std::size_t>(state.range(0)) * 8, 8);
    vcEcDict_Close(handle);
}
BENCHMARK(BM_LookUpKind)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Here opening and closing are inside the timed loop, so the figure is the full cost of a single
// look-up with no dictionary held open.
void BM_OpenLookUpClose(benchmark::State& state) {
    char word[64];
    for (auto _ : state) {
        const int handle = vcEcDict_Open(kIndex.c_str(), kText.c_str(), nullptr);
        std::strcpy(word, "stopped");
        benchmark::DoNotOptimize(vcEcDict_Search(handle, word, 1, 0));
        vcEcDict_Close(handle);
    }
}
BENCHMARK(BM_OpenLookUpClose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
