// Exports of the word lists, the scrambled grammar index, the parameter file
// and a sample character.
#include "qbsupervtr_exports.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "question/key_tables.h"
#include "question/text_buffers.h"

using namespace cvn::recording::question;

namespace {

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The length of a list's first string with its NUL, inside the list's size.
std::size_t afterFirstString(const char* list) {
    const void* nul = std::memchr(list, '\0', kWordListBytes);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - list) + 1 : kWordListBytes;
}

// Writes NUL-ended strings after the list's first string and one more NUL
// that ends the list, cut to the list's size.
void replaceTail(char* list, std::string tail) {
    if (tail.empty() || tail.back() != '\0') tail += '\0';
    tail += '\0';
    const std::size_t at = afterFirstString(list);
    if (at + 2 > kWordListBytes) return;
    const std::size_t n = std::min(tail.size(), kWordListBytes - at);
    std::memcpy(list + at, tail.data(), n);
    list[at + n - 1] = '\0';
    list[at + n - 2] = '\0';
}

}  // namespace

// After the list's first string: the letters of the text, each word followed
// by the character that ends it, a ';' ending a string; two NULs close the list.
CVN_EXPORT void CVN_STDCALL vcAddVaryWords(char* list, const char* text) {
    if (!list || !text) return;
    std::string tail;
    bool inWord = false;
    for (const char* p = text; *p; ++p) {
        if (isLetter(*p)) {
            tail += *p;
            inWord = true;
        } else if (inWord) {
            tail += *p == ';' ? '\0' : *p;
            inWord = false;
        }
    }
    replaceTail(list, tail);
}

CVN_EXPORT void CVN_STDCALL vcAddSearchingWords(char* list, const char* word, int first) {
    if (!list || !word) return;
    const std::string w(word, strnlen(word, kWordListBytes - 3));
    if (first != 0) {
        std::memcpy(list, w.c_str(), w.size() + 1);
        list[w.size() + 1] = '\0';
        return;
    }
    replaceTail(list, w);
}

// Writes the text scrambled with the grammar key.
CVN_EXPORT int CVN_STDCALL vcInitGrammarIdxEx(const char* path, const char* text) {
    if (!path || !text) return -1;
    std::string bytes(text);
    scramble(bytes, kGrammarKey);
    return platform::files::writeAtomically(platform::paths::fromAnsi(path), bytes) ? 1 : -1;
}

// Reads a grammar index back into the caller's buffer; its length.
CVN_EXPORT int CVN_STDCALL vcInitGrammarIdx(const char* path, char* buffer) {
    if (!path) return -1;
    std::optional<std::string> bytes = platform::files::readAll(platform::paths::fromAnsi(path));
    if (!bytes) return -1;
    scramble(*bytes, kGrammarKey);
    return static_cast<int>(copyText(buffer, kTextBufferBytes, *bytes).size());
}

// The two bytes of the double-byte sample character "高".
CVN_EXPORT void CVN_STDCALL vcTestStr(std::int16_t* a, std::int16_t* b) {
    if (a) *a = 184;
    if (b) *b = 223;
}

CVN_EXPORT int CVN_STDCALL vcWriteParaFile(const char* path, int a, int b, int c) {
    if (!path) return -1;
    const std::string text =
        std::to_string(a) + "\r\n" + std::to_string(b) + "\r\n" + std::to_string(c) + "\r\n";
    return platform::files::writeAtomically(platform::paths::fromAnsi(path), text) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcIfParaMatch(const char* path, int a, int b, int c) {
    if (!path) return 0;
    std::FILE* f = platform::paths::openFile(path, "rb");
    if (!f) return 0;
    int values[3] = {};
    bool ok = true;
    char line[64];
    for (int& v : values) {
        if (!std::fgets(line, sizeof line, f)) {
            ok = false;
            break;
        }
        char* end = nullptr;
        const long n = std::strtol(line, &end, 10);
        while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
        ok = ok && end != line && *end == '\0';
        v = static_cast<int>(n);
    }
    std::fclose(f);
    return ok && values[0] == a && values[1] == b && values[2] == c ? 1 : 0;
}
