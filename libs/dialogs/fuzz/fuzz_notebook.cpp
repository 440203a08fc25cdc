// libFuzzer target: a notebook (index and data file) as its window reads and
// rewrites it. The first input byte splits the rest into the index (its first
// part, a multiple of 4 bytes) and the data file, and picks the lesson filter
// and whether the rewrite compacts the data. Both files live in a private folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book_in_mem.h"
#include "fuzz_folder.h"
#include "notebook_file.h"

namespace {

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path& folder = cvn::fuzz::privateFolder("dialogs_fuzz_notebook");
    static const std::string index = (folder / "NOTEBOOK").string();
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const size_t indexBytes = std::min(size - 1, static_cast<size_t>(pick & 0x3F) * 4);
    write(index, data + 1, indexBytes);
    write(index + ".lib", data + 1 + indexBytes, size - 1 - indexBytes);

    lexpad::NotebookFile notebook;
    notebook.SetFileNames(index, nullptr);
    notebook.WordCount();
    lexpad::CTamrikBookInMem book;
    if (!book.Load(notebook) || !notebook.OpenData("r+b")) return 0;
    book.ApplySourceFilter(notebook, (pick & 0x40) ? "#vas|l1|1|5" : nullptr);
    book.DropFiltered();
    book.SortBySource();
    std::string word, meaning, phonetic, source, extra;
    int number = 0;
    for (int n = 0; n < book.listedCount() && n < 64; ++n)
        notebook.ReadRecord(static_cast<std::uint32_t>(book.offsetAt(n)),
                            {&word, &meaning, &phonetic, &source, &extra, &number});
    notebook.AppendRecord("word", "meaning", "[p]", "#|book.dat|3", "", true);
    if (book.listedCount() > 0) book.RemoveAt(0);
    notebook.CloseData();
    std::vector<std::int32_t> offsets;
    if (notebook.OpenIndex("rb")) {
        offsets = notebook.ReadIndex();
        notebook.CloseIndex();
    }
    if (!offsets.empty()) offsets.front() = -1;
    notebook.Rewrite(offsets, pick & 0x80);
    return 0;
}
