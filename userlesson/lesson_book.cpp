#include "userlesson/lesson_book.h"

#include <QFileInfo>

#include <array>
#include <cstring>

#include "ui/bindings/pellowdll.h"

namespace userlesson {

namespace {

using bindings::call;
using bindings::fromAnsi;
using bindings::toAnsi;

// Room beyond every text the library hands out; it cuts its texts to its own sizes.
using TextBuffer = std::array<char, 8192>;
// The record reader's texts are cut at this many bytes.
constexpr std::size_t kListedTextBytes = 999;

bindings::Library& pellow() {
    return bindings::pellow::library();
}

}  // namespace

LessonBook::LessonBook(const QString& path, const char* mode) {
    slot_ = bindings::pellow::bcPellowBook_Open(path, mode).value_or(-1);
}

LessonBook::~LessonBook() {
    if (ok()) bindings::pellow::bcPellowBook_Close(slot_);
}

std::optional<RecordKind> LessonBook::nextRecord(SentenceTexts& texts) {
    if (!ok()) return std::nullopt;
    TextBuffer english{}, chinese{};
    const int kind = call<int>(pellow(), "bcPellowBook_GetNextSentence", slot_, english.data(),
                               chinese.data(), static_cast<char*>(nullptr))
                         .value_or(-1);
    if (kind < 1 || kind > 3) return std::nullopt;
    const int record = nextRecord_++;
    // The reader hands out at most kListedTextBytes of each text: a text that fills
    // that whole is read again from its record, so that no edit writes a cut text back.
    texts.english = std::strlen(english.data()) >= kListedTextBytes
                        ? bindings::pellow::bcSentence_GetPureEnglish(slot_, record)
                        : fromAnsi(english.data());
    texts.chinese = std::strlen(chinese.data()) >= kListedTextBytes
                        ? bindings::pellow::bcSentence_GetChinese(slot_, record)
                        : fromAnsi(chinese.data());
    return static_cast<RecordKind>(kind);
}

QString LessonBook::soundFile(int record) {
    if (!ok()) return {};
    TextBuffer path{};
    call<char*>(pellow(), "bcSentence_GetSrcSndFile", slot_, record, path.data());
    return fromAnsi(path.data());
}

Span LessonBook::span(int record) {
    Span s;
    if (ok()) bindings::callVoid(pellow(), "bcSentence_GetSrcSndFilePos", slot_, record, &s.start, &s.end);
    return s;
}

bool LessonBook::setSoundFile(int record, const QString& path) {
    if (!ok()) return false;
    const std::string a = toAnsi(path);
    return call<int>(pellow(), "bcSentence_SetSrcSndFile", slot_, record, a.c_str()).value_or(-1) > 0;
}

bool LessonBook::setSpan(int record, int start, int end) {
    if (!ok()) return false;
    return call<int>(pellow(), "bcSentence_SetSrcSndFilePos", slot_, record, start, end).value_or(-1) > 0;
}

bool LessonBook::modify(int record, const QString* english, const QString* chinese) {
    if (!ok()) return false;
    const std::string e = english ? toAnsi(*english) : std::string(),
                      c = chinese ? toAnsi(*chinese) : std::string();
    const char* none = nullptr;
    return call<int>(pellow(), "bcSentence_Modify", slot_, record, english ? e.c_str() : none,
                     chinese ? c.c_str() : none, none)
               .value_or(-1) > 0;
}

bool LessonBook::exportLrc(const QString& target, int mode) {
    if (!ok()) return false;
    const std::string a = toAnsi(target);
    return call<int>(pellow(), "bcPellowBook_ExportToLrcFile", slot_, a.c_str(), mode).value_or(-1) == 1;
}

bool LessonBook::exportSrt(const QString& target, int mode) {
    if (!ok()) return false;
    const std::string a = toAnsi(target);
    return call<int>(pellow(), "bcPellowBook_ExportToSrtFile", slot_, a.c_str(), mode).value_or(-1) == 1;
}

int bookRecordCount(const QString& path) {
    return bindings::pellow::bcGetPellowBookSentenceNum(path).value_or(-1);
}

bool bookIsReadable(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.size() > 0 && file.size() % kBookRecordBytes == 0 && LessonBook(path, "rb").ok();
}

int recordsStartingFrom(const QString& path, int ms) {
    const int count = bookRecordCount(path);
    LessonBook book(path, "rb");
    int past = 0;
    for (int i = 0; book.ok() && i < count; ++i)
        if (const int start = book.span(i).start; start >= 0 && start >= ms) ++past;
    return past;
}

int firstAlignedRecord(const QString& path) {
    const int count = bookRecordCount(path);
    LessonBook book(path, "rb");
    if (!book.ok()) return -1;
    for (int i = 0; i < count; ++i)
        if (book.span(i).start >= 0) return i;
    return -1;
}

}  // namespace userlesson
