// Helpers of the scheduler tests: history files from records, scripted random
// numbers and a counter of message boxes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "vocab/wizard/history_record.h"
#include "vocab/wizard/random_source.h"
#include "write_failures.h"

namespace wizardtest {

using cvn::vocab::HistoryRecord;

inline constexpr int kDay = 41500;  // a day after the hard-mark threshold

// A record learned on `first` with the given state.
HistoryRecord learnedRecord(int number, int first, std::int16_t attribute = cvn::vocab::WA_LEARNING,
                            const char* answers = "");

void writeHistory(const std::filesystem::path& path, const std::vector<HistoryRecord>& records);
std::vector<HistoryRecord> readHistory(const std::filesystem::path& path);
void writeList(const std::filesystem::path& path, const std::vector<std::int32_t>& entries);
std::vector<std::int32_t> readList(const std::filesystem::path& path);

// Gives the numbers in turn (then 0) to every scheduler while it lives.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> numbers);
    ~ScriptedRandom();
};

// Counts message boxes (answered at once) while it lives.
class MessageCounter {
public:
    MessageCounter();
    ~MessageCounter();
    int count() const { return *count_; }
    std::string lastText() const;

private:
    std::shared_ptr<int> count_;
    std::shared_ptr<std::string> last_;
};

using vocabtest::FileSizeLimit;

// The curve of the scheduler tests: reviews after 1, 2, 4, 7, 15 and 30 days.
void setTestCurve();

}  // namespace wizardtest
