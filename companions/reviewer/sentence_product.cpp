/*
 * Writes an excerpt's two lines as a code page 936 file and starts the program in the same folder
 * with that file's base name, so the hand-off must be written before the start.
 */
#include "sentence_product.h"

#include <QProcess>

#include <system_error>

#include "platform/codepage.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace reviewer {

bool writeHandOff(const fs::path& folder, const QString& english, const QString& chinese) {
    const std::string bytes =
        platform::codepage::utf8ToAnsi((english + "\r\n" + chinese + "\r\n").toStdString());
    return platform::files::writeAtomically(folder / "DigestFile.txt", bytes);
}

bool startSentenceProduct(const fs::path& folder) {
    const fs::path program = folder / "pellow";
    std::error_code ec;
    // With the error_code a failed look-up gives false instead of throwing.
    if (!fs::is_regular_file(program, ec)) return false;
    return QProcess::startDetached(QString::fromStdString(program.string()), {"DigestFile"},
                                   QString::fromStdString(folder.string()));
}

}  // namespace reviewer
