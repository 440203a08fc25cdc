// The scheduler's list operations, queries and file rewrites on a history of
// 10,000 records (a book learned for two months), with the atomic replace.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "test_env.h"
#include "vocab/wizard/history_record.h"
#include "vocab/wizard/random_source.h"
#include "vocab/wizard/wizard_exports.h"

namespace {

using cvn::vocab::HistoryRecord;

constexpr int kRecords = 10000;
// Every date in the history is counted back from this day number and stored in 16 bits, so it must
// stay well below 65536.
constexpr int kToday = 41700;

// Two thirds learned over the last 60 days at various stages, a third new.
std::string historyBytes() {
    // Sized in full up front, because each record is encoded in place at offset k * kSize rather
    // than appended.
    std::string bytes(static_cast<std::size_t>(kRecords) * HistoryRecord::kSize, '\0');
    for (int k = 0; k < kRecords; ++k) {
        HistoryRecord r = HistoryRecord::blank(k);
        // Multiples of 3 keep the blank record, which leaves 3,334 new and 6,666 learned. The
        // fields come from remainders of k, so every run gets the same history. For k = 61 the
        // first learn date is 41700 - 60 + 1 = 41641, with 5 reviews on 41642, 41645, 41648, 41651
        // and 41654, 8 showings and 1 pass.
        if (k % 3 != 0) {
            r.nFirstLearnDate = static_cast<std::uint16_t>(kToday - 60 + k % 60);
            r.nItemAttr = k % 17 == 0 ? cvn::vocab::WA_LEARNING_FINISHED : cvn::vocab::WA_LEARNING;
            r.nReviewedTimes = static_cast<std::int16_t>(k % 7);
            for (int i = 0; i < r.nReviewedTimes; ++i)
                r.ReviewDate[i] = static_cast<std::uint16_t>(r.nFirstLearnDate + 1 + 3 * i);
            r.nTotalShowTimes = static_cast<std::int16_t>(1 + k % 9);
            r.nTotalPassTimes = static_cast<std::int16_t>(k % 5);
            r.Last4Status[0] = k % 4 == 0 ? 'N' : 'Y';
            r.Last4Status[1] = 'Y';
            if (k % 11 == 0) r.nLastWrongDate = static_cast<std::uint16_t>(kToday - 2);
        }
        r.encode(reinterpret_cast<std::uint8_t*>(bytes.data()) +
                 static_cast<std::size_t>(k) * HistoryRecord::kSize);
    }
    return bytes;
}

// A program folder with the history, shared by every benchmark.
class Book {
public:
    Book() {
        // The curve is set without a scheduler handle, so setting it once here serves every
        // scheduler made later.
        const std::int32_t curve[7] = {0, 1, 2, 4, 7, 15, 30};
        vcCWizard_SetForgetCurve(curve);
        platform::files::writeAtomically("book.his", bytes);
    }
    // Puts the original 10,000 records back; benchmarks that change the history call it so that
    // later ones start from the same data.
    void restore() const { platform::files::writeAtomically("book.his", bytes); }
    // The caller owns the returned handle and must release it with vcCWizard_Delete.
    int scheduler() const {
        const int h = vcCWizard_New();
        vcCWizard_SetFileNames(h, "book.his");
        vcCWizard_SetDate(h, kToday);
        return h;
    }
    // Declared before bytes; both are initialised before the constructor body writes the history
    // file.
    cvn::test::TempHome home;
    const std::string bytes = historyBytes();
};

Book& book() {
    // Built on the first call, so benchmarks that use only the file name still call book() first
    // to have the history written.
    static Book b;
    return b;
}

void BM_GetWordsToLearn(benchmark::State& state) {
    const int h = book().scheduler();
    for (auto _ : state)
        benchmark::DoNotOptimize(vcCWizard_GetWordsToLearn(h, static_cast<int>(state.range(0)), 10000, 1));
    state.counters["listed"] = vcCWizard_GetListLength(h);
    vcCWizard_Delete(h);
}
BENCHMARK(BM_GetWordsToLearn)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_AddTodayList(benchmark::State& state) {
    const int h = book().scheduler();
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied outside the timing, so each run adds to an empty list instead of one filled by
        // the run before.
        vcCWizard_ClearList(h);
        state.ResumeTiming();
        benchmark::DoNotOptimize(vcCWizard_AddTodayList(h, static_cast<int>(state.range(0)), 0, &added));
    }
    state.counters["added"] = added;
    vcCWizard_Delete(h);
}
BENCHMARK(BM_AddTodayList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GetBookInfoEx(benchmark::State& state) {
    book();
    int c[10];
    for (auto _ : state)
        benchmark::DoNotOptimize(vcCWizard_GetBookInfoEx("book.his", kToday, &c[0], &c[1], &c[2], &c[3],
                                                         &c[4], &c[5], &c[6], &c[7], &c[8], &c[9]));
}
BENCHMARK(BM_GetBookInfoEx)->Unit(benchmark::kMillisecond);

void BM_ReadAllDegrees(benchmark::State& state) {
    book();
    // The call receives only a pointer and no length, so the buffer needs one slot per record.
    std::vector<std::int32_t> degrees(kRecords);
    for (auto _ : state) benchmark::DoNotOptimize(vcCWizard_ReadAllDegrees("book.his", degrees.data()));
}
BENCHMARK(BM_ReadAllDegrees)->Unit(benchmark::kMillisecond);

// One answer on a list of 10,000 items (the record is written at once).
void BM_LearnItem(benchmark::State& state) {
    const int h = book().scheduler();
    vcCWizard_GetWordsToLearn(h, 4, 10000, 0);
    int answer = 0;
    for (auto _ : state) {
        // Refilled untimed once fewer than 5,000 items remain, so answers are always timed on a
        // long list. The answers cycle 1, 1, 2.
        if (vcCWizard_GetListLength(h) < kRecords / 2) {
            state.PauseTiming();
            vcCWizard_GetWordsToLearn(h, 4, 10000, 0);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(vcCWizard_LearnItem(h, ++answer % 3 == 0 ? 2 : 1, 0));
    }
    vcCWizard_Delete(h);
    // The answers have altered records in the shared history file.
    book().restore();
}
BENCHMARK(BM_LearnItem)->Unit(benchmark::kMicrosecond);

void BM_SaveList(benchmark::State& state) {
    const int h = book().scheduler();
    vcCWizard_GetWordsToLearn(h, 4, 10000, 0);
    for (auto _ : state) benchmark::DoNotOptimize(vcCWizard_SaveList(h, "day.lst"));
    vcCWizard_Delete(h);
}
BENCHMARK(BM_SaveList)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State& state) {
    const int h = book().scheduler();
    vcCWizard_GetWordsToLearn(h, 4, 10000, 0);
    // Saved here so that loading does not depend on the saving benchmark having run, for example
    // under a filter.
    vcCWizard_SaveList(h, "day.lst");
    for (auto _ : state) benchmark::DoNotOptimize(vcCWizard_LoadList(h, "day.lst"));
    state.counters["listed"] = vcCWizard_GetListLength(h);
    vcCWizard_Delete(h);
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

// Rewrites through a temporary file renamed into place; the history is restored between runs.
void BM_InsertWordInAll(benchmark::State& state) {
    book();
    for (auto _ : state) {
        // Each run changes the file, so without the untimed restore the next would start from a
        // different history.
        benchmark::DoNotOptimize(vcCWizard_InsertWordInAll("book.his", 5000));
        state.PauseTiming();
        book().restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertWordInAll)->Unit(benchmark::kMillisecond);

void BM_DeleteWordsInAll(benchmark::State& state) {
    book();
    std::vector<std::int32_t> flags(kRecords, 0);
    // Flags records 0, 10, 20 and so on: 1,000 of the 10,000.
    for (int k = 0; k < kRecords; k += 10) flags[static_cast<std::size_t>(k)] = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vcCWizard_DeleteWordsInAll("book.his", flags.data()));
        state.PauseTiming();
        book().restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteWordsInAll)->Unit(benchmark::kMillisecond);

void BM_CheckValidityRepair(benchmark::State& state) {
    book();
    // A copy, so the shared bytes stay intact for restore().
    std::string damaged = book().bytes;
    damaged[7000 * HistoryRecord::kSize + 44] = 9;  // record 7000 misnumbered
    for (auto _ : state) {
        state.PauseTiming();
        // Damaged again before each run, since a repaired file would leave the next run nothing to
        // repair.
        platform::files::writeAtomically("book.his", damaged);
        state.ResumeTiming();
        benchmark::DoNotOptimize(vcCWizard_CheckValidity("book.his", kRecords));
    }
    book().restore();
}
BENCHMARK(BM_CheckValidityRepair)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
