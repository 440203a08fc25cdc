// libFuzzer target: the common library's own file formats through its exports
// (and the question index of the recording library). The first input byte picks
// the reader; the rest is the file, written to a private folder.
//   0 plain and 1 scrambled choice-question bank: every question, the answers, the page
//   2 question text imported into a bank      3 fill-blank bank and its page
//   4 the 12-byte question index and user comments
//   5 question index of the recording library (".tst") with its texts
//   6, 7 word book (record separators 00 and FF)      8 learning history file
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "qbank/qbank_exports.h"
#include "vocab/books/tamrik_book_exports.h"
#include "vocab/wizard/wizard_exports.h"

// The recording library's question index (declared by its exports, not a header).
extern "C" int vcOpenQuestionIdx(const char* path, int* answers);
extern "C" void vcCloseQuestionIdx();
extern "C" int vcReadCurQuestion(int i, int* answer);
extern "C" int vcGetQuestionTxt(char* buffer);
extern "C" int vcGetChoiceTxt(char* buffer);

namespace {

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void choiceBank(const std::string& path, int scrambled) {
    const int slot = vcChoiceQtFile_Open(path.c_str(), "rb", scrambled);
    if (slot < 1) return;
    static char question[1024], choices[1024], comment[1024];
    static std::vector<char> page(kQbankPageBytes);
    static std::vector<int> answers(kQbankAnswers);
    const int count = vcChoiceQtFile_GetRecordNum(slot);
    for (int i = 0; i < count && i < 64; ++i) {
        int answer = 0;
        vcChoiceQtFile_GetAWholeQt(slot, i, &answer, question, choices, comment);
    }
    vcChoiceQtFile_GetAnswers(slot, answers.data());
    vcChoiceQtFile_MakeHtmlInMem(slot, page.data(), 1, 0, 0, nullptr, 1, 1, 1, 1, nullptr);
    vcChoiceQtFile_Close(slot);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path& folder = cvn::fuzz::privateFolder("common_fuzz_files");
    static const auto file = [](const char* name) { return (folder / name).string(); };
    if (size == 0) return 0;
    const uint8_t pick = data[0] % 9;
    const std::string input = file(pick == 5 ? "input.tst" : "input.dat");
    write(input, data + 1, size - 1);
    switch (pick) {
        case 0:
        case 1:
            choiceBank(input, pick);
            break;
        case 2:
            std::filesystem::remove(file("bank.dat"));
            vcChoiceQtFile_AddQtTextFile(file("bank.dat").c_str(), input.c_str(), 1, "U1",
                                         file("dups.txt").c_str());
            choiceBank(file("bank.dat"), 0);
            break;
        case 3: {
            const int slot = vcFillBlankQtFile_Open(input.c_str(), "rb");
            if (slot < 1) break;
            for (int i = 0; i < vcFillBlankQtFile_GetRecordNum(slot) && i < 64; ++i)
                vcFillBlankQtFile_GetDegree(slot, i);
            vcFillBlankQtFile_MakeHtml(slot, file("fill.htm").c_str(), 1, 0, 9, 0, "", nullptr, 1);
            vcFillBlankQtFile_Close(slot);
            break;
        }
        case 4: {
            static std::vector<int> records(1 << 16);
            if (size - 1 < records.size() * 12) vcReadAllQtIdx(input.c_str(), records.data());
            static char comment[1024];
            vcGetUserComment(input.c_str(), (size > 1 ? data[1] : 0) % 8, comment);
            break;
        }
        case 5: {
            static std::vector<int> answers(4096);
            static std::vector<char> text(32768);
            const int count = vcOpenQuestionIdx(input.c_str(), answers.data());
            for (int i = 0; i < count && i < 64; ++i) {
                int answer = 0;
                if (vcReadCurQuestion(i, &answer) < 0) continue;
                vcGetQuestionTxt(text.data());
                vcGetChoiceTxt(text.data());
            }
            vcCloseQuestionIdx();
            break;
        }
        case 6:
        case 7: {
            // The input is the word book's data file behind a small index of its own offsets.
            const int book = vcCTamrikBook_NewEx(pick == 6 ? 0 : 0xFF);
            std::vector<std::uint32_t> offsets;
            for (std::uint32_t at = 0; at < size - 1; at += 1 + data[1 + at] % 97) offsets.push_back(at);
            write(file("book.idx"), reinterpret_cast<const uint8_t*>(offsets.data()), offsets.size() * 4);
            vcCTamrikBook_SetBookFileName(book, file("book.idx").c_str(), input.c_str());
            static char word[256], meaning[1024], phonetic[256], source[1024], extra[8192];
            if (vcCTamrikBook_OpenIdx(book, "rb") > 0 && vcCTamrikBook_OpenLib(book, "rb") > 0) {
                const int words = vcCTamrikBook_GetBookWordNum(book);
                for (int n = 0; n < words && n < 64; ++n) {
                    int number = 0;
                    vcCTamrikBook_GetWordByNo(book, n, word, meaning, phonetic, source, extra, &number);
                }
                vcCTamrikBook_IfWordInBook(book, "word");
            }
            vcCTamrikBook_Delete(book);
            break;
        }
        case 8: {
            const int wizard = vcCWizard_New();
            vcCWizard_SetFileNames(wizard, input.c_str());
            vcCWizard_SetDate(wizard, 3000);
            for (int type = 0; type < 3; ++type) vcCWizard_GetWordsToLearn(wizard, type, 50, 0);
            static std::vector<std::int32_t> numbers(1 << 16);
            if (vcCWizard_GetListLength(wizard) <= static_cast<int>(numbers.size()))
                vcCWizard_ExportList(wizard, numbers.data());
            vcCWizard_Delete(wizard);
            break;
        }
    }
    return 0;
}
