/*
 * Finds a word in a sorted index of fixed-size records, decodes the record and copies the stretch
 * of the data file it points to into a file next to targetBase. A WAV stretch is then finished,
 * while an MP3 stretch is also converted to WAV. The result is 1 only when the WAV was made.
 */
#include "sound/word_sound.h"

#include <cstdio>
#include <string>

#include "core/files.h"
#include "platform/paths.h"
#include "sound/sound_files.h"
#include "sound/sound_library.h"

CVN_EXPORT int CVN_STDCALL vcMakeWordSndFile(const char* word, const char* libraryFolder,
                                             const char* indexName, const char* targetBase) {
    using namespace cvn::sound;
    if (!word || !libraryFolder || !indexName || !targetBase) return 0;
    // File names are appended directly, so the folder has to end in a separator.
    const std::string folder(libraryFolder);
    std::FILE* index = platform::paths::openFile(folder + indexName, "rb");
    if (!index) return 0;
    long at = SearchSortedRecordFile(index, word, static_cast<int>(CSndIdxRec::kSize), 64);
    unsigned char bytes[CSndIdxRec::kSize];
    bool found = at >= 0 && std::fseek(index, at, SEEK_SET) == 0 &&
                 std::fread(bytes, 1, sizeof bytes, index) == sizeof bytes;
    std::fclose(index);
    if (!found) return 0;
    const CSndIdxRec rec = CSndIdxRec::decode(bytes);
    const std::string dataFile = rec.dataFileText();
    // The name comes from the index, so it must be a plain name that stays inside the library
    // folder.
    if (dataFile.empty() || dataFile.find_first_of("/\\:") != std::string::npos || dataFile == "..") return 0;
    std::FILE* data = platform::paths::openFile(folder + dataFile, "rb");
    if (!data) return 0;
    const bool isWav = rec.format == 1;
    const std::string base(targetBase);
    const std::string target = base + (isWav ? ".wav" : ".mp3");
    bool ok = copyStretch(data, rec.dataOffset, rec.dataLength, target);
    std::fclose(data);
    if (!ok) return 0;
    if (isWav) return 1;
    if (convertMp3ToWav(target, base + ".wav")) return 1;
    removeFile(target);
    return 0;
}
