// The questions a bank already holds, for the import's duplicate test: two
// questions are the same when answer, choice count and choices are equal and
// the first 20 letters of one question (after a leading label) begin the other's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qbank/choice_record.h"

namespace qbank {

class KnownQuestions {
public:
    bool contains(const ChoiceQtRecord& record) const;
    void add(const ChoiceQtRecord& record);

private:
    struct Key {
        int answer;
        int choiceCount;
        std::vector<std::string> choices;
        bool operator<(const Key& other) const;
    };
    static Key keyOf(const ChoiceQtRecord& record);

    std::map<Key, std::vector<std::string>> letters_;  // the question letters under each key
};

// Up to 20 ASCII letters of the question after a leading "[...]" or "(...)" label.
std::string questionLetters(const std::string& question);

}  // namespace qbank
