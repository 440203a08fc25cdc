// Word-sentence linkage: bcWordSummary_Init over a book of 5,000 records with
// 2,000 distinct marked words (8,000 marks), and from the chain's choice of a
// sentence 50 minutes into a one-hour 128 kbit/s MP3 to libmpv playing its cut
// (the cut alone is also timed at the start of the MP3 and at minute 50).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "hour_of_tones.h"
#include "media_control.h"
#include "platform/paths.h"
#include "qt_core_app.h"
#include "record_file.h"
#include "sentence.h"
#include "sound/imports.h"
#include "summary_exports.h"
#include "test_env.h"
#include "word_summary_form.h"

namespace {

constexpr int kRecords = 5000;
constexpr int kDistinctWords = 2000;
constexpr const char* kSentenceBase = "alltmpfile\\tmpsentencesnd";

// Word m of the book: four letters from its number, every third one capitalised
// so that the summary merges spellings.
std::string wordOf(int mark) {
    const int id = mark % kDistinctWords;
    std::string word = "w";
    for (int n = id, i = 0; i < 3; ++i, n /= 26) word += static_cast<char>('a' + n % 26);
    if (mark % 3 == 0) word[0] = 'W';
    return word;
}

struct Book {
    cvn::test::TempHome home;
    Book() {
        TRecordFile<CSentence> book;
        book.SetFileName("book.dat");
        book.Open(1);
        int mark = 0;
        for (int i = 0; i < kRecords; ++i) {
            // Three records in five hold two marks, the others one: 8,000 in all.
            std::string english = "Here is a sentence with ";
            const int marks = i % 5 < 3 ? 2 : 1;
            for (int k = 0; k < marks; ++k, ++mark) {
                const bool key = mark % 2 == 0;
                english +=
                    std::string(key ? "\x01" : "\x03") + wordOf(mark) + (key ? "\x02" : "\x04") + " and ";
            }
            english += "more words.";
            CSentence r;
            r.Clear();
            r.SetEnglish(english);
            r.SetChinese("\xBE\xE4\xD7\xD3");
            r.SetSoundFile("lesson.mp3");
            r.start = i * 3000;
            r.end = r.start + 2500;
            book.Append(r);
        }
        book.Close();
    }
};

void BM_InitFiveThousandRecords(benchmark::State& state) {
    static Book book;
    for (auto _ : state) {
        if (bcWordSummary_Init("book.dat", 0, kRecords, 2, "sum", "sum.lib") != 0)
            state.SkipWithError("the summary was not written");
    }
    state.counters["words"] = static_cast<double>(std::filesystem::file_size(book.home.path("sum")) / 4);
}
BENCHMARK(BM_InitFiveThousandRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program folder with "hour.mp3", made on first use.
void hourLesson() {
    static cvn::bench::HourOfTonesHome instance;
}

void BM_CutAtMinute(benchmark::State& state) {
    hourLesson();
    const int start = static_cast<int>(state.range(0)) * 60 * 1000;
    const std::string wav = platform::paths::fromAnsi(std::string(kSentenceBase) + ".wav").string();
    for (auto _ : state) {
        if (vcExtractMp3ToWav("hour.mp3", wav.c_str(), start, start + 3500, 0) != 0)
            state.SkipWithError("the cut failed");
    }
}
BENCHMARK(BM_CutAtMinute)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChainChoiceToPlaying(benchmark::State& state) {
    hourLesson();
    const lexpad::CSndSource sentence{"hour.mp3", 50 * 60 * 1000, 50 * 60 * 1000 + 3500};
    lexpad::MediaControl player;
    for (auto _ : state) {
        sentence.ExtractAndPlay(&player, kSentenceBase);
        if (!cvn::test::waitFor([&] { return player.isPlaying(); }, 5000))
            state.SkipWithError("the sentence did not play");
        state.PauseTiming();
        lexpad::StopMediaPlayer(&player);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChainChoiceToPlaying)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return cvn::bench::runBenchmarksInGuiApp(argc, argv);
}
