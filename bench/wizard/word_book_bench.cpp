// A word book of 10,000 words: the search for a word and an add at position 0.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/files.h"
#include "test_env.h"
#include "vocab/books/tamrik_book_exports.h"
#include "vocab/notebook_record.h"

namespace {

constexpr int kWords = 10000;

class WordBook {
public:
    WordBook() {
        for (int i = 0; i < kWords; ++i) {
            const auto offset = static_cast<std::uint32_t>(data.size());
            for (int b = 0; b < 4; ++b) index.push_back(static_cast<char>(offset >> (8 * b)));
            const std::string word = "word" + std::to_string(i);
            data +=
                cvn::vocab::encodeWordRecord({word, "n. a meaning of the word", "w3:d", "#vas|book|1", ""},
                                             cvn::vocab::kWordBookSeparator, true);
        }
        restore();
        handle = vcCTamrikBook_New();
        vcCTamrikBook_SetBookFileName(handle, "book", nullptr);
    }
    void restore() const {
        platform::files::writeAtomically("book", index);
        platform::files::writeAtomically("book.lib", data);
    }
    cvn::test::TempHome home;
    std::string index, data;
    int handle = 0;
};

WordBook& book() {
    static WordBook b;
    return b;
}

// The word sought is the last one (arg 0) or absent (arg 1): every record is read.
void BM_IfWordInBook(benchmark::State& state) {
    const std::string word = state.range(0) == 0 ? "word" + std::to_string(kWords - 1) : "absent";
    for (auto _ : state) benchmark::DoNotOptimize(vcCTamrikBook_IfWordInBook(book().handle, word.c_str()));
}
BENCHMARK(BM_IfWordInBook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AddWordAtPositionZero(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vcCTamrikBook_AddWord(book().handle, 0, 0, "first", "n. the first", "f3:st", "", "", 0, 1));
        state.PauseTiming();
        book().restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddWordAtPositionZero)->Unit(benchmark::kMillisecond);

}  // namespace
