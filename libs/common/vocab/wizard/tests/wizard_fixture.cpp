/*
 * Turns records and item numbers into files and back, so that tests can prepare what the scheduler
 * reads and inspect what it writes. Records go through HistoryRecord's encode and decode, and list
 * entries take four bytes each, lowest byte first. The two helper classes install a random source
 * or a message observer on construction and remove it on destruction, so two of the same kind must
 * not overlap.
 */
#include "wizard_fixture.h"

#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/ui/dialogs.h"
#include "test_env.h"
#include "vocab/wizard/wizard_exports.h"

namespace wizardtest {

HistoryRecord learnedRecord(int number, int first, std::int16_t attribute, const char* answers) {
    HistoryRecord r = HistoryRecord::blank(number);
    r.nFirstLearnDate = static_cast<std::uint16_t>(first);
    r.nItemAttr = attribute;
    r.nTotalShowTimes = 1;
    // Copies no more than the field holds and adds no terminator. Bytes after a shorter answer
    // string keep what blank() put there.
    std::memcpy(r.Last4Status, answers, std::min(std::strlen(answers), sizeof r.Last4Status));
    return r;
}

void writeHistory(const std::filesystem::path& path, const std::vector<HistoryRecord>& records) {
    std::string bytes(records.size() * HistoryRecord::kSize, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].encode(reinterpret_cast<std::uint8_t*>(bytes.data()) + i * HistoryRecord::kSize);
    cvn::test::writeFile(path, bytes);
}

std::vector<HistoryRecord> readHistory(const std::filesystem::path& path) {
    const std::string bytes = cvn::test::readFile(path);
    std::vector<HistoryRecord> records;
    // Takes whole records only: a tail shorter than kSize is left out of the result.
    for (std::size_t at = 0; at + HistoryRecord::kSize <= bytes.size(); at += HistoryRecord::kSize)
        records.push_back(HistoryRecord::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at));
    return records;
}

void writeList(const std::filesystem::path& path, const std::vector<std::int32_t>& entries) {
    std::string bytes;
    // The shift works on the unsigned form, so a negative entry keeps its bits: -1 becomes four
    // 0xFF bytes.
    for (std::int32_t e : entries)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(e) >> (8 * i)));
    cvn::test::writeFile(path, bytes);
}

std::vector<std::int32_t> readList(const std::filesystem::path& path) {
    const std::string bytes = cvn::test::readFile(path);
    std::vector<std::int32_t> entries;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t v = 0;
        // The step through unsigned char keeps bytes from 0x80 up from being sign-extended over
        // the higher bytes.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        entries.push_back(static_cast<std::int32_t>(v));
    }
    return entries;
}

namespace {

class Scripted : public cvn::vocab::RandomSource {
public:
    explicit Scripted(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
    // A script that has run out gives 0, so a test lists just the draws that matter.
    int next() override { return at_ < numbers_.size() ? numbers_[at_++] : 0; }

private:
    std::vector<int> numbers_;
    std::size_t at_ = 0;
};

}  // namespace

ScriptedRandom::ScriptedRandom(std::vector<int> numbers) {
    cvn::vocab::setWizardRandom(std::make_unique<Scripted>(std::move(numbers)));
}

ScriptedRandom::~ScriptedRandom() {
    cvn::vocab::setWizardRandom(nullptr);
}

MessageCounter::MessageCounter() : count_(std::make_shared<int>(0)), last_(std::make_shared<std::string>()) {
    // The observer holds its own shares of the count and the text instead of a pointer to this
    // object, so they live as long as the observer does.
    platform::ui::setMessageObserver(
        [count = count_, last = last_](const platform::ui::MessageRequest& request) {
            ++*count;
            *last = request.text.toStdString() + "|" + request.caption.toStdString();
            return int{platform::ui::kAnswerOk};
        });
}

MessageCounter::~MessageCounter() {
    platform::ui::setMessageObserver({});
}

std::string MessageCounter::lastText() const {
    return *last_;
}

void setTestCurve() {
    const std::int32_t curve[7] = {0, 1, 2, 4, 7, 15, 30};
    vcCWizard_SetForgetCurve(curve);
}

}  // namespace wizardtest
