/*
 * Converts question records between the in-memory struct and their 52-byte little-endian form, and
 * loads an index file by decoding one such block after another until a read comes up short.
 */
#include "question/question_record.h"

#include <cstring>

#include "platform/paths.h"
#include "wave/wave_format.h"

namespace cvn::recording::question {
namespace {

constexpr int kFields = 13;

}  // namespace

std::array<unsigned char, kRecordBytes> encodeRecord(const QuestionRecord& record) {
    std::int32_t fields[kFields];
    // The plain copy works because the struct is 13 32-bit fields without padding; adding a field
    // means changing kFields and kRecordBytes too.
    std::memcpy(fields, &record, sizeof fields);
    std::array<unsigned char, kRecordBytes> bytes{};
    for (int i = 0; i < kFields; ++i)
        wave::writeLe32(bytes.data() + 4 * i, static_cast<std::uint32_t>(fields[i]));
    return bytes;
}

QuestionRecord decodeRecord(const unsigned char* bytes) {
    std::int32_t fields[kFields];
    for (int i = 0; i < kFields; ++i) fields[i] = static_cast<std::int32_t>(wave::readLe32(bytes + 4 * i));
    QuestionRecord record;
    std::memcpy(&record, fields, sizeof fields);
    return record;
}

// An empty file gives an empty vector, and a cut-off record at the end is dropped.
std::optional<std::vector<QuestionRecord>> readIndex(const std::string& ansiPath) {
    std::FILE* f = platform::paths::openFile(ansiPath, "rb");
    if (!f) return std::nullopt;
    std::vector<QuestionRecord> records;
    unsigned char bytes[kRecordBytes];
    while (std::fread(bytes, 1, kRecordBytes, f) == kRecordBytes) records.push_back(decodeRecord(bytes));
    std::fclose(f);
    return records;
}

}  // namespace cvn::recording::question
