/*
 * Gives the decoder engine two modules built on C streams: one reads a file or standard input, the
 * other writes raw or WAV data. An instance goes through create, open, read or write, close and
 * destroy in that order; create only stores the name, and open does the work on the file. All
 * state is in the instance, which the table functions get back as an untyped pointer. A non-null
 * file means open, and a flag marks the process's own streams, which close must leave alone.
 * Opening a name that ends in .mp3 also copies its ID3v1 tag into the stream properties.
 */
#include "mpeg/file_modules.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/paths.h"

namespace mpeg {
namespace {

// The position in the table is the genre number stored in the tag, 0 for Blues up to 79 for Hard
// Rock, so entries must keep their order. Both lookups test against 80 and must change with the
// size.
constexpr const char* kGenres[80] = {"Blues",
                                     "Classic Rock",
                                     "Country",
                                     "Dance",
                                     "Disco",
                                     "Funk",
                                     "Grunge",
                                     "Hip-Hop",
                                     "Jazz",
                                     "Metal",
                                     "New Age",
                                     "Oldies",
                                     "Other",
                                     "Pop",
                                     "R&B",
                                     "Rap",
                                     "Reggae",
                                     "Rock",
                                     "Techno",
                                     "Industrial",
                                     "Alternative",
                                     "Ska",
                                     "Death Metal",
                                     "Pranks",
                                     "Soundtrack",
                                     "Euro-Techno",
                                     "Ambient",
                                     "Trip-Hop",
                                     "Vocal",
                                     "Jazz+Funk",
                                     "Fusion",
                                     "Trance",
                                     "Classical",
                                     "Instrumental",
                                     "Acid",
                                     "House",
                                     "Game",
                                     "Sound Clip",
                                     "Gospel",
                                     "Noise",
                                     "AlternRock",
                                     "Bass",
                                     "Soul",
                                     "Punk",
                                     "Space",
                                     "Meditative",
                                     "Instrumental Pop",
                                     "Instrumental Rock",
                                     "Ethnic",
                                     "Gothic",
                                     "Darkwave",
                                     "Techno-Industrial",
                                     "Electronic",
                                     "Pop-Folk",
                                     "Eurodance",
                                     "Dream",
                                     "Southern Rock",
                                     "Comedy",
                                     "Cult",
                                     "Gangsta",
                                     "Top 40",
                                     "Christian Rap",
                                     "Pop/Funk",
                                     "Jungle",
                                     "Native American",
                                     "Cabaret",
                                     "New Wave",
                                     "Psychadelic",
                                     "Rave",
                                     "Showtunes",
                                     "Trailer",
                                     "Lo-Fi",
                                     "Tribal",
                                     "Acid Punk",
                                     "Acid Jazz",
                                     "Polka",
                                     "Retro",
                                     "Musical",
                                     "Rock & Roll",
                                     "Hard Rock"};

// The decoder is borrowed, for reports and stream properties; the file belongs to the instance
// unless standardInput is set.
struct FileInput {
    std::string name;
    MpegDecoder* decoder = nullptr;
    int moduleId = 0;
    std::FILE* file = nullptr;
    bool standardInput = false;
};

// Must run before the first frame is read, because it moves the read position and ends by putting
// it back to the start.
void readId3v1(FileInput* in) {
    // In a file shorter than 128 bytes this seek would land before the start; it fails and leaves
    // the position at 0, so returning here is enough.
    if (fseeko(in->file, -128, SEEK_END) != 0) return;
    unsigned char tag[128];
    if (std::fread(tag, 1, 128, in->file) == 128 && std::memcmp(tag, "TAG", 3) == 0) {
        PropertyTable* props = DecoderServices_StreamProperties(in->decoder);
        struct Field {
            const char* name;
            int offset, length;
        };
        // The fields lie back to back after the three letters "TAG": 3 + 30 = 33, 33 + 30 = 63, 63
        // + 30 = 93, 93 + 4 = 97, and 97 + 30 = 127 is the genre byte.
        constexpr Field fields[] = {{"id3/title", 3, 30},
                                    {"id3/artist", 33, 30},
                                    {"id3/album", 63, 30},
                                    {"id3/year", 93, 4},
                                    {"id3/comment", 97, 30}};
        for (const Field& f : fields) {
            // One byte more than the longest field, zeroed, so that a field filled to all 30 bytes
            // still ends in a zero.
            char text[31] = {};
            std::memcpy(text, tag + f.offset, static_cast<size_t>(f.length));
            // Fields may be padded with zeros or with spaces: strlen stops at the first zero, and
            // the loop then cuts spaces from the end. "Abba" followed by 26 spaces becomes "Abba".
            size_t n = std::strlen(text);
            while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
            props->setText(f.name, text);
        }
        // A number outside the table, such as 255, sets no genre property.
        if (tag[127] < 80) props->setText("id3/genre", kGenres[tag[127]]);
    }
    fseeko(in->file, 0, SEEK_SET);
}

// Answers 0 for every name, since nothing is looked up here; a file that does not exist is found
// out in inputOpen.
int inputProbe(const char*) {
    return 0;
}

int inputInfo(ModuleInfo* info, uint32_t request) {
    if (request & kInfoModule) {
        std::strcpy(info->name, "Input From File");
        std::strcpy(info->description, "Version 1.2");
    }
    // The index field carries the device count out and the device number in, so the two need
    // separate calls: asked for together, the count 2 would be taken as a device number and
    // refused below.
    if (request & kInfoDeviceCount) info->index = 2;
    if (request & kInfoDevice) {
        if (info->index == 0) {
            std::strcpy(info->name, "*");
            std::strcpy(info->description, "any file name");
            info->flags = 1;
        } else if (info->index == 1) {
            std::strcpy(info->name, "-");
            std::strcpy(info->description, "standard input");
            info->flags = 0;
        } else {
            return kErrArgument;
        }
    }
    return 0;
}

// On success the caller owns the instance and gives it back through inputDestroy; on failure
// *instance is not written.
int inputCreate(void** instance, const char* name, int moduleId, MpegDecoder* decoder) {
    if (!instance || !name || !*name) {
        if (decoder)
            DecoderServices_Report(decoder, moduleId, "internal error",
                                   "null params or null/empty input name");
        return kErrArgument;
    }
    auto* in = new (std::nothrow) FileInput;
    if (!in) return kErrMemory;
    in->name = name;
    in->decoder = decoder;
    in->moduleId = moduleId;
    *instance = in;
    return 0;
}

// Closes nothing, as FileInput has no destructor for its stream: inputClose has to come first.
void inputDestroy(void* instance) {
    delete static_cast<FileInput*>(instance);
}

int inputOpen(void* instance) {
    auto* in = static_cast<FileInput*>(instance);
    if (in->name == "-") {
        in->file = stdin;
        in->standardInput = true;
        return 0;
    }
    // Cleared so that an old error is not reported if the open fails without setting errno.
    errno = 0;
    in->file = platform::paths::openFile(in->name, "rb");
    if (!in->file) {
        // Kept in a local because the report calls may change errno before it is tested again.
        const int e = errno;
        if (e == ENOENT) {
            DecoderServices_Report(in->decoder, in->moduleId, "cannot open input file", "file not found");
            return kErrNotFound;
        }
        if (e == EACCES || e == EPERM) {
            DecoderServices_Report(in->decoder, in->moduleId, "cannot open input file", "permission denied");
            return kErrPermission;
        }
        DecoderServices_Report(in->decoder, in->moduleId, "cannot open input file", std::strerror(e));
        return kErrOpen;
    }
    // Frames are read a few bytes at a time: a larger buffer saves system calls.
    std::setvbuf(in->file, nullptr, _IOFBF, 1 << 16);
    const size_t n = in->name.size();
    // The length test keeps n - 4 from wrapping on short names. The comparison is case-sensitive,
    // and standard input never gets here, which matters because the tag reader has to seek.
    if (n > 4 && in->name.compare(n - 4, 4, ".mp3") == 0) readId3v1(in);
    return 0;
}

int inputClose(void* instance) {
    auto* in = static_cast<FileInput*>(instance);
    // Standard input belongs to the process and stays open. Clearing both fields below makes a
    // second close do nothing.
    if (in->file && !in->standardInput) std::fclose(in->file);
    in->file = nullptr;
    in->standardInput = false;
    return 0;
}

int inputRead(void* instance, void* buffer, int bytes) {
    auto* in = static_cast<FileInput*>(instance);
    if (!in->file || bytes <= 0) return 0;
    // All or nothing: with 100 bytes left, a request for 400 returns 0, although those 100 have
    // been consumed. The end of the file and a read error look the same to the caller.
    return std::fread(buffer, 1, static_cast<size_t>(bytes), in->file) == static_cast<size_t>(bytes) ? bytes
                                                                                                     : 0;
}

// The offset counts from the start of the file, not from the current position.
int inputSeek(void* instance, uint64_t offset) {
    auto* in = static_cast<FileInput*>(instance);
    if (!in->file || in->standardInput) return -1;
    return fseeko(in->file, static_cast<off_t>(offset), SEEK_SET) == 0 ? 0 : -1;
}

int inputFlags(void* instance) {
    // inputOpen sets standardInput, so the answer holds for an opened instance only.
    return static_cast<FileInput*>(instance)->standardInput ? 0 : 1;
}

uint64_t inputSize(void* instance) {
    auto* in = static_cast<FileInput*>(instance);
    // 0 stands for an unknown size as well as for an empty file.
    if (!in->file || in->standardInput) return 0;
    struct stat st {};
    // Asking the descriptor leaves the read position where it is, which a seek to the end would
    // not.
    if (fstat(fileno(in->file), &st) != 0 || st.st_size < 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

// Output to a raw or WAV file.
struct FileOutput {
    // Keeps its raw:, wav: or aiff: prefix; outputOpen strips it from a copy, so the instance can
    // be opened again.
    std::string name;
    MpegDecoder* decoder = nullptr;
    int moduleId = 0;
    std::FILE* file = nullptr;
    bool standardOutput = false;
    int kind = 0;  // 0 raw, 1 WAV
    int rate = 44100, channels = 2;
    bool headerWritten = false;
    // Sample bytes written in full since the open, without the header; outputClose needs the
    // total.
    uint64_t dataBytes = 0;
};

// Writes 44 bytes at the current position, so the file must stand at its start. It runs before the
// first samples, when dataBytes is still 0, and again from outputClose with the final count. It
// describes 16-bit PCM, so the samples must have two bytes each.
void writeWavHeader(FileOutput* out) {
    unsigned char h[44];
    // WAV numbers are little-endian whatever the machine: 44100 is 0xAC44 and is stored as 44 AC
    // 00 00.
    auto le32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    auto le16 = [&](int at, uint32_t v) {
        h[at] = static_cast<unsigned char>(v);
        h[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    // The size after "RIFF" is the data plus 36, the 44 header bytes less the first 8. The limit
    // keeps that sum within 32 bits when more data than this was written.
    const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(out->dataBytes, 0xFFFFFFFFu - 36));
    std::memcpy(h, "RIFF", 4);
    le32(4, data + 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    le32(16, 16);
    le16(20, 1);
    le16(22, static_cast<uint32_t>(out->channels));
    le32(24, static_cast<uint32_t>(out->rate));
    // Bytes per second: 44100 * 2 channels * 2 bytes = 176400. The next field is the size of one
    // sample frame, here 4.
    le32(28, static_cast<uint32_t>(out->rate * out->channels * 2));
    le16(32, static_cast<uint32_t>(out->channels * 2));
    le16(34, 16);
    std::memcpy(h + 36, "data", 4);
    le32(40, data);
    std::fwrite(h, 1, sizeof h, out->file);
}

int outputProbe(const char*) {
    return 0;
}

int outputInfo(ModuleInfo* info, uint32_t request) {
    if (request & kInfoModule) {
        std::strcpy(info->name, "Output To File");
        std::strcpy(info->description, "Version 1.2");
    }
    if (request & kInfoDeviceCount) info->index = 3;
    if (request & kInfoDevice) {
        static const char* const names[3][2] = {{"*, or raw:*", "file name (raw PCM format)"},
                                                {"wav:*", "file name (WAV format)"},
                                                {"-", "standard output"}};
        // Has to come before the lookups, which use the index unchecked.
        if (info->index < 0 || info->index > 2) return kErrArgument;
        std::strcpy(info->name, names[info->index][0]);
        std::strcpy(info->description, names[info->index][1]);
        info->flags = info->index == 2 ? 0 : 1;
    }
    return 0;
}

int outputCreate(void** instance, const char* name, int moduleId, MpegDecoder* decoder) {
    if (!instance || !name || !*name) {
        if (decoder)
            DecoderServices_Report(decoder, moduleId, "internal error",
                                   "null params or null/empty output name");
        return kErrArgument;
    }
    auto* out = new (std::nothrow) FileOutput;
    if (!out) return kErrMemory;
    out->name = name;
    out->decoder = decoder;
    out->moduleId = moduleId;
    *instance = out;
    return 0;
}

void outputDestroy(void* instance) {
    delete static_cast<FileOutput*>(instance);
}

int outputOpen(void* instance) {
    auto* out = static_cast<FileOutput*>(instance);
    // Starts afresh on each open, so a reopened instance writes a new header and counts from 0.
    out->rate = 44100;
    out->channels = 2;
    out->headerWritten = false;
    out->dataBytes = 0;
    std::string path = out->name;
    out->kind = 0;
    // Only one prefix, at the very start, is removed: "wav:a.wav" writes WAV data to "a.wav",
    // while "raw:wav:a" writes raw data to a file called "wav:a".
    if (path.rfind("raw:", 0) == 0) {
        path = path.substr(4);
    } else if (path.rfind("wav:", 0) == 0) {
        path = path.substr(4);
        out->kind = 1;
    } else if (path.rfind("aiff:", 0) == 0) {
        path = path.substr(5);  // written as raw data: no AIFF header is made
    }
    // Tested after the prefix is gone, so "wav:-" also goes to standard output, with a WAV header
    // in front.
    if (path == "-") {
        out->file = stdout;
        out->standardOutput = true;
        return 0;
    }
    errno = 0;
    out->file = platform::paths::openFile(path, "wb");
    if (!out->file) {
        const int e = errno;
        const bool denied = e == EACCES || e == EPERM;
        DecoderServices_Report(out->decoder, out->moduleId, "cannot open output file",
                               denied ? "permission denied" : std::strerror(e));
        return denied ? kErrPermission : kErrOpen;
    }
    return 0;
}

int outputWrite(void* instance, const void* samples, int bytes, int, int channels, int rate) {
    auto* out = static_cast<FileOutput*>(instance);
    if (!out->file) return -1;
    // The first write after an open fixes rate and channels for the whole file; the values passed
    // later are not looked at.
    if (!out->headerWritten) {
        out->rate = rate;
        out->channels = channels;
        if (out->kind == 1) writeWavHeader(out);
        out->headerWritten = true;
    }
    // Comes after the header step, so even an empty first block leaves a WAV file with its header.
    if (bytes <= 0) return 0;
    if (std::fwrite(samples, 1, static_cast<size_t>(bytes), out->file) != static_cast<size_t>(bytes))
        return -1;
    // Counted only after a complete write; a short one returns before this.
    out->dataBytes += static_cast<uint64_t>(bytes);
    return 0;
}

int outputClose(void* instance) {
    auto* out = static_cast<FileOutput*>(instance);
    if (!out->file) return 0;
    // Overwrites the first header in place, now that the length is known: after 1000 sample bytes
    // its sizes change from 36 and 0 to 1036 and 1000. Standard output may be a pipe and keeps the
    // first header; a file that got no write call stays empty.
    if (out->kind == 1 && !out->standardOutput && out->headerWritten && fseeko(out->file, 0, SEEK_SET) == 0)
        writeWavHeader(out);
    int r = 0;
    // Closing flushes what is still buffered, so a full disk may show up only here.
    if (!out->standardOutput) r = std::fclose(out->file) == 0 ? 0 : -1;
    // Cleared even when fclose failed, as the stream can't be used after it either way.
    out->file = nullptr;
    out->standardOutput = false;
    return r;
}

}  // namespace

// Null for a number outside the table, such as -1 or 80; otherwise a constant string the caller
// must not free.
const char* id3v1Genre(int number) {
    return number >= 0 && number < 80 ? kGenres[number] : nullptr;
}

const InputModuleTable& fileInputModule() {
    // Filled by position, so the order must follow InputModuleTable. The null at the end is the
    // control slot, which callers have to test before use.
    static const InputModuleTable table{kModuleVersion, inputProbe, inputInfo,  inputCreate,
                                        inputDestroy,   inputOpen,  inputClose, inputRead,
                                        inputSeek,      inputFlags, inputSize,  nullptr};
    return table;
}

const OutputModuleTable& fileOutputModule() {
    // Only the slots up to write are filled; the six nulls run from getBuffer to control. The
    // table is static, so the reference stays valid after the return.
    static const OutputModuleTable table{
        kModuleVersion, outputProbe, outputInfo, outputCreate, outputDestroy, outputOpen, outputClose,
        outputWrite,    nullptr,     nullptr,    nullptr,      nullptr,       nullptr,    nullptr};
    return table;
}

}  // namespace mpeg
