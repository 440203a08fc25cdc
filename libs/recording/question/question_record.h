// The question index ".tst": one 52-byte record (13 little-endian 32-bit
// fields) per question or article, pointing at its text in the ".wz" file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cvn::recording::question {

enum QuestionType : std::int32_t {
    kSingleQuestion = 0,
    kShortArticle = 1,  // written by other tools
    kLongArticle = 2,   // a dialogue
    kArticleQuestion = 3,
};

struct QuestionRecord {
    std::int32_t type = 0;
    std::int32_t answer = 0;      // 0 for A; values above 25 are lower-case letters (+32)
    std::int32_t textOffset = 0;  // the item's text in the ".wz" file
    std::int32_t textLength = 0;
    std::int32_t article = 0;        // for a question of an article: the article's record
    std::int32_t currentOffset = 0;  // read by the question and choice readers
    std::int32_t currentLength = 0;  // read by the choice reader
    std::int32_t unused7 = 0;
    std::int32_t unused8 = 0;
    std::int32_t number = 0;  // question number - 1
    std::int32_t unused10 = 0;
    std::int32_t unused11 = 0;
    std::int32_t unused12 = 0;

    // The answer letter's index, 0 for A, whatever case it was written in.
    int answerIndex() const { return answer > 25 ? answer - 32 : answer; }
};
static_assert(sizeof(QuestionRecord) == 52);
static_assert(offsetof(QuestionRecord, textOffset) == 8);
static_assert(offsetof(QuestionRecord, article) == 16);
static_assert(offsetof(QuestionRecord, currentLength) == 24);
static_assert(offsetof(QuestionRecord, number) == 36);

inline constexpr std::size_t kRecordBytes = 52;

std::array<unsigned char, kRecordBytes> encodeRecord(const QuestionRecord& record);
QuestionRecord decodeRecord(const unsigned char* bytes);
// Every whole record of an index file; nullopt when it does not open.
std::optional<std::vector<QuestionRecord>> readIndex(const std::string& ansiPath);

}  // namespace cvn::recording::question
