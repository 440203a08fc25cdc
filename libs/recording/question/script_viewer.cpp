/*
 * Shows a long script page by page and lets single words be marked. buildPageIndex lays out the
 * whole text once and writes pairs of page offset and word count; open loads those pairs and the
 * two-bit marks. readPage then fetches one page's bytes, countPage lays them out with the current
 * settings, and display and select work on the resulting lines. One shared viewer keeps this state
 * between calls, so the calls must come in that order. Marks are keyed by word number from the
 * start of the script, so all counting has to agree.
 */
#include "question/script_viewer.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "hxcomm_imports.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "question/key_tables.h"
#include "wave/wave_format.h"

namespace cvn::recording::question {
namespace {

constexpr std::size_t kPageChunkBytes = 4988;
constexpr platform::canvas::Bgr kBlack = 0x000000;
constexpr platform::canvas::Bgr kRed = 0x0000FF;
constexpr platform::canvas::Bgr kWhite = 0xFFFFFF;

std::optional<std::string> readText(const std::string& ansiPath, bool scrambled) {
    std::optional<std::string> text = platform::files::readAll(platform::paths::fromAnsi(ansiPath));
    if (text && scrambled) scramble(*text, kScriptKey);
    return text;
}

bool hasExtension(const std::string& path, const char* extension) {
    const std::size_t n = std::strlen(extension);
    return path.size() >= n && ::strcasecmp(path.c_str() + path.size() - n, extension) == 0;
}

// Counts the places where a run of word bytes begins, up to the first NUL; open sizes a new
// selection file from it.
int countWords(std::string_view text) {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        if (c == '\0') break;
        const bool w = isWordByte(c);
        if (w && !inWord) ++words;
        inWord = w;
    }
    return words;
}

// A byte with the high bit set starts a two-byte character, unless it is the last byte of the
// text.
std::size_t charBytes(std::string_view text, std::size_t at) {
    return (static_cast<unsigned char>(text[at]) & 0x80) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

ScriptViewer& scriptViewer() {
    static ScriptViewer viewer;
    return viewer;
}

ByteWidths measureWidths(platform::canvas::Canvas& canvas) {
    ByteWidths widths{};
    // Bytes from 128 up each get half a wide character, so a pair adds up to one: 16 pixels wide
    // gives 8 per byte.
    const int wide = canvas.textWidth("\xB8\xDF") / 2;  // half of "高"
    for (int c = 0; c < 256; ++c)
        widths[c] = c < 128 ? canvas.textWidth(std::string(1, static_cast<char>(c))) : wide;
    return widths;
}

void ScriptViewer::setSettings(platform::canvas::Canvas& canvas, int lineWidth, int pageHeight, int left,
                               int top, int spacing) {
    // With a text height of 20 and spacing 2 the line height is 30, and a page height of 600 then
    // holds 20 lines.
    const double factor = spacing == 1 ? 1.2 : spacing == 2 ? 1.5 : 1.0;
    settings_.lineHeight = static_cast<int>(canvas.textHeight("abc") * factor);
    // Zero lines make buildPageIndex and countPage refuse to work. Lines already laid out are not
    // redone here; that takes another countPage.
    settings_.linesPerPage = settings_.lineHeight > 0 ? pageHeight / settings_.lineHeight : 0;
    settings_.lineWidth = lineWidth;
    settings_.left = left;
    settings_.top = top;
}

bool ScriptViewer::buildPageIndex(bool scrambled, const std::string& scriptPath, const std::string& indexPath,
                                  platform::canvas::Canvas& canvas) {
    if (settings_.lineWidth <= 0 || settings_.linesPerPage <= 0) return false;
    const std::optional<std::string> text = readText(scriptPath, scrambled);
    if (!text) return false;
    const ByteWidths widths = measureWidths(canvas);
    // Each further pair is both the end of one page and the start of the next, so n pages need n +
    // 1 pairs. An empty script keeps just this one.
    std::string index(8, '\0');  // the first page: offset 0, no words before it
    std::size_t offset = 0;
    std::int64_t words = 0;
    while (offset < text->size()) {
        const std::string_view chunk = std::string_view(*text).substr(offset, kPageChunkBytes);
        const PageLayout page =
            layoutPage(chunk, 0, widths, settings_.lineWidth, settings_.linesPerPage, false);
        // Words are counted with wordsOf on laid-out lines, the same way countPage numbers them,
        // so that the stored count fits the numbers on the page.
        for (const LaidLine& line : page.lines)
            words += static_cast<std::int64_t>(wordsOf(chunk, line).size());
        // textEnded alone may just mean that the chunk ran out. The script is over only if the
        // chunk reaches the end of the file or holds a NUL.
        const bool atEnd = page.textEnded && (offset + chunk.size() >= text->size() ||
                                              chunk.find('\0') != std::string_view::npos);
        std::size_t next = offset + (page.textEnded ? chunk.size() : page.next);
        // A layout that made no progress would repeat forever, so the whole chunk is skipped
        // instead.
        if (next <= offset) next = offset + chunk.size();
        unsigned char pair[8];
        // The last page is closed at the size of the text, even when a NUL ended the layout
        // earlier.
        wave::writeLe32(pair, static_cast<std::uint32_t>(atEnd ? text->size() : next));
        wave::writeLe32(pair + 4, static_cast<std::uint32_t>(words));
        index.append(reinterpret_cast<const char*>(pair), 8);
        if (atEnd) break;
        offset = next;
    }
    const std::filesystem::path target = platform::paths::fromAnsi(indexPath);
    if (!platform::files::writeAtomically(target, index)) return false;
    platform::files::copyTimes(platform::paths::fromAnsi(scriptPath), target);
    return true;
}

int ScriptViewer::open(const std::string& scriptPath, const std::string& indexPath,
                       const std::string& selectionPath, int* words) {
    // The previous script is let go first, so a failed open leaves the viewer empty.
    closeFiles();
    const std::filesystem::path selection = platform::paths::fromAnsi(selectionPath);
    std::error_code ec;
    // The selection file belongs to the script only while their file times match. If it is missing
    // or differs, it is replaced by a zeroed one, which clears the marks.
    if (!std::filesystem::exists(selection, ec) ||
        vcIsSameTimeFiles(scriptPath.c_str(), selectionPath.c_str()) != 1) {
        // The extension alone decides here whether the text is passed through the key before
        // counting.
        const std::optional<std::string> text = readText(scriptPath, hasExtension(scriptPath, ".nor"));
        if (!text) return -1;
        const int count = countWords(*text);
        // Four words share a byte: 10 words give 11 / 4 + 1 = 3 bytes, room for 12. Even a script
        // without words gets one byte.
        if (!platform::files::writeAtomically(
                selection, std::string(static_cast<std::size_t>((count + 1) / 4 + 1), '\0')))
            return -1;
        vcSetSameFileTime(scriptPath.c_str(), selectionPath.c_str());
    }
    const std::optional<std::string> index = platform::files::readAll(platform::paths::fromAnsi(indexPath));
    script_ = platform::paths::openFile(scriptPath, "rb");
    ::chmod(selection.c_str(), 0644);
    // This mode allows single bytes to be overwritten without emptying the file.
    selection_ = platform::paths::openFile(selectionPath, "r+b");
    const std::optional<std::string> marks = platform::files::readAll(selection);
    if (!index || !script_ || !selection_ || !marks || index->size() < 8) {
        closeFiles();
        return -1;
    }
    selectionBytes_ = *marks;
    // An incomplete pair at the end is ignored.
    for (std::size_t at = 0; at + 8 <= index->size(); at += 8) {
        const auto* p = reinterpret_cast<const unsigned char*>(index->data() + at);
        index_.emplace_back(static_cast<std::int32_t>(wave::readLe32(p)),
                            static_cast<std::int32_t>(wave::readLe32(p + 4)));
    }
    // This is the room in the selection file, not the exact word count: 3 bytes report 12.
    if (words) *words = static_cast<int>(selectionBytes_.size() * 4);
    return static_cast<int>(index_.size()) - 1;
}

void ScriptViewer::closeFiles() {
    if (script_) std::fclose(script_);
    if (selection_) std::fclose(selection_);
    script_ = selection_ = nullptr;
    selectionBytes_.clear();
    index_.clear();
    page_.clear();
    lines_.clear();
}

int ScriptViewer::readPage(bool scrambled, int page) {
    // The page needs a following pair as well, because that one gives its end.
    if (!script_ || page < 0 || page + 1 >= static_cast<int>(index_.size())) return -1;
    const std::int32_t start = index_[static_cast<std::size_t>(page)].first;
    const std::int32_t end = index_[static_cast<std::size_t>(page) + 1].first;
    if (start < 0 || end < start || fseeko(script_, start, SEEK_SET) != 0) return -1;
    std::string text(static_cast<std::size_t>(end - start), '\0');
    // A script shorter than its index says gives a shorter page.
    text.resize(std::fread(text.data(), 1, text.size(), script_));
    // The key runs on from the start of the file, so a page has to enter it at its own offset:
    // with a 16-byte key, offset 100 would begin at key byte 4.
    if (scrambled) scramble(text, kScriptKey, static_cast<std::size_t>(start) % kScriptKey.size());
    page_ = std::move(text);
    firstWord_ = index_[static_cast<std::size_t>(page)].second;
    // The old lines hold positions in the previous page's text and would point to wrong bytes in
    // the new one.
    lines_.clear();
    return firstWord_;
}

int ScriptViewer::countPage(platform::canvas::Canvas& canvas) {
    widths_ = measureWidths(canvas);
    lines_.clear();
    if (settings_.linesPerPage <= 0 || settings_.lineWidth <= 0) return 0;
    const PageLayout layout =
        layoutPage(page_, 0, widths_, settings_.lineWidth, settings_.linesPerPage, true);
    // Numbering continues from the words before this page, so w.number indexes the marks of the
    // whole script.
    int word = firstWord_;
    for (const LaidLine& bytes : layout.lines) {
        ShownLine line{bytes, {}, {}};
        int x = 0;
        for (std::size_t i = bytes.start; i < bytes.end; ++i) {
            // One x per byte, relative to the left margin; drawLine and select look it up by the
            // byte's distance from the line start.
            line.x.push_back(x);
            x += widths_[static_cast<unsigned char>(page_[i])];
        }
        for (const Word& w : wordsOf(page_, bytes)) line.words.push_back({w.start, w.length, word++});
        lines_.push_back(std::move(line));
    }
    return static_cast<int>(lines_.size());
}

void ScriptViewer::drawLine(platform::canvas::Canvas& canvas, std::size_t row) const {
    const ShownLine& line = lines_[row];
    const int y = settings_.top + static_cast<int>(row) * settings_.lineHeight;
    const std::string_view text(page_);
    auto drawBytes = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; i += charBytes(text, i)) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // Control bytes and an "@@" at the start of a line are not drawn, but their width is
            // already in line.x, so the rest keeps its place.
            if (c < ' ' || (c == '@' && i < line.bytes.start + 2 && text.substr(line.bytes.start, 2) == "@@"))
                continue;
            canvas.drawText(settings_.left + line.x[i - line.bytes.start], y,
                            text.substr(i, std::min(charBytes(text, i), to - i)));
        }
    };
    canvas.setTransparentBackground(true);
    canvas.setTextColour(kBlack);
    drawBytes(line.bytes.start, line.bytes.end);
    canvas.setTextColour(kRed);
    // Marked words are drawn a second time in red over the black text at the same positions.
    for (const ShownWord& w : line.words)
        if (marked(w.number)) drawBytes(w.start, w.start + w.length);
    canvas.setTextColour(kBlack);
}

void ScriptViewer::display(platform::canvas::Canvas& canvas) const {
    for (std::size_t row = 0; row < lines_.size(); ++row) drawLine(canvas, row);
}

bool ScriptViewer::marked(int word) const {
    const std::size_t byte = static_cast<std::size_t>(word) / 4;
    if (word < 0 || byte >= selectionBytes_.size()) return false;
    // The first word of a byte sits in the top two bits: word 5 is in byte 1 with shift 6 - 2 * 1
    // = 4. Only the value 1 means marked.
    const int shift = 6 - 2 * (word % 4);
    return ((static_cast<unsigned char>(selectionBytes_[byte]) >> shift) & 3) == 1;
}

void ScriptViewer::setMark(int word, bool on) {
    const std::size_t byte = static_cast<std::size_t>(word) / 4;
    if (word < 0 || byte >= selectionBytes_.size() || !selection_) return;
    const int shift = 6 - 2 * (word % 4);
    unsigned char value = static_cast<unsigned char>(selectionBytes_[byte]);
    // Both bits of the word are cleared and the new value put in; the other three words keep
    // theirs. Marking word 2 in a zero byte gives 1 << 2 = 4.
    value = static_cast<unsigned char>((value & ~(3 << shift)) | ((on ? 1 : 0) << shift));
    selectionBytes_[byte] = static_cast<char>(value);
    // Just the changed byte is written, and flushed at once so that the mark does not wait for
    // closeFiles.
    if (fseeko(selection_, static_cast<off_t>(byte), SEEK_SET) == 0) {
        std::fputc(value, selection_);
        std::fflush(selection_);
    }
}

int ScriptViewer::select(platform::canvas::Canvas& canvas, int x, int y, int& mark, std::string& word) {
    if (settings_.lineHeight <= 0 || y < settings_.top || x < settings_.left) return 0;
    // With top 10 and line height 30, y = 75 falls in row 65 / 30 = 2. Points above the top are
    // already turned away, so the row can't be negative.
    const std::size_t row = static_cast<std::size_t>((y - settings_.top) / settings_.lineHeight);
    if (row >= lines_.size()) return 0;
    const ShownLine& line = lines_[row];
    const int rel = x - settings_.left;
    std::optional<std::size_t> hit;
    // Steps by whole characters, so a click on the right half of a two-byte character finds its
    // first byte.
    for (std::size_t i = line.bytes.start; i < line.bytes.end; i += charBytes(page_, i)) {
        int width = 0;
        for (std::size_t k = i; k < std::min(i + charBytes(page_, i), line.bytes.end); ++k)
            width += widths_[static_cast<unsigned char>(page_[k])];
        const int left = line.x[i - line.bytes.start];
        if (rel >= left && rel < left + width) hit = i;
    }
    if (!hit) return 0;
    const char c = page_[*hit];
    // The click must land on a letter or a hyphen; a digit inside a word does not select it.
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-') return 0;
    for (const ShownWord& w : line.words) {
        if (*hit < w.start || *hit >= w.start + w.length) continue;
        const bool now = !marked(w.number);
        setMark(w.number, now);
        // Text is drawn with a transparent background, so the row is wiped first; otherwise the
        // old red would show through after unmarking.
        canvas.fillRect(settings_.left, settings_.top + static_cast<int>(row) * settings_.lineHeight,
                        settings_.lineWidth, settings_.lineHeight, kWhite);
        drawLine(canvas, row);
        mark = now ? 1 : 0;
        word = page_.substr(w.start, w.length);
        return static_cast<int>(w.length);
    }
    return 0;
}

}  // namespace cvn::recording::question
