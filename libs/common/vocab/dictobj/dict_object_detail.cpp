// The labelled text of chosen sections and the search for an inflected word's
// base form in a caller's sectioned dictionary.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/files.h"
#include "core/strings.h"
#include "core/word_forms.h"
#include "platform/codepage.h"
#include "vocab/dictobj/dict_files.h"
#include "vocab/dictobj/dict_object_internal.h"

namespace {

constexpr int kRecordSize = 52;
constexpr int kKeyLength = 20;
constexpr int kExamples = 2;
constexpr int kRelated = 6;
constexpr int kExampleLines = 12;
constexpr std::size_t kPhoneticReach = 51;

// The label written before each section (none for the word forms).
const std::string& sectionLabel(int section) {
    static const std::string kLabels[7] = {
        platform::codepage::utf8ToAnsi("<<<词义>>>"),
        platform::codepage::utf8ToAnsi("<<<英释>>>\r\n"),
        platform::codepage::utf8ToAnsi("<<<例句>>>\r\n"),
        platform::codepage::utf8ToAnsi("<<<短语>>>\r\n"),
        std::string(),
        platform::codepage::utf8ToAnsi("<<<词根>>>\r\n"),
        platform::codepage::utf8ToAnsi("<近义词>\r\n"),
    };
    return kLabels[section];
}

// Related words: ", " between synonyms, the antonyms on lines of their own.
std::string relatedText(const std::string& section) {
    static const std::string kAntonyms = "\r\n" + platform::codepage::utf8ToAnsi("<反义词>") + "\r\n";
    std::string out;
    for (char c : section) {
        if (c == ',')
            out += ", ";
        else if (c == '#')
            out += kAntonyms;
        else
            out += c;
    }
    return out;
}

// Every run of CR and LF bytes becomes one CR LF; the run may continue from
// the section before.
std::string collapseLineBreaks(const std::string& section, bool& inRun) {
    std::string out;
    for (char c : section) {
        const bool lineBreak = c == '\r' || c == '\n';
        if (lineBreak && !inRun) out += "\r\n";
        if (!lineBreak) out += c;
        inRun = lineBreak;
    }
    return out;
}

std::string firstLines(const std::string& text, int lines) {
    int crs = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && ++crs == lines) return text.substr(0, std::min(text.size(), i + 2));
    return text;
}

// A bracketed phonetic at the start is dropped, with the line breaks after it.
std::string withoutPhonetic(std::string text) {
    if (text.empty() || text[0] != '[') return text;
    const std::size_t close = text.find(']');
    if (close == std::string::npos || close >= kPhoneticReach) return text;
    std::size_t from = close + 1;
    while (from < text.size() && (text[from] == '\r' || text[from] == '\n')) ++from;
    return text.substr(from);
}

// Steps that make candidate base forms; each either starts again from the word
// or works on what the step before left.
struct FormStep {
    bool fromWord;
    int (*apply)(char* buffer);
};

template <const char* Ending>
int strip(char* buffer) {
    return StripSuffix(buffer, Ending);
}
template <const char* Ending>
int stripDoubled(char* buffer) {
    return StripDoubledSuffix(buffer, Ending);
}
constexpr char kS[] = "s", kEd[] = "ed", kD[] = "d", kEs[] = "es", kIng[] = "ing", kIed[] = "ied",
               kEr[] = "er", kEst[] = "est", kIes[] = "ies", kR[] = "r";

constexpr FormStep kFormSteps[] = {
    {true, strip<kS>},          {true, strip<kEd>},         {true, strip<kD>},           {true, strip<kEs>},
    {true, strip<kIng>},        {true, strip<kIed>},        {true, strip<kEr>},          {true, strip<kEst>},
    {true, strip<kIes>},        {false, stripDoubled<kEd>}, {false, stripDoubled<kIng>}, {true, strip<kR>},
    {false, stripDoubled<kEr>}, {false, StripFinalDOfEd},   {false, ReplaceIngWithE},
};

// One working buffer for every object, as the base-form search has always had.
char sharedFormBuffer[276];

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCmGetDetail(DictObject* object, char* out, const std::int32_t* sections,
                                         int count) {
    if (count == 0) return vcCmGetAllDetails(object, out);
    std::string text;
    bool inRun = false;
    for (int i = 0; object && sections && i < count; ++i) {
        const int n = sections[i];
        if (n < 0 || n > kRelated || object->current.lengths[n] == 0) continue;
        text += sectionLabel(n);
        const std::string raw = cvn::vocab::dictSection(object, n);
        std::string part = n == kRelated ? relatedText(raw) : collapseLineBreaks(raw, inRun);
        if (n == kExamples) part = firstLines(part, kExampleLines);
        if (n == 0 || n == 1) part = withoutPhonetic(part);
        if (!part.empty() && part.back() != '\r' && part.back() != '\n') part += "\r\n";
        text += part;
    }
    text.push_back('\0');
    StrongRtrim(text.data());
    cvn::vocab::copyOut(out, text.c_str());
    return vcMystrlen(text.c_str());
}

CVN_EXPORT int CVN_STDCALL vcCmSearchOrignalWord(DictObject* object, const char* word, char* out) {
    if (!object || !object->index || !word) return 0;
    const std::size_t length = strnlen(word, sizeof sharedFormBuffer - 1);
    for (const FormStep& step : kFormSteps) {
        if (step.fromWord) {
            std::memcpy(sharedFormBuffer, word, length);
            sharedFormBuffer[length] = '\0';
        }
        if (!step.apply(sharedFormBuffer)) continue;
        const long offset = SearchSortedRecordFile(object->index, sharedFormBuffer, kRecordSize, kKeyLength);
        if (offset < 0 || cvn::vocab::readCurrentRecord(object, offset) < 0) continue;
        return cvn::vocab::copyOut(out, object->current.key);
    }
    return 0;
}
