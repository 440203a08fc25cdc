// libFuzzer target: sentence books as the players and exports read them, and the
// user-lesson index. The first input byte picks the reader and its options; the
// rest is the file, written to a private folder.
//   0: the book exported as LRC and SRT in the layout of bits 4-5
//   1: the book's lesson pages (English, Chinese, comment, table) and its cloze page
//   2: the user-lesson index
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "book_export.h"
#include "fuzz_folder.h"
#include "lesson_pages.h"
#include "libs/sentencebook/index/user_lesson_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path& folder = cvn::fuzz::privateFolder("sentencebook_fuzz_books");
    static const std::string book = (folder / "book.dat").string();
    static const auto page = [](const char* name) { return (folder / name).string(); };
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (pick % 3 == 2) {
        userlesson::UserLessonIndex::parse(bytes).format();
        return 0;
    }
    {
        std::ofstream out(book, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TCSentenceFile file;
    file.SetFileName(book);
    if (file.Open(0) < 0) return 0;
    if (pick % 3 == 0) {
        const std::vector<CSentence> sentences = pellow::readSentences(file);
        pellow::WriteBookLrc(sentences, (pick >> 4) & 3);
        pellow::WriteBookSrt(sentences, (pick >> 4) & 3);
        return 0;
    }
    pellow::RandomSource random(pick);
    pellow::LessonPageRequest request;
    request.englishPage = page("e.htm");
    request.chinesePage = page("c.htm");
    request.commentPage = page("z.htm");
    request.tablePage = page("t.htm");
    request.lessonNo = (pick & 0x10) ? 0 : -1;
    request.blankFlags = (pick >> 5) | (2u << 16);
    request.onlyDegreeOne = pick & 0x80;
    pellow::LessonPageResult result;
    pellow::makeLessonPages(file, request, random, result);
    pellow::ClozePageRequest cloze;
    cloze.page = page("k.htm");
    cloze.blankFlags = request.blankFlags;
    pellow::ClozePageResult clozeResult;
    pellow::makeClozePage(file, cloze, clozeResult);
    return 0;
}
