// The choice-question page: the questions of one section of a question text
// file as an HTML form with a radio button per choice.
#pragma once

#include <string_view>

namespace cvn::recording::question {

inline constexpr int kQuizAnswerBytes = 12;  // the caller's answer table: three 32-bit values

// Writes the page; the answer letters of the section's questions go into the
// caller's 12-byte table, in order. 1, or -1 when a file does not open.
int writeQuizPage(std::string_view ansiQuestionText, std::string_view ansiPage, std::string_view ansiKey,
                  unsigned char* answers);

}  // namespace cvn::recording::question
