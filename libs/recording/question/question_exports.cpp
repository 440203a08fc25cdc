// Exports of the question index and its texts: converting a script, the open
// index and question-text file, the readers, the list of items, and the small
// file look-ups around them (pictures, text files, article titles).
#include "qbsupervtr_exports.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ansi_length.h"
#include "dict/list_controls.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "question/profile_file.h"
#include "question/question_record.h"
#include "question/script_converter.h"
#include "question/text_buffers.h"

using namespace cvn::recording::question;
using platform::codepage::fromC;

namespace {

// The state that the calls share. The index and the texts are opened and closed separately; an
// empty optional means not open. A question's text needs both open and then a successful
// vcReadCurQuestion, which sets `current`; -1 means none is chosen, and the text getters then give
// an empty text.
struct OpenQuestions {
    std::optional<std::vector<QuestionRecord>> index;
    std::optional<std::string> texts;  // the ".wz" file
    int current = -1;
};

OpenQuestions& open() {
    static OpenQuestions state;
    return state;
}

std::string withExtension(std::string_view path, std::string_view extension) {
    std::string s(path);
    const std::size_t dot = s.rfind('.');
    const std::size_t slash = s.find_last_of("\\/");
    // Only a dot after the last separator starts an extension, so "unit.1\page" keeps its folder
    // name and becomes "unit.1\page.wz".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) s.erase(dot);
    return s + std::string(extension);
}

bool exists(const std::string& ansiPath) {
    std::error_code ec;
    // The error code makes a failed look-up count as a missing file instead of throwing. A folder
    // does not count either.
    return std::filesystem::is_regular_file(platform::paths::fromAnsi(ansiPath), ec);
}

// The pointer leads into the open index and dies when vcOpenQuestionIdx or vcCloseQuestionIdx
// replaces or drops it. The range check also turns a `current` of -1 into null.
const QuestionRecord* record(int i) {
    const auto& index = open().index;
    if (!index || i < 0 || i >= static_cast<int>(index->size())) return nullptr;
    return &(*index)[static_cast<std::size_t>(i)];
}

// The bytes [offset, offset + length) of the question texts, kept inside the file.
std::string_view textSpan(std::int64_t offset, std::int64_t length) {
    const auto& texts = open().texts;
    if (!texts || offset < 0 || length <= 0 || offset >= static_cast<std::int64_t>(texts->size())) return {};
    // The sum is made in 64 bits: offset 100 with length INT32_MAX gives 2147483747, which is then
    // cut to the file size instead of overflowing.
    const std::int64_t end =
        std::min<std::int64_t>(offset + length, static_cast<std::int64_t>(texts->size()));
    return std::string_view(*texts).substr(static_cast<std::size_t>(offset),
                                           static_cast<std::size_t>(end - offset));
}

// Curved double quotes become straight ones with a blank outside them.
std::string straightenQuotes(std::string_view text) {
    std::string out(text);
    // Stepping by whole characters keeps a trail byte and the lead byte after it from being taken
    // for a quote. Each replacement is two bytes for two, so the size stays the same.
    for (std::size_t i = 0; i + 1 < out.size(); i += platform::codepage::charLength(out, i)) {
        if (out[i] == '\xA1' && out[i + 1] == '\xB0')
            out.replace(i, 2, " \"");
        else if (out[i] == '\xA1' && out[i + 1] == '\xB1')
            out.replace(i, 2, "\" ");
    }
    return out;
}

// The buffer's size is not passed in, so the caller must provide kTextBufferBytes. The quotes are
// straightened before the copy.
int giveText(char* buffer, std::string_view text) {
    return cvn::recording::ansiLength(copyText(buffer, kTextBufferBytes, straightenQuotes(text)));
}

int givePath(char* out, const std::string& path) {
    return cvn::recording::ansiLength(copyText(out, kPathBufferBytes, path));
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcConvertScrToTstWz(const char* sentenceFile, const char* scriptPath) {
    if (!sentenceFile || !scriptPath) return -1;
    return convertScript(sentenceFile, scriptPath);
}

CVN_EXPORT int CVN_STDCALL vcOpenQuestionIdx(const char* path, int* answers) {
    if (!path) return -1;
    // Any extension on the path is replaced, so the ".wz" path of the same name opens its index as
    // well. The old index is gone even when this read fails.
    open().index = readIndex(withExtension(path, ".tst"));
    open().current = -1;
    if (!open().index) return -1;
    const auto& index = *open().index;
    // The caller's size is not passed: at most the documented number of answers.
    if (answers)
        for (std::size_t i = 0; i < std::min(index.size(), kAnswerEntries); ++i)
            answers[i] =
                index[i].type == kShortArticle || index[i].type == kLongArticle ? -1 : index[i].answerIndex();
    return static_cast<int>(index.size());
}

CVN_EXPORT void CVN_STDCALL vcCloseQuestionIdx() {
    // The question texts stay open; vcCloseWzFile drops those.
    open().index.reset();
    open().current = -1;
}

// Converts base + ".scr" with base + ".vtr" and opens the resulting index, returning its record
// count. The texts are not opened: the caller passes the path received in questionTextPath to
// vcOpenWzFile.
CVN_EXPORT int CVN_STDCALL vcConvertScr(const char* base, char* questionTextPath, int* answers) {
    if (!base) return -1;
    const std::string script = std::string(base) + ".scr";
    const std::string sentences = std::string(base) + ".vtr";
    if (!exists(script) || !exists(sentences)) return -1;
    const std::string texts = tempFileFor(script, ".wz");
    // The path is handed out before the conversion, so the caller's buffer is filled even when the
    // conversion then fails.
    if (questionTextPath) copyText(questionTextPath, kPathBufferBytes, texts);
    if (convertScript(sentences, script) != 0) return -1;
    return vcOpenQuestionIdx(texts.c_str(), answers);
}

CVN_EXPORT int CVN_STDCALL vcReadCurQuestion(int i, int* answer) {
    const QuestionRecord* r = record(i);
    if (!r) return -1;
    // Set only once the record is found, so a bad number leaves the earlier question current.
    open().current = i;
    if (answer) *answer = r->answerIndex();
    return r->type;
}

CVN_EXPORT int CVN_STDCALL vcOpenWzFile(const char* path) {
    if (!path) return -1;
    // Texts opened before are replaced even if this read fails; the getters then find nothing.
    open().texts = platform::files::readAll(platform::paths::fromAnsi(withExtension(path, ".wz")));
    return open().texts ? 0 : -1;
}

CVN_EXPORT void CVN_STDCALL vcCloseWzFile() {
    open().texts.reset();
}

// The current question's text: from its current-text offset up to the NUL.
CVN_EXPORT int CVN_STDCALL vcGetQuestionTxt(char* buffer) {
    const QuestionRecord* r = record(open().current);
    if (!r) return giveText(buffer, {});
    // The record's length is not used here: the span runs to the end of the file and is cut at the
    // first NUL, or not at all if there is none.
    std::string_view text = textSpan(r->currentOffset, INT32_MAX);
    return giveText(buffer, text.substr(0, text.find('\0')));
}

// The current question's choices: after that NUL, up to its current-text length.
CVN_EXPORT int CVN_STDCALL vcGetChoiceTxt(char* buffer) {
    const QuestionRecord* r = record(open().current);
    if (!r) return giveText(buffer, {});
    // A span of 9 bytes holding "Who?", a NUL and "A. x" has its NUL at 4, so the choices start at
    // byte 5. Without a NUL there are no choices and the text is empty.
    const std::string_view all = textSpan(r->currentOffset, r->currentLength);
    const std::size_t nul = all.find('\0');
    return giveText(buffer, nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1));
}

// The text of record i, or of its article when it is a question of one.
CVN_EXPORT int CVN_STDCALL vcGetArticleTxt(char* buffer, int i) {
    const QuestionRecord* r = record(i);
    // One step leads from a question to its article. An article number outside the index gives
    // null and so an empty text. The current question plays no part and is not changed.
    if (r && r->type == kArticleQuestion) r = record(r->article);
    if (!r) return giveText(buffer, {});
    return giveText(buffer, textSpan(r->textOffset, r->textLength));
}

// Adds one line per question or article in index order, without emptying the list box first.
// Records of other types add no line, so a line's position can differ from its record's. Returns
// the number of lines added.
CVN_EXPORT int CVN_STDCALL vcFillSentenceList(int listBox) {
    const auto& index = open().index;
    if (!index) return 0;
    int lines = 0;
    for (const QuestionRecord& r : *index) {
        std::string line;
        switch (r.type) {
            case kSingleQuestion:
            case kArticleQuestion:
                // Numbers are stored from 0 and shown from 1: number 0 becomes "No.1".
                line = "No." + std::to_string(r.number + 1);
                break;
            case kShortArticle:
                line = platform::codepage::utf8ToAnsi("  短文");
                break;
            case kLongArticle:
                line = platform::codepage::utf8ToAnsi("  长对话");
                break;
            default:
                continue;
        }
        cvn::dict::addListString(listBox, line);
        ++lines;
    }
    return lines;
}

CVN_EXPORT int CVN_STDCALL vcIfTxtGraphExist(const char* base, char* out) {
    if (!base) return 0;
    // The order decides when several pictures exist. The extension is appended, not exchanged, so
    // "page.1" looks for "page.1.jpg".
    for (const char* extension : {".jpg", ".bmp", ".gif", ".dib"}) {
        const std::string path = std::string(base) + extension;
        if (exists(path)) {
            if (out) copyText(out, kPathBufferBytes, path);
            return 1;
        }
    }
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcGetWzFile(const char* path, char* out) {
    if (!path) return 0;
    // Here the path's own extension is exchanged: "unit.doc" tries "unit.wz", "unit.txt", then
    // "unit.rtf". The first one found wins, and its length is returned even without an output
    // buffer.
    for (const char* extension : {".wz", ".txt", ".rtf"}) {
        const std::string candidate = withExtension(path, extension);
        if (exists(candidate)) return out ? givePath(out, candidate) : cvn::recording::ansiLength(candidate);
    }
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcGetArticleTitle(const char* section, int n, char* out) {
    // The key is n in decimal, so 3 reads the line "3=...". A missing file, section or key yields
    // the default title, converted to ANSI.
    const std::string title = readProfileString("article.txt", fromC(section), std::to_string(n),
                                                platform::codepage::utf8ToAnsi("文章"));
    return cvn::recording::ansiLength(copyText(out, kTitleBufferBytes, title));
}
