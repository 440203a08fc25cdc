// The player state block: the state that the main, lesson and video windows and
// the dialogs they open share (one block per process), with the player status
// codes and the medium's bookmark block.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace player {

// g_nPlayerStatus values; set only through a player window's SetStatus.
enum PlayerStatus : int {
    kStatusNoFile = 0,
    kStatusIdle = 1,
    kStatusPlaying = 2,
    kStatusRepeating = 3,
    kStatusComparing = 5,
    kStatusAutoRepeat = 11,
    kStatusPreview = 14,
    kStatusEditorClip = 18,  // the lesson editor's saved clip; no player window enters it
};

// Media kinds (g_nFileType).
enum MediaType : int { kTypeNone = 0, kTypeMp3 = 10, kTypeWav = 11, kTypeVideo = 12, kTypeOtherSound = 13 };
// GetFileType of the player windows: an MP3, a WAV, or another sound.
MediaType soundTypeOf(const QString& path);

// Where the text shown with the medium comes from (g_nLessonSource).
enum LessonSource : int { kSourceImported = 0, kSourceScript = 1, kSourceUserLesson = 2, kSourceNone = 3 };

// One bookmark of a sentence file: position (0 = free; the first free one ends
// the list) and a NUL-terminated name in code page 936.
struct BookmarkRecord {
    std::int32_t position = 0;
    char name[12] = {};
};
static_assert(sizeof(BookmarkRecord) == 16);
inline constexpr int kBookmarkCount = 20;
using BookmarkBlock = std::array<BookmarkRecord, kBookmarkCount>;
static_assert(sizeof(BookmarkBlock) == 320);

// Flags hold -1 for true and 0 for false, as the windows compare them.
struct PlayerState {
    QString g_szMediaFile;   // the medium on show; at start-up the command-line file
    QString g_szScriptFile;  // the plain-text script shown with it, or empty
    int g_nFileType = kTypeNone;
    int g_nLessonSource = kSourceNone;
    int g_nFileLength = 0;     // usable length in ms
    int g_nFileLengthAll = 0;  // the lesson players' copy of it
    int g_nCurPos = 0;
    int g_nPlayerStatus = kStatusNoFile;

    // The store of record of the main window's sentence breaks (the image of the
    // sentence file): g_nSentenceCount starts, in a vector of g_nSentenceCapacity + 1.
    int g_nSentenceCount = 0;
    std::vector<int> g_anSentenceStart;
    int g_nSentenceCapacity = 0;
    int g_nSentenceDirty = 0;  // 0 saved, -1 changed, 2 reset at opening (closing asks nothing)
    BookmarkBlock g_aBookmarks{};

    int g_nCurSentenceNo = 0;
    int g_nSegLen = 0;
    int g_nSegStartPos = 0;
    int g_nRepeatStartPos = 0;
    int g_nRepeatEndPos = 0;

    // Lesson players: the lesson's entries are g_nFirstSentenceNo .. g_nLessonSentenceNum - 1.
    int g_nFirstSentenceNo = 0;
    int g_nLessonSentenceNum = 0;

    // Player options (the options dialog and the settings read at start-up).
    int g_nAutoRepeatGap = 0;
    int g_nAutoRepeatTimes = 2;
    int g_nAutoRepeatCount = 0;
    int g_nStopMode = 0;
    int g_nViewWave = 1;
    int g_nPreviewLen = 1;
    int g_nRightButtonRepeatMode = 0;
    int g_bSkipBlank = 0;

    QString g_szDigestFile;
    int g_bDigestReady = 0;

    int g_bMicRecorded = 0;
    int g_bMicPlaying = 0;
    int g_bCompareSession = 0;
    int g_bAutoFormOpen = 0;
    int g_bBookMarkFormOpen = 0;
    int g_nPreviewReturnPos = 0;
    int g_nPreviewEndPos = 0;
    int g_bSpeedToggled = 0;
    int g_nToggleSpeed = 1;
    int g_bSingleKeyRepeat = 0;

    // Re-dimensions the store of record to hold capacity + 1 starts, all 0.
    void redimSentenceStarts(int capacity);
    // One sentence from 0 and no bookmarks: the breaks of a medium without a fitting sentence file.
    void resetToOneSentence();
    // Length of sentence n of the store of record (the next start, or the file length, minus its start).
    int storedSentenceLength(int n) const;
};

// The process's one player state block.
PlayerState& playerState();

}  // namespace player
