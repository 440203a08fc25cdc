/*
 * Converts between a flat little-endian file and memory, edits the bookmark block in place, and
 * cuts sentences out of a WAV. Used bookmarks sit at the front of the block and the first time of
 * 0 ends them; counting, adding and deleting rely on that. The cut shares the encoders with plain
 * writing but sends both results to temporary outputs, which are committed together. The caller's
 * bookmarks change only after that commit.
 */
#include "sentence_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "wave/temporary_output.h"
#include "wave/wave_file.h"
#include "wave/wave_format.h"

namespace cvn::recording {
namespace {

void encodeBlock(const BookmarkRecord* block, std::string& out) {
    for (int i = 0; i < kBookmarks; ++i) {
        unsigned char t[4];
        wave::writeLe32(t, static_cast<std::uint32_t>(block[i].time));
        out.append(reinterpret_cast<const char*>(t), 4);
        out.append(block[i].text, sizeof block[i].text);
    }
}

void appendStarts(const std::int32_t* starts, int count, std::string& out) {
    for (int i = 0; i < count; ++i) {
        unsigned char t[4];
        wave::writeLe32(t, static_cast<std::uint32_t>(starts[i]));
        out.append(reinterpret_cast<const char*>(t), 4);
    }
}

// Equal neighbours fail as well, so a sentence with a successor has a length above 0: {0, 500,
// 500} is rejected. An empty list passes.
bool validStarts(const std::vector<std::int32_t>& starts) {
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i] < 0) return false;
        if (i > 0 && starts[i] <= starts[i - 1]) return false;
    }
    return true;
}

}  // namespace

void tidyBookmarks(BookmarkRecord* block) {
    BookmarkRecord kept[kBookmarks] = {};
    int n = 0;
    // Stops at the first free record and skips negative times: 5000, -1, 7000, 0, 9000 becomes
    // 5000, 7000 and free records, so the 9000 is lost.
    for (int i = 0; i < kBookmarks && block[i].time != 0; ++i) {
        if (block[i].time < 0) continue;
        kept[n] = block[i];
        kept[n].text[sizeof kept[n].text - 1] = '\0';
        ++n;
    }
    // Entries after the first free one are not part of the list.
    std::memcpy(block, kept, sizeof kept);
}

std::optional<SentenceFile> readSentenceFile(std::string_view ansiPath) {
    const auto bytes = platform::files::readAll(platform::paths::fromAnsi(ansiPath));
    // This size check keeps the fixed offsets of the block below inside the data.
    if (!bytes || bytes->size() < kBookmarkBlockBytes) return std::nullopt;
    SentenceFile file{};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    for (int i = 0; i < kBookmarks; ++i) {
        file.bookmarks[i].time = static_cast<std::int32_t>(wave::readLe32(p + 16 * i));
        std::memcpy(file.bookmarks[i].text, p + 16 * i + 4, sizeof file.bookmarks[i].text);
    }
    tidyBookmarks(file.bookmarks);
    // The division ignores an incomplete value at the end: 330 bytes leave 10 after the block,
    // which gives 2 starts.
    const std::size_t count = (bytes->size() - kBookmarkBlockBytes) / 4;
    file.starts.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        file.starts[i] = static_cast<std::int32_t>(wave::readLe32(p + kBookmarkBlockBytes + 4 * i));
    if (!validStarts(file.starts)) return std::nullopt;
    return file;
}

bool writeSentenceFile(std::string_view ansiPath, const std::int32_t* starts, int count,
                       const BookmarkRecord* bookmarks) {
    if (count < 1 || !starts || !bookmarks) return false;
    std::string out;
    encodeBlock(bookmarks, out);
    appendStarts(starts, count, out);
    return platform::files::writeAtomically(platform::paths::fromAnsi(ansiPath), out);
}

int addBookmark(BookmarkRecord* block, int time, std::string_view text) {
    for (int i = 0; i < kBookmarks; ++i) {
        if (block[i].time != 0) continue;
        block[i].time = time;
        // The whole text field goes to disk, so remains of an earlier, longer name are cleared
        // first.
        std::memset(block[i].text, 0, sizeof block[i].text);
        platform::codepage::copyToBuffer(block[i].text, sizeof block[i].text, text);
        return 0;
    }
    return -1;
}

void deleteBookmark(BookmarkRecord* block, int index) {
    if (index < 0 || index >= kBookmarks) return;
    // Closing the gap keeps the used records contiguous. The shift leaves the last record in place
    // as a duplicate, so it is freed afterwards.
    for (int i = index; i < kBookmarks - 1; ++i) block[i] = block[i + 1];
    block[kBookmarks - 1].time = 0;
}

int countBookmarks(const BookmarkRecord* block) {
    int n = 0;
    while (n < kBookmarks && block[n].time != 0) ++n;
    return n;
}

void dropBookmarksFrom(BookmarkRecord* block, int mediaLengthMs) {
    // Goes from the back because deleting moves later records down. Those have been checked by
    // then, while a forward loop would step over the one that moves into the gap.
    for (int i = countBookmarks(block) - 1; i >= 0; --i)
        if (block[i].time >= mediaLengthMs) deleteBookmark(block, i);
}

bool deleteSentences(const DeleteRequest& r, void (*progress)(void* context, int percent), void* context) {
    if (r.count < 1 || !r.flags || !r.starts || !r.bookmarks) return false;
    const std::vector<std::int32_t> starts(r.starts, r.starts + r.count);
    if (!validStarts(starts)) return false;

    wave::CWaveFile source;
    source.SetFormatBlock({}, r.wavPath);
    if (source.OpenToRead() != 1) return false;
    const wave::WaveFormat format = source.format();
    wave::TemporaryOutput newWav(r.wavPath), newSentences(r.sentencePath);
    if (!newWav.valid() || !newSentences.valid()) return false;
    wave::CWaveFile out;
    out.SetFormatBlock(format, newWav.ansiPath());
    if (out.Create() != 1) return false;
    if (progress) progress(context, 0);

    // Sentence boundaries in whole frames from the real first sample byte.
    const std::uint64_t dataSize = source.dataSize();
    // Byte offset where sentence i begins. The index past the last sentence gives the end of the
    // sound, and a start beyond the end is clamped to it, so such a sentence comes out empty and
    // is skipped below.
    auto boundary = [&](int i) -> std::uint64_t {
        if (i >= r.count) return dataSize;
        return std::min<std::uint64_t>(dataSize, static_cast<std::uint64_t>(wave::timeLenToByteLen(format, starts[i])));
    };
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (int i = 0; i < r.count && ok; ++i) {
        if (r.flags[i] != 0) continue;
        const std::uint64_t from = boundary(i), to = boundary(i + 1);
        if (to <= from) continue;
        // Each kept sentence needs its own seek, since flagged ones before it were not read.
        ok = source.seekData(from);
        for (std::uint64_t left = to - from; ok && left > 0;) {
            const auto want = static_cast<std::uint32_t>(std::min<std::uint64_t>(left, buffer.size()));
            const int got = source.Read(buffer.data(), want);
            if (got <= 0) break;
            ok = out.Write(buffer.data(), static_cast<std::uint32_t>(got)) == got;
            left -= static_cast<std::uint64_t>(got);
        }
        // With 5 sentences, i = 2 reports 50 and i = 4 reports 100. A single sentence would divide
        // by zero, hence the check on the count.
        if (progress && r.count > 1) progress(context, i * 100 / (r.count - 1));
    }
    source.Close();
    // Close stands first so that it runs even after a failed copy, and its own failure counts too.
    ok = out.Close() == 0 && ok;
    if (!ok) return false;

    // The remaining starts, each moved back by the lengths of the removed sentences before it.
    std::vector<std::int32_t> kept;
    // Starts 0, 1000, 2500, 4000 with the second flagged: removed becomes 1500 and the kept starts
    // are 0, 1000, 2500. A flagged last sentence adds nothing, as no start follows it.
    std::int64_t removed = 0;
    for (int i = 0; i < r.count; ++i) {
        if (r.flags[i] != 0) {
            if (i + 1 < r.count) removed += starts[i + 1] - starts[i];
            continue;
        }
        kept.push_back(static_cast<std::int32_t>(starts[i] - removed));
    }
    // The bookmarks no longer fit the shortened sound: the list is emptied.
    BookmarkRecord bookmarks[kBookmarks];
    // Works on a copy, so a failure further down leaves the caller's list as it was. Freeing the
    // first record is enough, because tidyBookmarks stops there when the file is read back.
    std::memcpy(bookmarks, r.bookmarks, sizeof bookmarks);
    bookmarks[0].time = 0;
    bookmarks[0].text[0] = '\0';
    std::string bytes;
    encodeBlock(bookmarks, bytes);
    // With every sentence flagged this adds nothing, and the file is the bare block, which
    // readSentenceFile accepts.
    appendStarts(kept.data(), static_cast<int>(kept.size()), bytes);
    std::FILE* f = std::fopen(newSentences.path().c_str(), "wb");
    if (!f) return false;
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as part of the write.
    ok = std::fclose(f) == 0 && ok;
    // The shortened WAV and its sentence file go into place together or not at all.
    if (!ok || !wave::commitTogether(newWav, newSentences)) return false;
    std::memcpy(r.bookmarks, bookmarks, sizeof bookmarks);
    if (progress) progress(context, 100);
    return true;
}

}  // namespace cvn::recording
