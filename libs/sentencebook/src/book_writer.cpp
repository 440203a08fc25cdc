/*
 * Turns each record into its file bytes at the moment it is appended, so later changes to that
 * record do not reach the book. Writing clears nothing, so a failed commit can be repeated.
 */
#include "book_writer.h"

#include <cstring>

#include "platform/files.h"
#include "platform/paths.h"

namespace pellow {

void BookWriter::append(const CSentence& record) {
    unsigned char b[CSentence::kSize];
    record.toBytes(b);
    bytes_.append(reinterpret_cast<const char*>(b), sizeof b);
}

bool BookWriter::commit(std::string_view bookPath) const {
    if (bookPath.empty()) return false;
    return platform::files::writeAtomically(platform::paths::fromAnsi(bookPath), bytes_);
}

CSentence zeroRecord() {
    CSentence r;
    std::memset(&r, 0, sizeof r);
    r.ClearText();
    return r;
}

CSentence fillerRecord() {
    CSentence r = zeroRecord();
    r.fillerMark = kFillerMark;
    return r;
}

}  // namespace pellow
