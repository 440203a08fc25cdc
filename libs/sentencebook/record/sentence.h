// The 2048-byte sentence record of a sentence book: English with key-word and
// new-word markers, Chinese, comment, word meanings and source sound, plus times and marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Marker bytes inside the English.
inline constexpr char kKeywordOpen = '\x01';
inline constexpr char kKeywordClose = '\x02';
inline constexpr char kNewwordOpen = '\x03';
inline constexpr char kNewwordClose = '\x04';
// Separators of the word-meaning list.
inline constexpr char kMeanEntrySep = '\x01';
inline constexpr char kMeanWordSep = '\x02';

inline constexpr std::uint32_t kFillerMark = 0x12345678;
inline constexpr std::uint32_t kFlagParaStart = 1;
inline constexpr std::uint32_t kFlagParaEnd = 2;
inline constexpr std::uint32_t kFlagLineBreak = 4;

// Plain value; whoever holds one calls Clear() before use. The in-memory layout
// equals the file layout; toBytes/fromBytes convert explicitly little-endian.
struct CSentence {
    static constexpr std::size_t kSize = 2048;
    static constexpr std::size_t kTextAreaSize = 1992;
    static constexpr std::size_t kLabelSize = 24;
    // Five strings with their NULs plus the two-byte end mark.
    static constexpr std::size_t kMaxTextBytes = kTextAreaSize - 7;

    enum Field { kEnglish = 0, kChinese, kComment, kWordMeans, kSoundFile, kFieldCount };

    char text[kTextAreaSize];
    char label[kLabelSize];
    std::int32_t degree;
    std::int32_t start;
    std::int32_t end;
    std::uint32_t flags;
    std::int32_t labelFlag;
    std::int32_t titleFlag;
    std::uint32_t fillerMark;
    std::uint32_t reserved;

    void Clear();
    void Reset();
    void ClearText();

    // Kinds of record.
    bool isFiller() const { return fillerMark == kFillerMark; }
    bool isTitle() const { return !isFiller() && titleFlag == 1; }
    // Degree as every reader sees it: values outside 0..1 read as 0.
    int readDegree() const { return degree == 1 ? 1 : 0; }

    std::string GetEnglishText() const { return field(kEnglish); }
    std::string Chinese() const { return field(kChinese); }
    std::string Comment() const { return field(kComment); }
    std::string WordMeans() const { return field(kWordMeans); }
    // The source sound path as stored; hasSoundField() is false when the area
    // holds fewer than four NULs.
    std::string SoundFile() const { return field(kSoundFile); }
    bool hasSoundField() const;

    std::string GetPureEnglish() const;
    std::string GetMiddleEnglish() const;
    std::string GetFileNameEnglish() const;

    // Setters return false when the texts did not fit into the text area and
    // the field was cut (on a character boundary) so that they do.
    bool SetEnglish(std::string_view text);
    bool SetChinese(std::string_view text);
    bool SetComment(std::string_view text);
    bool SetSoundFile(std::string_view path);
    bool SetWordMeans(std::string_view list);
    bool AppendComment(std::string_view text, bool separate);

    // Byte offset of word n in the English, or -1.
    int WordPosition(int n) const;
    // Puts the (open, close) pair around the word at [position, position+length)
    // or takes it away. Returns 1 when the English was rewritten, 0 when add-only
    // left an existing mark alone, -1 when the rewritten English had to be cut.
    int ToggleWordMarker(char open, char close, int position, int length, bool addOnly, int* marked);

    std::string FindWordMean(std::string_view word, int* entryOffset = nullptr) const;
    bool SetWordMean(std::string_view word, std::string_view meaning);
    bool PruneWordMeans();

    void toBytes(unsigned char* out) const;
    void fromBytes(const unsigned char* in);

private:
    std::string field(Field f) const;
    int fieldOffset(Field f) const;
    bool setField(Field f, std::string_view value);
};

static_assert(sizeof(CSentence) == CSentence::kSize);
static_assert(offsetof(CSentence, label) == 1992);
static_assert(offsetof(CSentence, degree) == 2016);
static_assert(offsetof(CSentence, start) == 2020);
static_assert(offsetof(CSentence, end) == 2024);
static_assert(offsetof(CSentence, flags) == 2028);
static_assert(offsetof(CSentence, labelFlag) == 2032);
static_assert(offsetof(CSentence, titleFlag) == 2036);
static_assert(offsetof(CSentence, fillerMark) == 2040);
static_assert(offsetof(CSentence, reserved) == 2044);
