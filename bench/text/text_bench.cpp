// Word-frequency counting of a 1 MB English text made of the example sentences
// of the dictionary's word list, against `tr | sort | uniq -c` on the same file.
// The text and the two form files are made on the first run in the build folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dict/ec_dict_exports.h"
#include "dict/ec_dict_format.h"
#include "text/word_frequency.h"
#include "text/word_tools_exports.h"

namespace fs = std::filesystem;

namespace {

// Holds the generated inputs and the report. Later runs reuse the inputs found here, so a change
// to how they are made shows only after the old files are deleted.
const fs::path kData = CVN_BENCH_DATA;
// 1,048,576 bytes: the exact length of the generated text, and the figure the throughput is worked
// out from.
constexpr std::size_t kTextSize = 1 << 20;

std::vector<std::string> wordListRows() {
    std::vector<std::string> rows;
    std::ifstream in(CVN_DICT_WORDS);
    for (std::string row; std::getline(in, row);)
        if (!row.empty() && row[0] != '#') rows.push_back(row);
    return rows;
}

// Gives the tab-separated field n, counted from 0, or an empty string when the row has too few
// fields. Each pass moves start just past one more tab: for "a", "b", "c" joined by tabs and n =
// 1, start becomes 2 and the result is "b". For the last field the second find returns npos, and
// substr then stops at the end of the row.
std::string field(const std::string& row, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n && start != std::string::npos; ++i)
        start = row.find('\t', start) == std::string::npos ? std::string::npos : row.find('\t', start) + 1;
    if (start == std::string::npos) return {};
    return row.substr(start, row.find('\t', start) - start);
}

// The English halves of the examples ("English | Chinese || ..."), repeated to 1 MB.
fs::path englishText(const std::vector<std::string>& rows) {
    const fs::path path = kData / "examples.txt";
    if (fs::exists(path)) return path;
    std::string sentences;
    for (const std::string& row : rows) {
        const std::string examples = field(row, 4);
        for (std::size_t at = 0; at < examples.size();) {
            std::size_t end = examples.find("||", at);
            if (end == std::string::npos) end = examples.size();
            const std::string pair = examples.substr(at, end - at);
            // A pair without the separator is kept whole, because find then returns npos.
            const std::string english = pair.substr(0, pair.find(" | "));
            if (!english.empty()) sentences += english + "\r\n";
            // Steps over the two bars. After the last pair, at lands beyond the end of examples,
            // which ends the loop.
            at = end + 2;
        }
    }
    std::string text;
    while (!sentences.empty() && text.size() < kTextSize) text += sentences;
    // The loop above appends whole copies and can overshoot, so the text is cut to the exact size,
    // possibly in the middle of a sentence.
    text.resize(kTextSize);
    fs::create_directories(kData);
    // The temporary stream is closed at the end of this statement, so the file is written out
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Works on its own copy of the record. The offset is the record's byte position in the file, so
// records must be scrambled in the order and at the places they are stored.
std::string scrambled(std::string record, std::int64_t offset) {
    cvn::dict::scrambleForms(reinterpret_cast<std::uint8_t*>(record.data()), record.size(), offset);
    return record;
}

// Lays out a zero-filled record with first at byte 0 and second at byte 32. first is cut to 31
// bytes and second to size - 33, so each keeps at least one zero after it: 31 usable bytes for
// second at size 64, 127 at size 160. size must be at least 33, or the subtraction wraps around.
std::string fixedRecord(const std::string& first, const std::string& second, std::size_t size) {
    std::string record(size, '\0');
    record.replace(0, std::min<std::size_t>(first.size(), 31), first.substr(0, 31));
    record.replace(32, std::min(second.size(), size - 33), second.substr(0, size - 33));
    return record;
}

// Regular forms of every one-word headword, and the common irregular verbs.
void formFiles(const std::vector<std::string>& rows, fs::path* forms, fs::path* irregular) {
    *forms = kData / "forms.dat";
    *irregular = kData / "irregular.dat";
    // Both files must be there to be reused; if either is absent, both are written again.
    if (fs::exists(*forms) && fs::exists(*irregular)) return;
    // The set drops repeated headwords and puts the records in byte order.
    std::set<std::string> words;
    for (const std::string& row : rows) {
        const std::string word = row.substr(0, row.find('\t'));
        // Only lower-case words of 2 to 27 letters pass. Even at 27 the three joined forms take 28
        // + 29 + 30 letters and two bars, 89 bytes, which fits the 127 available.
        if (word.size() > 1 && word.size() < 28 &&
            word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
            words.insert(word);
    }
    std::string file;
    // "walk" is stored with "walks|walked|walking". The file size is read before the record is
    // appended, so it is that record's own offset: 0, 160, 320 and so on.
    for (const std::string& w : words)
        file += scrambled(fixedRecord(w, w + "s|" + w + "ed|" + w + "ing", 160),
                          static_cast<std::int64_t>(file.size()));
    std::ofstream(*forms, std::ios::binary) << file;
    // The inflected form comes first and its base word second, and several forms may share one
    // base.
    static const char* kIrregular[][2] = {
        {"was", "be"},         {"were", "be"},       {"been", "be"},       {"is", "be"},
        {"are", "be"},         {"went", "go"},       {"gone", "go"},       {"had", "have"},
        {"has", "have"},       {"did", "do"},        {"done", "do"},       {"does", "do"},
        {"made", "make"},      {"said", "say"},      {"took", "take"},     {"taken", "take"},
        {"came", "come"},      {"saw", "see"},       {"seen", "see"},      {"knew", "know"},
        {"known", "know"},     {"got", "get"},       {"gotten", "get"},    {"gave", "give"},
        {"given", "give"},     {"found", "find"},    {"thought", "think"}, {"told", "tell"},
        {"became", "become"},  {"left", "leave"},    {"felt", "feel"},     {"brought", "bring"},
        {"began", "begin"},    {"begun", "begin"},   {"kept", "keep"},     {"held", "hold"},
        {"wrote", "write"},    {"written", "write"}, {"stood", "stand"},   {"heard", "hear"},
        {"meant", "mean"},     {"met", "meet"},      {"ran", "run"},       {"paid", "pay"},
        {"sat", "sit"},        {"spoke", "speak"},   {"spoken", "speak"},  {"led", "lead"},
        {"grew", "grow"},      {"grown", "grow"},    {"lost", "lose"},     {"fell", "fall"},
        {"fallen", "fall"},    {"sent", "send"},     {"built", "build"},   {"understood", "understand"},
        {"drew", "draw"},      {"drawn", "draw"},    {"broke", "break"},   {"broken", "break"},
        {"spent", "spend"},    {"rose", "rise"},     {"risen", "rise"},    {"drove", "drive"},
        {"driven", "drive"},   {"bought", "buy"},    {"wore", "wear"},     {"worn", "wear"},
        {"chose", "choose"},   {"chosen", "choose"}, {"ate", "eat"},       {"eaten", "eat"},
        {"children", "child"}, {"men", "man"},       {"women", "woman"},   {"better", "good"},
        {"best", "good"},      {"worse", "bad"},     {"worst", "bad"},     {"feet", "foot"},
    };
    file.clear();
    // The same scheme with 64-byte records, so the offsets run 0, 64, 128.
    for (const auto& pair : kIrregular)
        file += scrambled(fixedRecord(pair[0], pair[1], 64), static_cast<std::int64_t>(file.size()));
    std::ofstream(*irregular, std::ios::binary) << file;
}

struct Inputs {
    fs::path text, forms, irregular;
};

// The files are prepared once, on the first call, and shared by the benchmarks. Each benchmark
// calls this before its timed loop, so the preparation is not part of its figure.
const Inputs& inputs() {
    static const Inputs made = [] {
        const std::vector<std::string> rows = wordListRows();
        Inputs i;
        i.text = englishText(rows);
        formFiles(rows, &i.forms, &i.irregular);
        return i;
    }();
    return made;
}

// Both form maps loaded, then the whole text counted.
void BM_CountWithBothFormMaps(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t words = 0;
    for (auto _ : state) {
        // The maps are new in each pass, so loading them is timed and counts do not add up from
        // one pass to the next.
        hxcomm::WordFormsMap forms;
        IrregularFormMap irregular;
        hxcomm::LoadWordFormsFile(in.forms.string(), forms);
        hxcomm::LoadIrregularFormsFile(in.irregular.string(), irregular);
        hxcomm::WordFrequencyMap counts;
        hxcomm::CountWordsOfFile(in.text.string(), counts, {nullptr, 0, true, &irregular, nullptr});
        words = counts.size();
    }
    state.counters["distinct_words"] = static_cast<double>(words);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextSize));
}
BENCHMARK(BM_CountWithBothFormMaps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole UTF-8 report with both form maps; arg 1 adds meanings and phonetics from the shipped dictionary.
void BM_Report(benchmark::State& state) {
    const Inputs& in = inputs();
    const std::string folder = CVN_BUILT_DICT;
    // The dictionary is opened before the timed loop and stays open across the passes. With
    // argument 0 the handle is 0, which also switches off both dictionary flags in the call below.
    const int dict = state.range(0) ? vcEcDict_Open((folder + "/cvndictec.idx").c_str(),
                                                    (folder + "/cvndictec.lib").c_str(), nullptr)
                                    : 0;
    // Any handle below 1 counts as a failed open, but only when a dictionary was asked for.
    if (state.range(0) && dict < 1) {
        state.SkipWithError("dictionary not built");
        return;
    }
    const std::string report = (kData / "report.txt").string();
    for (auto _ : state) {
        if (vcCountWordFreq(in.text.c_str(), nullptr, report.c_str(), in.forms.c_str(), in.irregular.c_str(),
                            0, nullptr, nullptr, dict, dict > 0, dict > 0, 0, 0) != 0)
            state.SkipWithError("count failed");
    }
    if (dict > 0) vcEcDict_Close(dict);
}
BENCHMARK(BM_Report)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shell's word count of the same text, for comparison.
void BM_TrSortUniq(benchmark::State& state) {
    // tr turns each run of characters other than letters, apostrophes and hyphens into one
    // newline, leaving one word per line. sort then brings equal words together, which uniq needs
    // because it counts only adjacent repeats.
    const std::string command = "LC_ALL=C tr -cs \"A-Za-z'-\" '\\n' < \"" + inputs().text.string() +
                                "\" | sort | uniq -c > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("pipeline failed");
}
// The work happens in child processes, so wall time is used; this process's own CPU time would
// leave it out.
BENCHMARK(BM_TrSortUniq)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
