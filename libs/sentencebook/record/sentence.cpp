/*
 * Edits a sentence record in memory and converts it to and from its 2048 file bytes. The texts lie
 * one after another in a single area, each ended by a NUL and with no stored offsets, so a field
 * is found by walking over the ones before it. Each text setter ends in setField, which lays out
 * the whole area anew; offsets taken earlier may then be stale. Word marks are bytes inside the
 * English text, and word meanings share one field as a separated list.
 */
#include "sentence.h"

#include <array>
#include <cstring>

#include "platform/codepage.h"
#include "sentence_tokenizer.h"

namespace {

// Shifts make the file little-endian on every host: 1000 is stored as E8 03 00 00.
void putLe32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t getLe32(const unsigned char* p) {
    // The casts come before the shifts because a plain byte is promoted to a signed int, which a
    // high byte shifted by 24 could overflow.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// One entry of the word-meaning list.
struct MeanEntry {
    std::size_t begin;  // offset of the entry in the list
    std::size_t end;    // offset of the following separator or the list's end
    // Both views point into the list, so they end with any change to it.
    std::string_view word;
    std::string_view meaning;
};

// Calls fn for each entry in list order until it returns false. A callback that changes the list
// must return false, because the loop still holds a view of the old text. An entry without a word
// separator is all word, with an empty meaning.
template <typename Fn>
void forEachMeanEntry(std::string_view list, Fn fn) {
    if (list.empty()) return;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = list.find(kMeanEntrySep, begin);
        if (end == std::string_view::npos) end = list.size();
        std::string_view entry = list.substr(begin, end - begin);
        std::size_t sep = entry.find(kMeanWordSep);
        MeanEntry e{begin, end, entry.substr(0, sep),
                    sep == std::string_view::npos ? std::string_view() : entry.substr(sep + 1)};
        if (!fn(e)) return;
        if (end >= list.size()) return;
        begin = end + 1;
    }
}

}  // namespace

void CSentence::ClearText() {
    std::memset(text, 0, sizeof text);
    // Five empty strings fill bytes 0 to 4, the extra NUL is byte 5 and the end mark byte 6, the
    // same layout setField gives five empty texts.
    text[6] = '\xFF';
}

void CSentence::Clear() {
    ClearText();
    std::memset(label, 0, sizeof label);
    degree = 0;
    start = -1;
    end = -1;
    flags = 0;
    labelFlag = 0;
    titleFlag = 0;
    fillerMark = 0;
}

// Unlike Clear, keeps the label and the degree.
void CSentence::Reset() {
    ClearText();
    start = -1;
    end = -1;
    flags = 0;
    labelFlag = 0;
    titleFlag = 0;
    fillerMark = 0;
}

// Field number f starts behind the f-th NUL: with "Hi", NUL, NUL, field 1 starts at 3 and field 2
// at 4. The result is -1 when a damaged area has too few NULs or the last one is its final byte.
int CSentence::fieldOffset(Field f) const {
    std::size_t pos = 0;
    for (int i = 0; i < f; ++i) {
        const void* nul = std::memchr(text + pos, 0, kTextAreaSize - pos);
        if (!nul) return -1;
        pos = static_cast<const char*>(nul) - text + 1;
        if (pos >= kTextAreaSize) return -1;
    }
    return static_cast<int>(pos);
}

std::string CSentence::field(Field f) const {
    const int offset = fieldOffset(f);
    if (offset < 0) return {};
    const char* begin = text + offset;
    const void* nul = std::memchr(begin, 0, kTextAreaSize - offset);
    // A string without its NUL runs to the end of the area, so damaged bytes never lead the read
    // outside it.
    const std::size_t length = nul ? static_cast<const char*>(nul) - begin : kTextAreaSize - offset;
    return std::string(begin, length);
}

// Tells whether the field can be reached, not whether it holds a path: a cleared record gives
// true.
bool CSentence::hasSoundField() const {
    return fieldOffset(kSoundFile) >= 0;
}

// All fields are copied out before the area is cleared, so value may point into the record's own
// text. It must hold no NUL, which would shift the fields behind it. False means something was
// cut; the shortened texts are stored all the same.
bool CSentence::setField(Field f, std::string_view value) {
    std::array<std::string, kFieldCount> fields;
    for (int i = 0; i < kFieldCount; ++i) fields[i] = i == f ? std::string(value) : field(Field(i));
    std::size_t total = 0;
    for (const auto& s : fields) total += s.size();
    bool fits = true;
    // Cut the field being set first, then (only for a damaged area) the others
    // from the last one back, so the five strings and the end mark always fit.
    std::array<int, kFieldCount> order{};
    order[0] = f;
    for (int i = kFieldCount - 1, n = 1; i >= 0; --i)
        if (i != f) order[n++] = i;
    for (int i : order) {
        if (total <= kMaxTextBytes) break;
        fits = false;
        std::string& s = fields[i];
        const std::size_t excess = total - kMaxTextBytes;
        // With 20 bytes too many, a 50-byte field is cut at or near 30, where cutPoint decides; a
        // field no longer than the excess is emptied and the next in order gives up the rest.
        const std::size_t keep = s.size() > excess ? platform::codepage::cutPoint(s, s.size() - excess) : 0;
        // Subtracts what is really removed, which may differ from the excess, and so must come
        // before the resize.
        total -= s.size() - keep;
        s.resize(keep);
    }
    ClearText();
    std::size_t pos = 0;
    for (const auto& s : fields) {
        std::memcpy(text + pos, s.data(), s.size());
        pos += s.size();
        text[pos++] = '\0';
    }
    text[pos] = '\0';
    text[pos + 1] = '\xFF';
    return fits;
}

std::string CSentence::GetPureEnglish() const {
    std::string r;
    for (char c : GetEnglishText())
        if (!CSentenceTokenizer::IsMarker(c)) r += c;
    return r;
}

// Each mark is swapped for one bracket, so byte positions stay those of the stored English.
std::string CSentence::GetMiddleEnglish() const {
    std::string r = GetEnglishText();
    for (char& c : r) {
        if (c == kKeywordOpen)
            c = '[';
        else if (c == kKeywordClose)
            c = ']';
        else if (c == kNewwordOpen)
            c = '{';
        else if (c == kNewwordClose)
            c = '}';
    }
    return r;
}

// Drops the marks and replaces characters that have a special meaning in paths or are barred from
// names on some systems: "Is it 5:30?" becomes "Is it 5#30@".
std::string CSentence::GetFileNameEnglish() const {
    std::string r;
    for (char c : GetEnglishText()) {
        if (CSentenceTokenizer::IsMarker(c)) continue;
        if (c == '?')
            c = '@';
        else if (c == '"')
            c = '^';
        else if (c == ':')
            c = '#';
        else if (c == '/')
            c = '&';
        r += c;
    }
    return r;
}

bool CSentence::SetEnglish(std::string_view value) {
    return setField(kEnglish, trimBlanks(value));
}

bool CSentence::SetChinese(std::string_view value) {
    // Translations pasted from web pages come wrapped in a font tag.
    const std::size_t font = value.find("<font");
    if (font != std::string_view::npos) {
        // Everything up to the first '>' goes, including text before the tag; without a '>' the
        // value starts at the tag.
        const std::size_t gt = value.find('>');
        value = gt == std::string_view::npos ? value.substr(font) : value.substr(gt + 1);
    }
    return setField(kChinese, value);
}

bool CSentence::SetComment(std::string_view value) {
    return setField(kComment, value);
}
bool CSentence::SetSoundFile(std::string_view path) {
    return setField(kSoundFile, path);
}
bool CSentence::SetWordMeans(std::string_view list) {
    return setField(kWordMeans, list);
}

// Fields are cut from their end, so when room runs out the added text is the first to go.
bool CSentence::AppendComment(std::string_view value, bool separate) {
    std::string comment = Comment();
    if (separate && !comment.empty()) comment += "\r\n";
    comment += value;
    return SetComment(comment);
}

// Counts words from 0 and gives a byte offset in the English with its marks, the form
// ToggleWordMarker takes. A word that does not exist gives -1, which ToggleWordMarker answers with
// 0 and no change.
int CSentence::WordPosition(int n) const {
    if (n < 0) return -1;
    const std::string english = GetEnglishText();
    CSentenceTokenizer tokenizer(english);
    std::string token;
    std::size_t start = 0;
    int count = 0;
    for (int kind; (kind = tokenizer.Next(token, &start)) != CSentenceTokenizer::kEnd;) {
        if (!CSentenceTokenizer::IsWord(kind)) continue;
        if (count++ == n) return static_cast<int>(start);
    }
    return -1;
}

// Marks the stretch at position, or unmarks it when it already lies inside a mark. Returns 1 when
// the new text is stored whole, 0 when nothing changes and -1 when the text had to be cut.
int CSentence::ToggleWordMarker(char open, char close, int position, int length, bool addOnly, int* marked) {
    const std::string e = GetEnglishText();
    const int size = static_cast<int>(e.size());
    if (position < 0 || position > size) {
        if (marked) *marked = 0;
        return 0;
    }
    const int p = position;
    const int L = length < 0 ? 0 : (length > size - p ? size - p : length);
    bool inside = false;
    // The nearest mark of this kind to the left decides: an opening one means inside, a closing
    // one or none means outside. Marks of the other kind are passed over.
    for (int i = p - 1; i >= 0; --i) {
        if (e[i] == open || e[i] == close) {
            inside = e[i] == open;
            break;
        }
    }
    auto skippable = [](char c, char except) {
        return c == ' ' || c == '\t' || (CSentenceTokenizer::IsMarker(c) && c != except);
    };
    std::string result;
    if (inside && addOnly) {
        if (marked) *marked = 1;
        return 0;
    }
    // Taking a word out of a longer mark splits it. With [ and ] as the marks, "red" in "[big red
    // bus]" gives "[big] red [bus]": the left part is closed before the blank and the right part
    // opened after it. Where only blanks or other marks lie between the word and a mark, that mark
    // is dropped, so "[red]" becomes "red" and no empty pair is left.
    if (inside) {
        int k = p - 1;
        while (k >= 0 && skippable(e[k], open)) --k;
        if (k >= 0 && e[k] == open) {
            result = e.substr(0, k);
        } else {
            result = e.substr(0, k + 1);
            result += close;
        }
        result.append(e, k + 1, p - (k + 1));
        result.append(e, p, L);
        int m = p + L;
        while (m < size && skippable(e[m], close)) ++m;
        result.append(e, p + L, m - (p + L));
        if (m < size && e[m] == close) {
            result.append(e, m + 1, std::string::npos);
        } else {
            result += open;
            result.append(e, m, std::string::npos);
        }
        if (marked) *marked = 0;
    } else {
        result = e.substr(0, p);
        result += open;
        result.append(e, p, L);
        result += close;
        result.append(e, p + L, std::string::npos);
        if (marked) *marked = 1;
    }
    return SetEnglish(result) ? 1 : -1;
}

// An entry matches when its word begins the given word, whatever the case of A to Z: "Books" finds
// the entry "book". The first match in the list wins. Without a match the result is empty and
// *entryOffset is left alone, so callers should preset it; otherwise it counts from the start of
// the text area.
std::string CSentence::FindWordMean(std::string_view word, int* entryOffset) const {
    const std::string list = WordMeans();
    std::string meaning;
    forEachMeanEntry(list, [&](const MeanEntry& e) {
        if (word.size() < e.word.size() || !equalNoCase(word.substr(0, e.word.size()), e.word)) return true;
        meaning.assign(e.meaning);
        if (entryOffset) *entryOffset = fieldOffset(kWordMeans) + static_cast<int>(e.begin);
        return false;
    });
    return meaning;
}

bool CSentence::SetWordMean(std::string_view word, std::string_view meaning) {
    std::string list = WordMeans();
    std::string entry = std::string(word) + kMeanWordSep + std::string(meaning);
    bool replaced = false;
    forEachMeanEntry(list, [&](const MeanEntry& e) {
        if (word.size() < e.word.size() || !equalNoCase(word.substr(0, e.word.size()), e.word)) return true;
        if (!e.meaning.empty()) {
            // The entry's end excludes the separator, so the neighbours stay apart. The match
            // follows FindWordMean's rule: setting "books" replaces an entry "book" that has a
            // meaning.
            list.replace(e.begin, e.end - e.begin, entry);
            replaced = true;
        }
        return false;
    });
    if (!replaced) list = list.empty() ? entry : list + kMeanEntrySep + entry;
    return SetWordMeans(list);
}

bool CSentence::PruneWordMeans() {
    const std::string english = platform::codepage::ansiLower(GetEnglishText());
    const std::string list = WordMeans();
    std::string kept;
    forEachMeanEntry(list, [&](const MeanEntry& e) {
        // A plain substring search: the entry "book" stays while the English holds "Bookshelf".
        if (english.find(e.word) != std::string::npos) {
            if (!kept.empty()) kept += kMeanEntrySep;
            kept.append(list, e.begin, e.end - e.begin);
        }
        return true;
    });
    return SetWordMeans(kept);
}

// The offsets are the file format: the text area first, the label at 1992, then eight 4-byte
// numbers from 2016 up to 2048. Any change here must be made in fromBytes too.
void CSentence::toBytes(unsigned char* out) const {
    std::memcpy(out, text, kTextAreaSize);
    std::memcpy(out + 1992, label, kLabelSize);
    putLe32(out + 2016, static_cast<std::uint32_t>(degree));
    putLe32(out + 2020, static_cast<std::uint32_t>(start));
    putLe32(out + 2024, static_cast<std::uint32_t>(end));
    putLe32(out + 2028, flags);
    putLe32(out + 2032, static_cast<std::uint32_t>(labelFlag));
    putLe32(out + 2036, static_cast<std::uint32_t>(titleFlag));
    putLe32(out + 2040, fillerMark);
    putLe32(out + 2044, reserved);
}

// Takes the bytes unchecked, damaged text areas included, which is why fieldOffset and field bound
// their searches. The reserved number is carried along so that rewriting a record keeps it.
void CSentence::fromBytes(const unsigned char* in) {
    std::memcpy(text, in, kTextAreaSize);
    std::memcpy(label, in + 1992, kLabelSize);
    degree = static_cast<std::int32_t>(getLe32(in + 2016));
    start = static_cast<std::int32_t>(getLe32(in + 2020));
    end = static_cast<std::int32_t>(getLe32(in + 2024));
    flags = getLe32(in + 2028);
    labelFlag = static_cast<std::int32_t>(getLe32(in + 2032));
    titleFlag = static_cast<std::int32_t>(getLe32(in + 2036));
    fillerMark = getLe32(in + 2040);
    reserved = getLe32(in + 2044);
}
