// Questions of a bank written back as text: the layout of the question text
// format, questions with the answer's text, and completed sentences for a page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qbank/choice_record.h"

namespace qbank {

enum class ExportMode { Original, Fill, Sentence };

// "opExportOri", "opExportFill", "opExportSentence", compared without regard to case.
std::optional<ExportMode> exportModeNamed(std::string_view name);

struct QuestionLayout {
    ExportMode mode = ExportMode::Original;
    bool withAnswer = false;
    bool withComment = false;
    bool keepLabel = false;
    int number = -1;  // -1: no number
};

// One question with its line ends (CR LF), as the mode lays it out.
std::string exportQuestion(const ChoiceQtRecord& record, const QuestionLayout& layout);

}  // namespace qbank
