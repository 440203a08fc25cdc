/*
 * Wraps the sentence-book exports, turning each path into ANSI text and handing the export's own
 * result back uninterpreted. An empty optional means only that the export could not be bound, so
 * callers must look at the number inside as well. The converted paths are held in local strings
 * because the exports receive bare pointers into them.
 */
#include "bindings/pellowdll.h"

namespace bindings::pellow {

// One Library object serves all the wrappers and is made when the first of them runs.
Library& library() {
    static Library instance("libpellowdll.so");
    return instance;
}

std::optional<int> bcPellowBook_Load() {
    return call<int>(library(), "bcPellowBook_Load");
}

std::optional<int> bcPellowBook_ImportMp3Lrc(const QString& sound, const QString& lrc, const QString& book,
                                             int startOffset, int endOffset, int hasChinese, int sameLine) {
    const std::string a = toAnsi(sound), b = toAnsi(lrc), c = toAnsi(book);
    // The casts make the last two parameters unsigned char in the function type that call builds.
    // Only the low byte crosses: 1 stays 1, but 256 would arrive as 0.
    return call<int>(library(), "bcPellowBook_ImportMp3Lrc", a.c_str(), b.c_str(), c.c_str(), startOffset,
                     endOffset, static_cast<unsigned char>(hasChinese), static_cast<unsigned char>(sameLine));
}

std::optional<int> bcPellowBook_ImportSrt(const QString& media, const QString& srt, const QString& book) {
    const std::string a = toAnsi(media), b = toAnsi(srt), c = toAnsi(book);
    // The two zeros are int arguments and part of the signature, so they cannot be dropped even
    // though callers have no say in them.
    return call<int>(library(), "bcPellowBook_ImportSrt", a.c_str(), b.c_str(), c.c_str(), 0, 0);
}

std::optional<int> bcPellowBook_ImportSmil(const QString& media, const QString& smil, const QString& book,
                                           int startOffset, int endOffset, int hasChinese, int sameLine) {
    const std::string a = toAnsi(media), b = toAnsi(smil), c = toAnsi(book);
    return call<int>(library(), "bcPellowBook_ImportSmil", a.c_str(), b.c_str(), c.c_str(), startOffset,
                     endOffset, static_cast<unsigned char>(hasChinese), static_cast<unsigned char>(sameLine));
}

std::optional<int> bcPellowBook_ImportAss(const QString& media, const QString& ass, const QString& book,
                                          int splitChinese) {
    const std::string a = toAnsi(media), b = toAnsi(ass), c = toAnsi(book);
    // Unlike the flags of the lyric and SMIL importers, splitChinese crosses as a full int, after
    // two fixed zeros.
    return call<int>(library(), "bcPellowBook_ImportAss", a.c_str(), b.c_str(), c.c_str(), 0, 0, splitChinese);
}

std::optional<int> bcPellowBook_AddCommonTxtFile(const QString& book, const QString& article,
                                                 const QString& workingFile) {
    const std::string a = toAnsi(book), b = toAnsi(article), c = toAnsi(workingFile);
    // The book comes first here, whereas the importers take it third.
    return call<int>(library(), "bcPellowBook_AddCommonTxtFile", a.c_str(), b.c_str(), c.c_str());
}

}  // namespace bindings::pellow
