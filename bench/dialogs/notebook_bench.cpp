// A generated notebook of 10,000 words in 20 lessons: loading the window filtered
// to one lesson up to filled rows, sorting by source and by time, the close after
// 100 deletions when it compacts the data file, and adding a word without a window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "book_in_mem.h"
#include "notebook_exports.h"
#include "notebook_file.h"
#include "qt_app.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
// With 20 lessons, each gets 500 words, numbered 1 to 500. The filter "#vas|lesson7|1|500" below
// spells out that range, so change it together with these two constants.
constexpr int kWords = 10000;
constexpr int kLessons = 20;

// The generated notebook, made once in a private program folder.
struct Generated {
    // The member home is constructed before this body runs, so the temporary program folder
    // already exists when the records are written.
    Generated() {
        cvn::test::guiApp();
        lexpad::NotebookFile notebook;
        notebook.SetFileNames("NB", nullptr);
        for (int i = 0; i < kWords; ++i) {
            const std::string n = std::to_string(i);
            // The lesson cycles with i and the number rises once per full cycle: word147 gets 147
            // % 20 = 7 and 147 / 20 + 1 = 8, giving "#vas|lesson7|8".
            const std::string source =
                "#vas|lesson" + std::to_string(i % kLessons) + "|" + std::to_string(i / kLessons + 1);
            // The sentence literal is split after \x06 because a hex escape takes in every hex
            // digit that follows it: joined up, the A of "A sample" would become part of the
            // character code.
            notebook.AppendRecord("word" + n, "n. meaning of word " + n, "w2:d", source,
                                  "\x06"
                                  "A sample sentence with word" +
                                      n + ".",
                                  true);
        }
    }
    cvn::test::TempHome home;
};

// Built on the first call and kept until the program ends. Benchmarks call this before their timed
// loop, so that writing 10,000 records never counts in a figure.
Generated& generated() {
    static Generated instance;
    return instance;
}

void BM_LoadFilteredToFilledRows(benchmark::State& state) {
    generated();
    for (auto _ : state) {
        const int result =
            bcNote_LoadEx(0, "NB", nullptr, "zudovadavirazer", -1, -1, -1, -1, 0, "#vas|lesson7|1|500");
        benchmark::DoNotOptimize(result);
        // Closing the window and handling the events it leaves behind happen off the clock, so
        // they burden neither this load nor the next one.
        state.PauseTiming();
        bcNote_Close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFilteredToFilledRows)->Unit(benchmark::kMillisecond);

// A loaded book of every word with its source numbers.
struct LoadedBook {
    // NB has to exist before it can be read, hence generated() first.
    LoadedBook() {
        generated();
        notebook.SetFileNames("NB", nullptr);
        book.Load(notebook);
        notebook.OpenData("rb");
        book.ApplySourceFilter(notebook, nullptr);
    }
    lexpad::NotebookFile notebook;
    lexpad::CTamrikBookInMem book;
};

// Each pass first puts the list back in time order with the clock paused. Without that, every pass
// after the first would sort a list already in source order.
void BM_SortBySource(benchmark::State& state) {
    LoadedBook loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.book.SortByTime();
        state.ResumeTiming();
        loaded.book.SortBySource();
    }
}
BENCHMARK(BM_SortBySource)->Unit(benchmark::kMillisecond);

// The mirror image of the benchmark above: the untimed source sort gives each timed sort a list in
// the other order.
void BM_SortByTime(benchmark::State& state) {
    LoadedBook loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.book.SortBySource();
        state.ResumeTiming();
        loaded.book.SortByTime();
    }
}
BENCHMARK(BM_SortByTime)->Unit(benchmark::kMillisecond);

void BM_CloseAfter100DeletionsCompacting(benchmark::State& state) {
    LoadedBook loaded;
    std::vector<std::int32_t> offsets;
    for (int p = 0; p < loaded.book.listedCount(); ++p) offsets.push_back(loaded.book.offsetAt(p));
    // Marks 100 different entries, spread over the list, as deleted: positions 0, 97, 194 and so
    // on up to 99 * 97 = 9603, which stays below 10,000. A smaller kWords would need a smaller
    // step.
    for (int i = 0; i < 100; ++i) offsets[static_cast<std::size_t>(i * 97)] = -1;
    const fs::path home = generated().home.home();
    for (auto _ : state) {
        // The offsets were taken from NB and fit only a file laid out like it, so each pass
        // rewrites a fresh copy and NB stays intact for the other benchmarks. The work object is
        // set up off the clock but destroyed while it runs, so its destruction is timed.
        state.PauseTiming();
        fs::copy_file(home / "NB", home / "WORK", fs::copy_options::overwrite_existing);
        fs::copy_file(home / "NB.lib", home / "WORK.lib", fs::copy_options::overwrite_existing);
        lexpad::NotebookFile work;
        work.SetFileNames("WORK", nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(work.Rewrite(offsets, true));
    }
}
BENCHMARK(BM_CloseAfter100DeletionsCompacting)->Unit(benchmark::kMillisecond);

void BM_AddWordWithoutAWindow(benchmark::State& state) {
    const fs::path home = generated().home.home();
    // Copied once per call, not per pass, so each addition meets the file as the previous one left
    // it. The benchmark library may call this function several times while it settles the
    // iteration count; copy_file would throw on the second call without overwrite_existing.
    fs::copy_file(home / "NB", home / "ADD", fs::copy_options::overwrite_existing);
    fs::copy_file(home / "NB.lib", home / "ADD.lib", fs::copy_options::overwrite_existing);
    for (auto _ : state)
        bcNote_AddWord("ADD", nullptr, "stop", "v. to halt", "[st0p]", "#vas|lesson1|3", "\x06Stop here.",
                       -1);
}
BENCHMARK(BM_AddWordWithoutAWindow)->Unit(benchmark::kMillisecond);

}  // namespace
