// The notebook files: appending, source numbers and the lesson filter, the
// in-memory book of the window, and rewriting after deletions (also when a step fails).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book_in_mem.h"
#include "notebook_file.h"
#include "source_numbers.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;
using lexpad::CTamrikBookInMem;
using lexpad::NotebookFile;

// Checks a notebook held in two files: a data file of records and an index of 4-byte offsets into
// it. Records are appended through NotebookFile, which hands back their offsets; CTamrikBookInMem
// loads the offsets, gives them source numbers, and filters, sorts, adds and deletes in memory;
// Rewrite turns a list of kept offsets back into files. In these lists -1 marks an entry that is
// dropped or has no usable number. File names are relative, so a test sets up its temporary home
// before the notebook.
const std::string kZero(1, '\0');
// These one-byte strings are built by count because a std::string made from the literal for a zero
// byte would be empty.
const std::string kFF(1, '\xFF');
const std::string kOne(1, '\x01');

std::string le32(std::uint32_t v) {
    std::string bytes;
    // The low byte comes first: 28 becomes 1C 00 00 00 and 9999 becomes 0F 27 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    return bytes;
}

// A notebook of words whose sources are given; every record stored through the writer.
struct Book {
    explicit Book(const std::vector<std::string>& sources, const std::string& name = "NB") {
        notebook.SetFileNames(name, nullptr);
        for (std::size_t i = 0; i < sources.size(); ++i)
            offsets.push_back(static_cast<std::int32_t>(notebook.AppendRecord(
                "w" + std::to_string(i), "m" + std::to_string(i), "p", sources[i], "", true)));
    }
    NotebookFile notebook;
    std::vector<std::int32_t> offsets;
};

std::vector<std::string> listedWords(CTamrikBookInMem& book, NotebookFile& notebook) {
    std::vector<std::string> words;
    for (int p = 0; p < book.listedCount(); ++p) {
        std::string word;
        notebook.ReadRecord(static_cast<std::uint32_t>(book.offsetAt(p)), {&word});
        words.push_back(word);
    }
    return words;
}

TEST(NotebookFile, AppendingCreatesBothFilesAndKeepsTheirEnds) {
    TempHome home;
    NotebookFile notebook;
    notebook.SetFileNames("notebook\\NOTEBOOK", nullptr);
    EXPECT_EQ(notebook.dataPath(), "notebook\\NOTEBOOK.lib");
    EXPECT_EQ(notebook.WordCount(), -1);
    EXPECT_EQ(notebook.AppendRecord("stop", "v. halt", "st0p", "#vas|l1|3", "", true), -1) << "no folder";
    fs::create_directories(home.path("notebook"));
    // The first record starts at offset 0. Only the first line of the meaning, "v. halt", is
    // stored.
    EXPECT_EQ(notebook.AppendRecord("stop", "v. halt\r\nn. a stop", "st0p", "#vas|l1|3", "Stop.", true), 0);
    EXPECT_EQ(readFile(home.path("notebook/NOTEBOOK")), le32(0));
    // A record is a zero byte, the word, the pronunciation in brackets, the meaning, bytes 0 and
    // 1, the source, 0, the sentence, 0 and FF. Here these add up to 37 bytes, so the next record
    // starts at 37.
    const std::string first =
        kZero + "stop[st0p]v. halt" + kZero + kOne + "#vas|l1|3" + kZero + "Stop." + kZero + kFF;
    EXPECT_EQ(readFile(home.path("notebook/NOTEBOOK.lib")), first);
    // The window holds the data file open and appends through it.
    ASSERT_TRUE(notebook.OpenData("r+b"));
    EXPECT_EQ(notebook.AppendRecord("go", "", "[g2u]", "", "", true),
              static_cast<std::int64_t>(first.size()));
    notebook.CloseData();
    EXPECT_EQ(readFile(home.path("notebook/NOTEBOOK")),
              le32(0) + le32(static_cast<std::uint32_t>(first.size())));
    EXPECT_EQ(notebook.WordCount(), 2);
}

TEST(NotebookFile, SourceNumbersAndTheLessonFilter) {
    TempHome home;
    const std::vector<std::string> sources = {
        "#vas|LESSON1|15", "#vas|lesson1|21", "#van|other|15", "",
        "#|book.dat|12",   "#qvt0000012345",  "abc",           "#VAN|lesson1|10"};
    Book book(sources);
    ASSERT_TRUE(book.notebook.OpenData("rb"));
    // Lesson names match in either case, the range 10 to 20 includes its lower end, and a #VAN
    // source passes as well as a #vas one. Number 21 is outside and becomes -1. The #| and #qvt
    // sources pass although their numbers, 0 and 12345, are outside the range.
    EXPECT_EQ(book.notebook.ReadSources(book.offsets, "#vas|lesson1|10|20"),
              (std::vector<std::int32_t>{15, -1, -1, -1, 0, 12345, -1, 10}));
    EXPECT_EQ(book.notebook.ReadSources(book.offsets, nullptr),
              (std::vector<std::int32_t>{15, 21, 15, -1, 0, 12345, -1, 10}));
    // The players' filter is of another form: it drops only the empty sources.
    EXPECT_EQ(book.notebook.ReadSources(book.offsets, "#|book.dat|1|30"),
              (std::vector<std::int32_t>{15, 21, 15, -1, 0, 12345, -1, 10}));
    // Words added while the window is open: the source text gives the number, 0 for the rest.
    for (const auto& [text, number] : std::vector<std::pair<std::string, int>>{
             {"#qvt0000012345", 12345}, {"#Vas|x|7", 7}, {"#|book.dat|12", 0}, {"", 0}, {"ab", 0}})
        EXPECT_EQ(lexpad::sourceNumberOfText(text), number) << text;
}

TEST(NotebookFile, BookInMemoryListsSortsAddsAndDeletes) {
    TempHome home;
    Book book({"#vas|l|3", "#vas|l|1", "#vas|l|3", "#vas|l|2", ""});
    CTamrikBookInMem mem;
    ASSERT_TRUE(mem.Load(book.notebook));
    ASSERT_TRUE(book.notebook.OpenData("r+b"));
    // The filter only marks words by setting their number to -1; DropFiltered then takes them off
    // the list, here w4 with its empty source.
    mem.ApplySourceFilter(book.notebook, "#vas|l|1|3");
    mem.DropFiltered();
    EXPECT_EQ(listedWords(mem, book.notebook), (std::vector<std::string>{"w0", "w1", "w2", "w3"}));
    mem.SortBySource();  // equal numbers keep their order
    EXPECT_EQ(listedWords(mem, book.notebook), (std::vector<std::string>{"w1", "w3", "w0", "w2"}));
    mem.SortByTime();
    EXPECT_EQ(listedWords(mem, book.notebook), (std::vector<std::string>{"w0", "w1", "w2", "w3"}));

    // The offsets from 1000 on are made up: AddWord gets no notebook to read from and takes the
    // number from the source text.
    for (int i = 0; i < CTamrikBookInMem::kMaxAdded; ++i)
        ASSERT_EQ(mem.AddWord(1000 + i, "#qvt0000000009"), 1);
    EXPECT_EQ(mem.AddWord(5000, ""), -1) << "the 101st word of one opening";
    EXPECT_EQ(mem.listedCount(), 104);
    EXPECT_EQ(mem.sourceAt(103), 9);
    EXPECT_FALSE(mem.changed());

    mem.RemoveAt(mem.listedCount() - 1);
    EXPECT_EQ(mem.listedCount(), 103);
    EXPECT_TRUE(mem.changed());
    mem.RemoveAll();
    EXPECT_EQ(mem.listedCount(), 0);
}

TEST(NotebookFile, RewritesKeepTheListedWords) {
    for (const bool compact : {false, true}) {
        TempHome home;
        Book book({"a", "b", "c"});
        const std::string data = readFile(home.path("NB.lib"));
        std::vector<std::int32_t> kept = {book.offsets[0], -1, book.offsets[2], -1};
        ASSERT_TRUE(book.notebook.Rewrite(kept, compact));
        ASSERT_TRUE(book.notebook.OpenData("rb"));
        ASSERT_TRUE(book.notebook.OpenIndex("rb"));
        std::vector<std::string> words;
        for (int n = 0; n < book.notebook.WordCount(); ++n) {
            std::string word, source;
            book.notebook.ReadRecordByNo(n, {&word, nullptr, nullptr, &source});
            words.push_back(word + source);
        }
        EXPECT_EQ(words, (std::vector<std::string>{"w0a", "w2c"})) << compact;
        // The records are equally long, 14 bytes, so the second offset is also the record size.
        // Compaction cuts out bytes 14 to 27 and moves w2 from 28 to 14.
        const std::size_t recordSize = static_cast<std::size_t>(book.offsets[1]);
        if (compact)
            EXPECT_EQ(readFile(home.path("NB.lib")),
                      data.substr(0, recordSize) + data.substr(2 * recordSize));
        else
            EXPECT_EQ(readFile(home.path("NB.lib")), data) << "the data stay until a compaction";
    }
    TempHome home;
    Book book({"a"});
    // With no offset kept, both files are removed instead of being left empty.
    ASSERT_TRUE(book.notebook.Rewrite({-1, -1}, false));
    EXPECT_FALSE(fs::exists(home.path("NB")));
    EXPECT_FALSE(fs::exists(home.path("NB.lib")));
}

TEST(NotebookFile, AFailedRewriteLeavesBothFilesAsTheyWere) {
    using Step = NotebookFile::RewriteStep;
    const struct {
        Step step;
        bool compact;
    } cases[] = {{Step::WriteIndex, false}, {Step::WriteIndex, true},  {Step::WriteData, true},
                 {Step::KeepData, true},    {Step::ReplaceData, true}, {Step::ReplaceIndex, true}};
    for (const auto& c : cases) {
        TempHome home;
        Book book({"a", "b", "c"});
        const std::string index = readFile(home.path("NB"));
        const std::string data = readFile(home.path("NB.lib"));
        // The failing step is set for the class, not for one notebook, and would reach later
        // rewrites if it were not reset below.
        NotebookFile::failRewriteStepForTest(c.step);
        EXPECT_FALSE(book.notebook.Rewrite({book.offsets[0], -1, book.offsets[2]}, c.compact));
        NotebookFile::failRewriteStepForTest(std::nullopt);
        // Index and data must stay a pair: the old index holds offset 28, which in the compacted
        // data is the end of the file and no record.
        EXPECT_EQ(readFile(home.path("NB")), index) << static_cast<int>(c.step);
        EXPECT_EQ(readFile(home.path("NB.lib")), data) << static_cast<int>(c.step);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(home.home())) left.push_back(entry.path().filename());
        EXPECT_EQ(left.size(), 2u) << "no temporary file stays behind";
    }
}

TEST(NotebookFile, DamagedFilesReadAsFarAsTheyGo) {
    TempHome home;
    // A cut last record, an entry past the end of the data and a trailing partial entry.
    writeFile(home.path("NB.lib"), kZero + "good[g]m" + kZero + kOne + "#qvt0000000007" + kZero + kZero +
                                       kFF + kZero + "cut[k]mea");
    // Offset 28 is the length of the first record. The 14 bytes hold three whole entries, and the
    // two bytes left over are not counted.
    writeFile(home.path("NB"), le32(0) + le32(28) + le32(9999) + "\x01\x02");
    NotebookFile notebook;
    notebook.SetFileNames("NB", nullptr);
    EXPECT_EQ(notebook.WordCount(), 3);
    CTamrikBookInMem mem;
    ASSERT_TRUE(mem.Load(notebook));
    ASSERT_TRUE(notebook.OpenData("r+b"));
    mem.ApplySourceFilter(notebook, nullptr);
    EXPECT_EQ(mem.sourceAt(0), 7);
    // The cut record breaks off before its source, and 9999 lies past the end of the 38 bytes, so
    // neither has a number.
    EXPECT_EQ(mem.sourceAt(1), -1);
    EXPECT_EQ(mem.sourceAt(2), -1);
    std::string word, meaning;
    notebook.ReadRecord(28, {&word, &meaning});
    EXPECT_EQ(word + "|" + meaning, "cut|mea");
    // The strings still hold cut and mea from the read above; an offset past the end must empty
    // them.
    notebook.ReadRecord(9999, {&word, &meaning});
    EXPECT_EQ(word + "|" + meaning, "|");
    notebook.CloseData();
    // Compacting drops the entry that points past the end.
    ASSERT_TRUE(notebook.Rewrite({-1, 28, 9999}, true));
    EXPECT_EQ(readFile(home.path("NB")), le32(0));
    // The cut record is copied as it stands, without a closing FF, and now starts at 0.
    EXPECT_EQ(readFile(home.path("NB.lib")), kZero + "cut[k]mea");
}

}  // namespace
