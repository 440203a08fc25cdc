// The medium's sentence file ("vtr\<name>.vtr"): a block of 20 bookmarks, then
// the sentence start times; the bookmark block operations; and cutting flagged
// sentences out of a WAV together with its sentence file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cvn::recording {

// One bookmark: time in ms (0 = free, ending the list) and a NUL-terminated name.
struct BookmarkRecord {
    std::int32_t time;
    char text[12];
};
static_assert(sizeof(BookmarkRecord) == 16);
static_assert(offsetof(BookmarkRecord, text) == 4);

inline constexpr int kBookmarks = 20;
inline constexpr std::size_t kBookmarkBlockBytes = kBookmarks * sizeof(BookmarkRecord);
static_assert(kBookmarkBlockBytes == 320);

struct SentenceFile {
    BookmarkRecord bookmarks[kBookmarks];
    std::vector<std::int32_t> starts;
};

// Reads and checks a sentence file: the starts must be non-negative and
// strictly rising. A missing, short or damaged file gives nullopt. The
// bookmark block comes back tidied (names terminated, used entries first).
std::optional<SentenceFile> readSentenceFile(std::string_view ansiPath);
// Writes the block and the starts atomically. Nothing is written without a start.
bool writeSentenceFile(std::string_view ansiPath, const std::int32_t* starts, int count,
                       const BookmarkRecord* bookmarks);

// Bookmark block operations on the caller's 20 records.
int addBookmark(BookmarkRecord* block, int time, std::string_view text);
void deleteBookmark(BookmarkRecord* block, int index);
int countBookmarks(const BookmarkRecord* block);
// Drops the bookmarks at or past the media length on their own, keeping the others in order.
void dropBookmarksFrom(BookmarkRecord* block, int mediaLengthMs);
// Keeps the used entries first, names terminated and negative times dropped.
void tidyBookmarks(BookmarkRecord* block);

// Cuts every flagged sentence out of the WAV and rewrites the sentence file to
// match; sentence i runs from starts[i] to starts[i + 1], the last one to the
// end. Both files are prepared beside the originals and replace them only when
// both are complete. Progress in percent goes to `progress` when given.
struct DeleteRequest {
    std::string_view wavPath;
    std::string_view sentencePath;
    int count = 0;
    const std::int32_t* flags = nullptr;
    const std::int32_t* starts = nullptr;
    BookmarkRecord* bookmarks = nullptr;
};
bool deleteSentences(const DeleteRequest& request, void (*progress)(void* context, int percent),
                     void* context);

}  // namespace cvn::recording
