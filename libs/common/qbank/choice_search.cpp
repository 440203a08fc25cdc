// Keyword search over a choice-question bank: each key (with its alternative
// word forms) against the questions, the choices or the comments.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dict/list_controls.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "qbank/choice_file.h"
#include "qbank/qbank_exports.h"

using namespace qbank;

namespace {

// Bits of the fields argument, which can be added up: 9 searches questions and comments. The
// answer-only bit takes precedence over the choices bit, so 6 searches the same text as 4.
constexpr int kQuestionField = 1, kChoicesField = 2, kAnswerOnly = 4, kCommentField = 8;

// Lower-case letters are enough here because the choice and question texts and the words are all
// lowered before they are compared.
bool isSmallLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Only the first occurrence counts: it must not touch a letter on either side.
bool firstOccurrenceIsWord(const std::string& lowered, const std::string& word) {
    // With the word "go", "let's go." passes, since a blank and a full stop surround it, but "gone
    // to go" fails: the first hit, at 0, is followed by "n", and the later one is not tried.
    const std::size_t at = lowered.find(word);
    if (at == std::string::npos) return false;
    const std::size_t end = at + word.size();
    return (end >= lowered.size() || !isSmallLetter(lowered[end])) &&
           (at == 0 || !isSmallLetter(lowered[at - 1]));
}

struct Key {
    std::string text;                       // as given, for the not-found list
    std::vector<std::string> alternatives;  // lower-cased, never empty
};

// Walks the NUL-separated block until an empty key; a null block gives no keys. "go|went|gone" is
// cut at 2, 7 and 12, and start then becomes 13, past the size, which ends the inner loop.
std::vector<Key> parseKeys(const char* block) {
    std::vector<Key> keys;
    for (const char* p = block; p && *p; p += std::strlen(p) + 1) {
        Key key{p, {}};
        const std::string_view text(p);
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('|', start);
            if (end == std::string_view::npos) end = text.size();
            // Empty parts, as in "go||went", are dropped, because an empty word would be found in
            // every comment.
            if (end > start)
                key.alternatives.push_back(platform::codepage::ansiLower(text.substr(start, end - start)));
            start = end + 1;
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

// A record lowered once for every key.
struct SearchedRecord {
    std::string question;
    std::vector<std::string> choices;  // the choices compared
    std::string comment;               // as stored
};

SearchedRecord prepareRecord(const ChoiceQtRecord& record, int fields) {
    SearchedRecord r;
    r.question = platform::codepage::ansiLower(questionText(record));
    if (fields & kAnswerOnly) {
        // A stored answer outside the choices in use leaves the list empty, so such a record
        // cannot match through its answer.
        if (record.answer >= 0 && record.answer < choicesInUse(record))
            r.choices.push_back(platform::codepage::ansiLower(choiceText(record, record.answer)));
    } else {
        for (int i = 0; i < choicesInUse(record); ++i)
            r.choices.push_back(platform::codepage::ansiLower(choiceText(record, i)));
    }
    r.comment = commentText(record);
    return r;
}

// One alternative in one selected field is enough. Questions and choices need a whole word, while
// in a comment the word may also stand inside a longer one.
bool matches(const SearchedRecord& r, const Key& key, int fields) {
    for (const std::string& word : key.alternatives) {
        if ((fields & kQuestionField) && firstOccurrenceIsWord(r.question, word)) return true;
        if (fields & (kChoicesField | kAnswerOnly))
            for (const std::string& choice : r.choices)
                if (firstOccurrenceIsWord(choice, word)) return true;
        if ((fields & kCommentField) && r.comment.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_Search(int slot, const char* keyBlock, int* results, int fields,
                                                 int, int progressBar, const char* notFoundPath) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file) return -1;
    const std::vector<Key> keys = parseKeys(keyBlock);
    if (progressBar) cvn::dict::setProgressRange(progressBar, 0, 100);
    std::vector<SearchedRecord> records;
    for (const ChoiceQtRecord& record : file->readAll()) records.push_back(prepareRecord(record, fields));

    std::vector<int> found;
    std::vector<bool> keyFound(keys.size(), false);
    int lastPosition = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Every key is tried on every record, even on those already found, because keyFound needs
        // a result for each key.
        for (std::size_t j = 0; j < records.size(); ++j) {
            if (matches(records[j], keys[k], fields)) {
                found.push_back(static_cast<int>(j));
                keyFound[k] = true;
            }
        }
        // With three keys the positions are 0, 33 and 66; the bar is told only when the value
        // changes.
        const int position = static_cast<int>(k * 100 / keys.size());
        if (position != lastPosition) cvn::dict::setProgressPosition(progressBar, lastPosition = position);
    }
    // Records were added key by key, so one that matches two keys is in the list twice. Sorting
    // puts the copies side by side, which std::unique needs.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (results) {
        // The caller's array needs one element more than the matches, for the number that ends the
        // list.
        std::copy(found.begin(), found.end(), results);
        results[found.size()] = static_cast<int>(found.size());
    }

    std::uint32_t notFound = 0;
    if (std::FILE* out = notFoundPath ? platform::paths::openFile(notFoundPath, "wb") : nullptr) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keyFound[k]) continue;
            const std::string& text = keys[k].text;
            // Only the first form is listed, in the letter case the caller gave: "Go|went|gone" is
            // written as "Go".
            std::fprintf(out, "%s\r\n", text.substr(0, text.find('|')).c_str());
            ++notFound;
        }
        std::fclose(out);
    }
    // Two keys not found and five matching records give 2 * 65536 + 5 = 131077. Unfound keys are
    // counted while their list is written, so the upper part is 0 when no list file is opened.
    return static_cast<int>(notFound * 65536u + static_cast<std::uint32_t>(found.size()));
}
