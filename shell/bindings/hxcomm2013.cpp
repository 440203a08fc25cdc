/*
 * Gives typed C++ calls for the exports of one library, each going through call with the shared
 * Library object. The function type is built from the argument types written here, so changing one
 * changes the C signature the export is called with. An empty optional means the export could not
 * be bound; other results pass through unread, except in vcReadUrlContent.
 */
#include "bindings/hxcomm2013.h"

#include <QByteArray>

#include <vector>

namespace bindings::hxcomm {

// Created on the first call and shared by every wrapper, so the handle and the symbols found are
// kept in one place.
Library& library() {
    static Library instance("libhxcomm2013.so");
    return instance;
}

std::optional<int> vcLoadHxcommon() {
    return call<int>(library(), "vcLoadHxcommon");
}

std::optional<int> vcSndCenter_Open(int speech, int bits, int rate, int channels) {
    return call<int>(library(), "vcSndCenter_Open", speech, bits, rate, channels);
}

std::optional<int> vcSndCenter_IsTtsAvailable(int handle) {
    return call<int>(library(), "vcSndCenter_IsTtsAvailable", handle);
}

std::optional<int> vcSndCenter_SetTtsVoiceName(int handle, const QString& name) {
    // The named string keeps the bytes alive until the export returns.
    const std::string ansi = toAnsi(name);
    return call<int>(library(), "vcSndCenter_SetTtsVoiceName", handle, ansi.c_str());
}

std::optional<int> vcSndCenter_AddSndLib(int handle, const QString& indexPath, const QString& dataPath,
                                         int kind, int skip) {
    const std::string index = toAnsi(indexPath), data = toAnsi(dataPath);
    return call<int>(library(), "vcSndCenter_AddSndLib", handle, index.c_str(), data.c_str(), kind, skip);
}

std::optional<int> vcSndCenter_Close(int handle) {
    return call<int>(library(), "vcSndCenter_Close", handle);
}

std::optional<QByteArray> vcReadUrlContent(const QString& address, int size) {
    // Sizes up to 10, negative ones included, are turned down before the cast to an unsigned size
    // below.
    if (size <= 10) return std::nullopt;
    const std::string ansi = toAnsi(address);
    // The buffer is 200 bytes longer than the size the export is told.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 200, '\0');
    auto read = call<int>(library(), "vcReadUrlContent", ansi.c_str(), buffer.data(), size);
    // An unbound export and a negative result both end as nullopt, while 0 gives an empty array.
    if (!read || *read < 0) return std::nullopt;
    // With size 4096, a result of 5000 still copies only 4096 bytes.
    return QByteArray(buffer.data(), qMin(*read, size));
}

std::optional<int> vcHtmlHelp(const QString& helpReference) {
    const std::string ansi = toAnsi(helpReference);
    return call<int>(library(), "vcHtmlHelp", ansi.c_str());
}

std::optional<int> vcHttpPage(const QString& address) {
    const std::string ansi = toAnsi(address);
    return call<int>(library(), "vcHttpPage", ansi.c_str());
}

std::optional<int> vcSetMoveWindowProc(int window, int flag) {
    return call<int>(library(), "vcSetMoveWindowProc", window, flag);
}

std::optional<int> vcSetMaxViewedMsg(int number) {
    return call<int>(library(), "vcSetMaxViewedMsg", number);
}

}  // namespace bindings::hxcomm
