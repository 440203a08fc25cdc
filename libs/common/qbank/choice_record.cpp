/*
 * Translates question records between memory and their stored bytes, and moves text in and out of
 * their fixed-size fields. The struct's own field offsets serve as the file layout, so reordering
 * or resizing a field changes the file format. Getters and setters bound both lengths and choice
 * indexes, since counts and texts read from a file can hold any value.
 */
#include "qbank/choice_record.h"

#include <algorithm>
#include <cstring>

#include "dict/ec_dict_format.h"
#include "platform/codepage.h"

namespace qbank {

namespace {

using cvn::dict::loadLe32;
using cvn::dict::storeLe32;

// strnlen stops at the field's end, so a text that fills it without a terminator is still read
// within bounds.
std::string fieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

void setField(char* field, std::size_t size, std::size_t limit, std::string_view text) {
    // Clearing the whole field first keeps the tail of a longer old text out of the file. The new
    // text must therefore not point into the same field.
    std::memset(field, 0, size);
    const std::size_t n = text.size() <= limit ? text.size() : platform::codepage::cutPoint(text, limit);
    std::memcpy(field, text.data(), n);
}

}  // namespace

ChoiceQtRecord freshChoiceRecord() {
    ChoiceQtRecord record;
    // Zeroing gives empty texts and answer 0, the first choice.
    std::memset(&record, 0, sizeof record);
    record.choiceCount = 4;
    return record;
}

void decodeChoiceRecord(const std::uint8_t* bytes, ChoiceQtRecord& r) {
    // The texts in front of answer are plain bytes and are copied in one block; the integers are
    // loaded one by one as little-endian, whatever the machine's byte order.
    std::memcpy(&r, bytes, offsetof(ChoiceQtRecord, answer));
    r.answer = loadLe32(bytes + offsetof(ChoiceQtRecord, answer));
    r.difficulty = loadLe32(bytes + offsetof(ChoiceQtRecord, difficulty));
    r.choiceCount = loadLe32(bytes + offsetof(ChoiceQtRecord, choiceCount));
    r.questionClass = loadLe32(bytes + offsetof(ChoiceQtRecord, questionClass));
    r.knowledge = static_cast<std::uint32_t>(loadLe32(bytes + offsetof(ChoiceQtRecord, knowledge)));
    std::memcpy(r.reserved, bytes + offsetof(ChoiceQtRecord, reserved), sizeof r.reserved);
}

void encodeChoiceRecord(const ChoiceQtRecord& r, std::uint8_t* bytes) {
    std::memcpy(bytes, &r, offsetof(ChoiceQtRecord, answer));
    storeLe32(bytes + offsetof(ChoiceQtRecord, answer), r.answer);
    storeLe32(bytes + offsetof(ChoiceQtRecord, difficulty), r.difficulty);
    storeLe32(bytes + offsetof(ChoiceQtRecord, choiceCount), r.choiceCount);
    storeLe32(bytes + offsetof(ChoiceQtRecord, questionClass), r.questionClass);
    storeLe32(bytes + offsetof(ChoiceQtRecord, knowledge), static_cast<std::int32_t>(r.knowledge));
    // The reserved bytes go back as they were read, so a load and save does not lose them.
    std::memcpy(bytes + offsetof(ChoiceQtRecord, reserved), r.reserved, sizeof r.reserved);
}

std::string questionText(const ChoiceQtRecord& r) {
    return fieldText(r.question, sizeof r.question - 1);
}

std::string choiceText(const ChoiceQtRecord& r, int index) {
    if (index < 0 || index >= kMaxChoices) return {};
    return fieldText(r.choices[index], kChoiceLimit);
}

std::string commentText(const ChoiceQtRecord& r) {
    return fieldText(r.comment, kCommentLimit);
}

int choicesInUse(const ChoiceQtRecord& r) {
    // Loops over the choices rely on this clamp to stay inside the array: a stored count of -1
    // gives 0, and 1000 gives kMaxChoices.
    return std::clamp(r.choiceCount, 0, kMaxChoices);
}

// With four choices in use, answer 4 or -1 gives an empty text.
std::string answerText(const ChoiceQtRecord& r) {
    return r.answer >= 0 && r.answer < choicesInUse(r) ? choiceText(r, r.answer) : std::string();
}

void setQuestionText(ChoiceQtRecord& r, std::string_view text) {
    setField(r.question, sizeof r.question, kQuestionLimit, text);
}

void setChoiceText(ChoiceQtRecord& r, int index, std::string_view text) {
    // An index out of range is ignored without notice.
    if (index >= 0 && index < kMaxChoices)
        setField(r.choices[index], sizeof r.choices[index], kChoiceLimit, text);
}

void setCommentText(ChoiceQtRecord& r, std::string_view text) {
    setField(r.comment, sizeof r.comment, kCommentLimit, text);
}

}  // namespace qbank
