/*
 * Converts between sentence records and the separator-marked bytes kept in a summary file.
 * Encoding goes from a sentence to its block, and the joined blocks then become the extra field of
 * a word record. Parsing goes the other way from the extra field alone, and a block that breaks
 * off early still yields the parts it has.
 */
#include "summary_record.h"

#include <cstdlib>

namespace lexpad {
namespace {

// The view need not end in a NUL, so it is copied for strtol; text without a leading number gives
// 0.
std::int32_t decimal(std::string_view text) {
    return static_cast<std::int32_t>(std::strtol(std::string(text).c_str(), nullptr, 10));
}

}  // namespace

std::string encodeSentenceBlock(const CSentence& record) {
    std::string block;
    block += kBlockStart;
    block += record.GetEnglishText();
    block += kEnglishEnd;
    block += record.Chinese();
    block += kChineseEnd;
    const std::string path = record.SoundFile();
    // Without a path the block stops after 08, and the parser then leaves the path empty and both
    // times at -1.
    if (!path.empty()) {
        block += path;
        block += kSoundPathEnd;
        block += std::to_string(record.start);
        block += kSoundStartEnd;
        block += std::to_string(record.end);
    }
    return block;
}

std::string encodeSummaryRecord(std::string_view word, std::string_view extra) {
    std::string record;
    // The 8 is the exact overhead: the leading 00, the two brackets, 00 01 00, the closing 00 and
    // FF.
    record.reserve(word.size() + extra.size() + 8);
    record += '\0';
    record += word;
    record += "[]";
    record += '\0';  // the empty meaning
    record += '\x01';
    record += '\0';  // the empty source
    record += extra;
    record += '\0';
    record += '\xFF';
    return record;
}

std::vector<SummarySentence> parseSentenceBlocks(std::string_view extra, std::size_t maxCount) {
    std::vector<SummarySentence> sentences;
    std::size_t pos = extra.find(kBlockStart);
    while (pos != std::string_view::npos && sentences.size() < maxCount) {
        const std::size_t next = extra.find(kBlockStart, pos + 1);
        // A block runs up to the next 06, the last one to the end of the field. The 06 itself is
        // left out.
        std::string_view block =
            extra.substr(pos + 1, next == std::string_view::npos ? next : next - pos - 1);
        SummarySentence s;
        // Each separator may be missing: substr() with npos takes the rest, so a block without 07
        // becomes all English with hasChinese false.
        const std::size_t englishEnd = block.find(kEnglishEnd);
        s.english = block.substr(0, englishEnd);
        if (englishEnd != std::string_view::npos) {
            block.remove_prefix(englishEnd + 1);
            const std::size_t chineseEnd = block.find(kChineseEnd);
            s.chinese = block.substr(0, chineseEnd);
            s.hasChinese = chineseEnd != std::string_view::npos;
            const std::string_view sound =
                chineseEnd == std::string_view::npos ? std::string_view() : block.substr(chineseEnd + 1);
            if (!sound.empty()) {
                const std::size_t pathEnd = sound.find(kSoundPathEnd);
                s.soundPath = sound.substr(0, pathEnd);
                if (pathEnd != std::string_view::npos) {
                    const std::string_view times = sound.substr(pathEnd + 1);
                    const std::size_t startEnd = times.find(kSoundStartEnd);
                    s.start = decimal(times.substr(0, startEnd));
                    // For "a.wav" 01 "100" 02 "900" the start is 100 and the end 900; without the
                    // 02 the end stays at -1.
                    s.end = startEnd == std::string_view::npos ? -1 : decimal(times.substr(startEnd + 1));
                }
            }
        }
        sentences.push_back(std::move(s));
        pos = next;
    }
    return sentences;
}

}  // namespace lexpad
