/*
 * Scans the bytes of a written lesson page for sentence labels and, inside each, for word anchors,
 * and builds a map from sentence number to word looks. The page is not parsed as HTML: the search
 * relies on the exact spelling of the label and anchor tags. Pieces are cut from the raw bytes and
 * converted to QString only when stored. In code page 936 the second byte of a character is 0x40
 * or higher, so '<' and '>' found this way are not half of a Chinese character. The code keeps no
 * state between calls, and LoadAllHtml runs it on a worker thread.
 */
#include "player/panes/page_words.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/codepage.h"
#include "platform/files.h"

namespace panes {

namespace {

// The decimal number at the start of text.
std::optional<int> leadingNumber(std::string_view text) {
    // Reading stops at the first character that is no digit, so "12>" gives 12. Leading blanks, a
    // missing number and a value too large for int give no result.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// The value of a declaration in an inline style ("color: #ff0000; ..."), trimmed.
std::string_view styleValue(std::string_view style, std::string_view property) {
    // In "background-color: #fff; color: red" the first "color" follows a '-' and is passed over,
    // so the search for "color" returns "red".
    for (std::size_t at = style.find(property); at != std::string_view::npos;
         at = style.find(property, at + 1)) {
        // Only a whole property name ("color", not "background-color").
        if (at > 0 && (style[at - 1] == '-' || std::isalpha(static_cast<unsigned char>(style[at - 1]))))
            continue;
        std::size_t from = style.find_first_not_of(' ', at + property.size());
        if (from == std::string_view::npos || style[from] != ':') continue;
        from = style.find_first_not_of(' ', from + 1);
        if (from == std::string_view::npos) return {};
        // The last declaration may lack its semicolon; its value then runs to the end of the
        // style.
        std::size_t end = style.find(';', from);
        std::string_view value = style.substr(from, end == std::string_view::npos ? style.npos : end - from);
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        return value;
    }
    return {};
}

QString text(std::string_view ansi) {
    return QString::fromStdString(platform::codepage::ansiToUtf8(ansi));
}

// The anchors of one label's content.
std::vector<WordLook> wordsOf(std::string_view label) {
    std::vector<WordLook> words;
    for (std::size_t at = label.find("<a"); at != std::string_view::npos; at = label.find("<a", at + 2)) {
        const std::size_t close = label.find('>', at);
        if (close == std::string_view::npos) break;
        const std::string_view tag = label.substr(at, close - at);
        const std::size_t id = tag.find(" id=wrd");
        // An anchor without a word id, a readable number or a closing tag is skipped, and the
        // search goes on behind its "<a".
        if (id == std::string_view::npos) continue;
        const auto k = leadingNumber(tag.substr(id + 7));
        const std::size_t end = label.find("</a>", close);
        if (!k || end == std::string_view::npos) continue;
        std::string_view style;
        if (const std::size_t s = tag.find(" style=\""); s != std::string_view::npos) {
            style = tag.substr(s + 8);
            style = style.substr(0, style.find('"'));
        }
        // The list grows to the index in the id, not to the number of anchors. If only wrd0 and
        // wrd2 occur, it has three entries and entry 1 is empty, so indexes keep matching the ids
        // on the page.
        if (static_cast<std::size_t>(*k) >= words.size()) words.resize(static_cast<std::size_t>(*k) + 1);
        WordLook& look = words[static_cast<std::size_t>(*k)];
        look.colour = text(styleValue(style, "color"));
        look.decoration = text(styleValue(style, "text-decoration"));
        look.text = text(label.substr(close + 1, end - close - 1));
        // Continues at the closing tag, so the word's own text is not searched for anchors.
        at = end;
    }
    return words;
}

}  // namespace

SentenceWords sentenceWordsOf(std::string_view page) {
    SentenceWords sentences;
    constexpr std::string_view kLabel = "<label id=ste";
    for (std::size_t at = page.find(kLabel); at != std::string_view::npos; at = page.find(kLabel, at + 1)) {
        const auto n = leadingNumber(page.substr(at + kLabel.size()));
        const std::size_t open = page.find('>', at);
        if (!n || open == std::string_view::npos) continue;
        // A label without a closing tag takes the rest of the page. If a sentence number occurs
        // twice, the later label replaces the earlier one.
        const std::size_t end = page.find("</label>", open);
        sentences[*n] =
            wordsOf(page.substr(open + 1, end == std::string_view::npos ? page.npos : end - open - 1));
    }
    return sentences;
}

SentenceWords readSentenceWords(const std::filesystem::path& file) {
    const auto bytes = platform::files::readAll(file);
    return bytes ? sentenceWordsOf(*bytes) : SentenceWords{};
}

}  // namespace panes
