#include "book_export.h"

#include <cstdio>

#include "book_slots.h"
#include "pellow_exports.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/subtitle_time.h"

namespace pellow {
namespace {

// Shown when a sentence has no end and no later sentence gives one.
constexpr int kDefaultSubtitleMs = 3000;

}  // namespace

std::vector<CSentence> readSentences(TCSentenceFile& book) {
    std::vector<CSentence> out;
    book.Rewind();
    CSentence r{};
    while (book.ReadNext(r) == static_cast<int>(CSentence::kSize))
        if (!r.isFiller() && !r.isTitle()) out.push_back(r);
    return out;
}

std::string WriteBookLrc(const std::vector<CSentence>& sentences, int layout) {
    std::string out;
    for (const CSentence& s : sentences) {
        out += cvn::text::lrcTimeTag(s.start);
        if (layout == 0)
            out += s.GetPureEnglish() + "\r\n";
        else if (layout == 1)
            out += s.GetPureEnglish() + "    " + s.Chinese() + "\r\n";
        else if (layout == 2)
            out += s.GetPureEnglish() + "\r\n" + s.Chinese() + "\r\n";
    }
    return out;
}

std::string WriteBookSrt(const std::vector<CSentence>& sentences, int layout) {
    std::string out;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const CSentence& s = sentences[i];
        const std::int64_t start = s.start < 0 ? 0 : s.start;
        // A sentence without an end lasts until the next one starts (wide, so a
        // start near the largest time does not wrap; the tags clamp it).
        std::int64_t end = s.end;
        if (end < 0)
            end = i + 1 < sentences.size() && sentences[i + 1].start > start ? sentences[i + 1].start
                                                                             : start + kDefaultSubtitleMs;
        out += std::to_string(i + 1) + "\r\n";
        out += cvn::text::srtTime(start) + " --> " + cvn::text::srtTime(end) + "\r\n";
        // An empty text line would end the entry early and cut the English off
        // in every player, so an empty side writes no line.
        const auto line = [&out](const std::string& text) {
            if (!text.empty()) out += text + "\r\n";
        };
        if (layout == 0) {
            line(s.GetPureEnglish());
        } else if (layout == 1) {
            line(s.Chinese() + "    " + s.GetPureEnglish());
        } else if (layout == 2) {
            line(s.Chinese());
            line(s.GetPureEnglish());
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace pellow

namespace {

template <typename Render>
int exportSlot(int slot, const char* target, int layout, Render render) {
    pellow::BookSlot* s = pellow::openSlot(slot);
    if (!s || !target || !*target) return -1;
    const std::string text = render(pellow::readSentences(s->file), layout);
    return platform::files::writeAtomically(platform::paths::fromAnsi(target), text) ? 1 : -1;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL bcPellowBook_ExportToLrcFile(int slot, const char* target, int layout) {
    return exportSlot(slot, target, layout, pellow::WriteBookLrc);
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_ExportToSrtFile(int slot, const char* target, int layout) {
    return exportSlot(slot, target, layout, pellow::WriteBookSrt);
}
