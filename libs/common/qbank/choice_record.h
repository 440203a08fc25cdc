// The 1532-byte choice-question record: question, five choices, comment,
// answer, difficulty, choice count, class and knowledge-point code, stored
// little-endian; and the text accessors that keep every field terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qbank {

inline constexpr int kChoiceRecordSize = 1532;
inline constexpr int kMaxChoices = 5;
inline constexpr std::size_t kQuestionLimit = 510;  // characters a setter stores
inline constexpr std::size_t kChoiceLimit = 95;
inline constexpr std::size_t kCommentLimit = 508;
// Knowledge-point code: group * 1000 + item in the low 31 bits, bit 31 a mark.
inline constexpr std::uint32_t kKnowledgeMark = 0x80000000u;
inline constexpr std::uint32_t kKnowledgeValue = 0x7FFFFFFFu;

struct ChoiceQtRecord {
    char question[512];
    char choices[kMaxChoices][96];
    char comment[509];
    char unused[3];
    std::int32_t answer;  // 0 = A ... 4 = E
    std::int32_t difficulty;
    std::int32_t choiceCount;
    std::int32_t questionClass;
    std::uint32_t knowledge;
    char reserved[8];
};
static_assert(sizeof(ChoiceQtRecord) == kChoiceRecordSize);
static_assert(offsetof(ChoiceQtRecord, question) == 0);
static_assert(offsetof(ChoiceQtRecord, choices) == 512);
static_assert(offsetof(ChoiceQtRecord, comment) == 992);
static_assert(offsetof(ChoiceQtRecord, unused) == 1501);
static_assert(offsetof(ChoiceQtRecord, answer) == 1504);
static_assert(offsetof(ChoiceQtRecord, difficulty) == 1508);
static_assert(offsetof(ChoiceQtRecord, choiceCount) == 1512);
static_assert(offsetof(ChoiceQtRecord, questionClass) == 1516);
static_assert(offsetof(ChoiceQtRecord, knowledge) == 1520);
static_assert(offsetof(ChoiceQtRecord, reserved) == 1524);

// Difficulty 0, choice count 4, every other byte zero.
ChoiceQtRecord freshChoiceRecord();

void decodeChoiceRecord(const std::uint8_t* bytes, ChoiceQtRecord& record);
void encodeChoiceRecord(const ChoiceQtRecord& record, std::uint8_t* bytes);

// Texts as stored (up to the field's NUL or its end).
std::string questionText(const ChoiceQtRecord& record);
std::string choiceText(const ChoiceQtRecord& record, int index);
std::string commentText(const ChoiceQtRecord& record);
// The choice count limited to the five slots (a damaged record may hold any value).
int choicesInUse(const ChoiceQtRecord& record);
// The answer choice's text, empty when the answer is not one of the choices in use.
std::string answerText(const ChoiceQtRecord& record);

// Setters cut on a character boundary and clear the rest of the field.
void setQuestionText(ChoiceQtRecord& record, std::string_view text);
void setChoiceText(ChoiceQtRecord& record, int index, std::string_view text);
void setCommentText(ChoiceQtRecord& record, std::string_view text);

}  // namespace qbank
