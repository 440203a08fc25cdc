/*
 * Recognises questions that were added before. Each record is reduced to an exact key, which
 * selects a list in the map, and to its opening letters, which are then compared with that list.
 * Since add stores without checking, contains has to be asked first.
 */
#include "qbank/known_questions.h"

#include <algorithm>
#include <tuple>

namespace qbank {

namespace {

constexpr std::size_t kComparedLetters = 20;

// Letter sequences cut to the shorter one's length and compared.
bool sameLetters(const std::string& a, const std::string& b) {
    // An empty sequence agrees with any other, as no letters are left to compare.
    const std::size_t n = std::min(a.size(), b.size());
    return a.compare(0, n, b, 0, n) == 0;
}

}  // namespace

std::string questionLetters(const std::string& question) {
    std::size_t start = 0;
    if (!question.empty() && (question[0] == '[' || question[0] == '(')) {
        const std::size_t close = question.find(question[0] == '[' ? ']' : ')');
        // "[A1] He ___ to school." gives "Hetoschool"; without the closing bracket the label's
        // letters count too.
        if (close != std::string::npos) start = close + 1;
    }
    std::string letters;
    for (std::size_t i = start; i < question.size() && letters.size() < kComparedLetters; ++i) {
        const char c = question[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters += c;
    }
    return letters;
}

bool KnownQuestions::Key::operator<(const Key& other) const {
    // The map treats keys as equal when neither is less, so all three fields must take part.
    return std::tie(answer, choiceCount, choices) < std::tie(other.answer, other.choiceCount, other.choices);
}

KnownQuestions::Key KnownQuestions::keyOf(const ChoiceQtRecord& record) {
    Key key{record.answer, record.choiceCount, {}};
    for (int i = 0; i < choicesInUse(record); ++i) key.choices.push_back(choiceText(record, i));
    return key;
}

bool KnownQuestions::contains(const ChoiceQtRecord& record) const {
    const auto it = letters_.find(keyOf(record));
    if (it == letters_.end()) return false;
    const std::string letters = questionLetters(questionText(record));
    // Agreement by prefix cannot be part of the map's ordering: "He" agrees with both "Hello" and
    // "Henry", which differ.
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& known) { return sameLetters(known, letters); });
}

void KnownQuestions::add(const ChoiceQtRecord& record) {
    letters_[keyOf(record)].push_back(questionLetters(questionText(record)));
}

}  // namespace qbank
