// libFuzzer target: the lyric and subtitle importers and the text and line-file
// converters. The first input byte picks the reader and its options; the rest
// is the file, written to a private folder and imported into a book there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "converters.h"
#include "fuzz_folder.h"
#include "lyric_subtitle_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path& folder = cvn::fuzz::privateFolder("sentencebook_fuzz");
    static const std::string input = (folder / "input.txt").string();
    static const std::string book = (folder / "book.vbk").string();
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    pellow::LyricOptions options;
    options.startOffset = (pick & 0x10) ? -300 : 0;
    options.endOffset = (pick & 0x20) ? 500 : 0;
    options.hasChinese = pick & 0x40;
    options.sameLine = pick & 0x80;
    switch (pick % 6) {
        case 0:
            pellow::importLrc("media.mp3", input, book, options);
            break;
        case 1:
            pellow::importSmil("media.mp3", input, book, options);
            break;
        case 2:
            pellow::importSrt("media.mp4", input, book);
            break;
        case 3:
            pellow::importAss("media.mp4", input, book, pick & 0x40);
            break;
        case 4:
            pellow::WriteBookFromText(book, input);
            break;
        case 5:
            pellow::WriteBookFromLineFile(book, input, pick & 0x40);
            break;
    }
    pellow::lrcTagTime(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    std::remove(book.c_str());
    return 0;
}
