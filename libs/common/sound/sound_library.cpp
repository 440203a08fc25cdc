/*
 * Looks up a key in a sorted index file of fixed-size records and copies the stretch of sound data
 * that the record points to into a file of its own. CSndDict::Open must come first; it opens the
 * index, which then stays open, while Extract opens the data file for one sound and closes it
 * again. Extract chains the steps: TIndexFile::Find, unscrambling of the fields, copyStretch and,
 * if wanted, conversion to WAV. UnscrambleUserSound stands apart and handles a learner's recording
 * as a whole file.
 */
#include "sound/sound_library.h"

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/cdrom.h"
#include "core/files.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sound/scramble.h"
#include "sound/sound_files.h"

namespace cvn::sound {
namespace {

// Built up byte by byte, so it depends neither on the machine's byte order nor on alignment. The
// bytes 10 27 00 00 (hex) give 0x2710, which is 10000.
std::int32_t getLe32(const unsigned char* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}
void putLe32(unsigned char* p, std::int32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
}
// A field filled to its full width has no NUL, so the length is bounded by the field size.
std::string textField(const char* p, std::size_t size) {
    return std::string(p, strnlen(p, size));
}

// A data-file field names a file inside the library's folder, nothing else.
bool plainFileName(std::string_view name) {
    return name.find_first_of("/\\:") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

CSndIdxRec CSndIdxRec::decode(const unsigned char* b) {
    CSndIdxRec r;
    std::memcpy(r.key.data(), b + kKeyOffset, r.key.size());
    r.dataOffset = getLe32(b + kDataOffsetOffset);
    r.dataLength = getLe32(b + kDataLengthOffset);
    std::memcpy(r.dataFile.data(), b + kDataFileOffset, r.dataFile.size());
    r.skipMark = static_cast<std::int16_t>(b[kSkipMarkOffset] | b[kSkipMarkOffset + 1] << 8);
    r.reserved = static_cast<std::int16_t>(b[kReservedOffset] | b[kReservedOffset + 1] << 8);
    r.format = getLe32(b + kFormatOffset);
    return r;
}

void CSndIdxRec::encode(unsigned char* b) const {
    std::memcpy(b + kKeyOffset, key.data(), key.size());
    putLe32(b + kDataOffsetOffset, dataOffset);
    putLe32(b + kDataLengthOffset, dataLength);
    std::memcpy(b + kDataFileOffset, dataFile.data(), dataFile.size());
    b[kSkipMarkOffset] = static_cast<unsigned char>(skipMark);
    b[kSkipMarkOffset + 1] = static_cast<unsigned char>(static_cast<std::uint16_t>(skipMark) >> 8);
    b[kReservedOffset] = static_cast<unsigned char>(reserved);
    b[kReservedOffset + 1] = static_cast<unsigned char>(static_cast<std::uint16_t>(reserved) >> 8);
    putLe32(b + kFormatOffset, format);
}

std::string CSndIdxRec::keyText() const {
    return textField(key.data(), key.size());
}
std::string CSndIdxRec::dataFileText() const {
    return textField(dataFile.data(), dataFile.size());
}

// Folds a key for comparison: at most width - 1 bytes, ended at the first NUL, with ASCII capitals
// made small. Width 64 thus compares 63 bytes, and longer keys that agree in those count as equal.
// Find folds both sides this way, so the index has to be sorted by the folded keys.
std::string searchKey(std::string_view key, int width) {
    std::size_t limit = width > 1 ? static_cast<std::size_t>(width - 1) : 0;
    key = key.substr(0, std::min(limit, key.size()));
    key = key.substr(0, std::min(key.size(), key.find('\0')));
    std::string out(key);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

TIndexFile::TIndexFile(TIndexFile&& other) noexcept
    : fileName_(std::move(other.fileName_)), file_(std::exchange(other.file_, nullptr)) {}

TIndexFile& TIndexFile::operator=(TIndexFile&& other) noexcept {
    // Without this test a self-assignment would close the file it is meant to keep.
    if (this != &other) {
        Close();
        fileName_ = std::move(other.fileName_);
        file_ = std::exchange(other.file_, nullptr);
    }
    return *this;
}

int TIndexFile::Open(int mode) {
    static const char* const kModes[] = {"rb", "wb", "r+b", "ab"};
    // A mode outside 0 to 3 changes nothing and merely reports whether a file is open.
    if (mode >= 0 && mode <= 3) {
        Close();
        file_ = platform::paths::openFile(fileName_, kModes[mode]);
    }
    return file_ ? 1 : -1;
}

void TIndexFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

// The search walks the sorted records from record 0 with steps that halve the
// span still open on the side it moves to, seeking relative to the record just
// read; it needs about log2(records) reads and holds nothing in memory.
long TIndexFile::Find(std::string_view key, int keyWidth, CSndIdxRec& out) {
    if (!file_) return -1;
    const std::string wanted = searchKey(key, keyWidth);
    if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
    long above = std::ftell(file_);
    long below = 0;
    const long kRec = static_cast<long>(CSndIdxRec::kSize);
    // An index shorter than one record cannot hold a match.
    if (above < kRec || std::fseek(file_, 0, SEEK_SET) != 0) return -1;
    unsigned char bytes[CSndIdxRec::kSize];
    for (;;) {
        if (std::fread(bytes, 1, sizeof bytes, file_) != sizeof bytes) return -1;
        std::string recordKey = searchKey(textField(reinterpret_cast<const char*>(bytes), 64), keyWidth);
        int cmp = std::strcmp(wanted.c_str(), recordKey.c_str());  // unsigned byte order
        if (cmp == 0) {
            out = CSndIdxRec::decode(bytes);
            // The read has moved past the record, so one record size is taken off to get its
            // start. Extract needs this position for unscrambling. Among records with equal keys,
            // the one the search meets first is returned.
            return std::ftell(file_) - kRec;
        }
        long step = 0;
        if (cmp > 0) {
            // above counts the bytes from the current record to the end of the open span, below
            // those before it. With 8 records, record 0 too small gives a step of 4: record 4 is
            // next, with 4 records on either side. If that is too big, the step is 2 and record 2
            // follows. A step of 0 means that no untested record is left.
            step = (above / (2 * kRec)) * kRec;
            if (step == 0) return -1;
            above -= step;
            below = step;
            if (std::fseek(file_, step - kRec, SEEK_CUR) != 0) return -1;
        } else {
            step = (below / (2 * kRec)) * kRec;
            if (step == 0) return -1;
            below -= step;
            above = step;
            // The read left the position one record further on, so that record is added to the way
            // back.
            if (std::fseek(file_, -step - kRec, SEEK_CUR) != 0) return -1;
        }
    }
}

int CSndDict::Open(std::string_view indexPath, std::string_view dataPath, int skip) {
    index_.SetFileName(std::string(indexPath));
    // The data path is just remembered here; a missing data file shows up in Extract.
    dataPath_ = std::string(dataPath);
    skip_ = skip;
    return index_.Open(0);
}

bool copyStretch(std::FILE* source, std::int64_t offset, std::int64_t length, std::string_view targetAnsi) {
    if (!source || offset < 0 || length <= 0 || std::fseek(source, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    return platform::files::writeAtomically(platform::paths::fromAnsi(targetAnsi), [&](std::FILE* out) {
        std::vector<char> buf(64 * 1024);
        std::int64_t left = length;
        while (left > 0) {
            std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, buf.size()));
            std::size_t got = std::fread(buf.data(), 1, want, source);
            // Reading nothing while bytes are still due means that the data file is shorter than
            // the record claims, and the copy fails.
            if (got == 0 || std::fwrite(buf.data(), 1, got, out) != got) return false;
            left -= static_cast<std::int64_t>(got);
        }
        return true;
    });
}

int CSndDict::Extract(std::string_view key, std::string_view outBase, bool toWav, bool scrambled,
                      bool onlyAsk) {
    long position = index_.Find(key, 64, current_);
    if (position < 0) return kAbsent;
    // Asking stops at the index: it tells that a record exists, not that its data can be read.
    if (onlyAsk) return kPresent;
    std::int32_t offset = current_.dataOffset, length = current_.dataLength;
    if (scrambled) {
        // Unscrambling takes the record's byte position in the index as well as the stored value,
        // so position must be the one Find returned for this record.
        offset = scramble::offsetField(offset, position);
        length = scramble::lengthField(length, position);
    }
    const std::string dataFile = current_.dataFileText();
    if (!dataFile.empty() && !plainFileName(dataFile)) return kAbsent;
    // A library opened with skip non-zero treats marked records as absent.
    if (skip_ && current_.skipMark != 0) return kAbsent;

    // A record without a file name means that dataPath_ is itself the data file; otherwise it is
    // the folder that holds the named one.
    std::string dataPath = dataFile.empty() ? dataPath_ : dataPath_ + "\\" + dataFile;
    std::FILE* data = platform::paths::openFile(dataPath, "rb");
    if (!data && !dataFile.empty()) {
        // The library's sounds may have stayed on its CD-ROM.
        std::string prefix;
        int drive = vcIfCDROMReady(("sndlib\\" + dataFile).c_str());
        if (drive > 0) {
            if (auto folder = hxcomm::mediaFolderForDrive(drive)) prefix = platform::paths::toAnsi(*folder);
        }
        data = platform::paths::openFile(prefix + "\\sndlib\\" + dataFile, "rb");
    }
    if (!data) return kAbsent;

    const bool isWav = current_.format != 0;
    const std::string target = std::string(outBase) + (isWav ? ".wav" : ".mp3");
    bool copied = copyStretch(data, offset, length, target);
    std::fclose(data);
    if (!copied) return kAbsent;
    if (isWav) return kWroteWav;
    if (!toWav) return kWroteMp3;
    if (convertMp3ToWav(target, std::string(outBase) + ".wav")) return kWroteWav;
    // The MP3 was just an intermediate step here, so a failed conversion does not leave it behind
    // as if it were the result.
    removeFile(target);
    return kAbsent;
}

int UnscrambleUserSound(std::string_view sourcePath, std::string_view targetPath) {
    std::FILE* source = platform::paths::openFile(sourcePath, "rb");
    if (!source) return -1;
    bool ok = platform::files::writeAtomically(platform::paths::fromAnsi(targetPath), [&](std::FILE* out) {
        unsigned char buf[55 * 256];
        std::uint64_t pos = 0;
        std::size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, source)) > 0) {
            // pos is the offset of the block within the file, so unscrambling carries on across
            // reads; after a full first block of 55 * 256 bytes the second starts at 14080.
            scramble::userSoundBytes(buf, got, pos);
            if (std::fwrite(buf, 1, got, out) != got) return false;
            pos += got;
        }
        // fread returns 0 at the end of the file and on an error alike; ferror tells them apart,
        // so a broken read is not taken for a complete sound.
        return std::ferror(source) == 0;
    });
    std::fclose(source);
    return ok ? 1 : -1;
}

}  // namespace cvn::sound
