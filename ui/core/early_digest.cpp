#include "ui/core/early_digest.h"

#include <QFileInfo>

#include "libs/common/wave/digest_scale.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"

namespace vtrmain {

namespace {

// The medium whose digest the worker was started on early, until a dialog takes it.
QString& earlyMedium() {
    static QString medium;
    return medium;
}

}  // namespace

QString digestFileFor(const QString& mediaFile) {
    return g_szAppPath + "/wavegraph/" + QFileInfo(mediaFile).completeBaseName() + ".tmp";
}

bool digestIsCurrent(const QString& digestFile, const QString& mediaFile) {
    return comFunctions::FileExists(digestFile) &&
           bindings::hxcomm::vcIsSameTimeFiles(digestFile, mediaFile).value_or(0) == 1;
}

void startDigestEarly(const QString& mediaFile) {
    if (!earlyMedium().isEmpty() && earlyMedium() == mediaFile) return;
    cancelEarlyDigest();
    // The sounds the players digest, told apart by their extension as the players do.
    const QString tail = QFileInfo(mediaFile).suffix().toLower();
    if (tail != "mp3" && tail != "wav") return;
    const QString digest = digestFileFor(mediaFile);
    if (digestIsCurrent(digest, mediaFile)) return;
    if (bindings::hxcomm::vcInitMakingDigestProcess(mediaFile, digest, cvn::wave::kDigestStepMs)
            .value_or(-1) != 1)
        return;
    if (bindings::hxcomm::vcCreateMakingDigestThread().value_or(0)) earlyMedium() = mediaFile;
}

bool takeEarlyDigest(const QString& mediaFile) {
    if (earlyMedium().isEmpty() || earlyMedium() != mediaFile) return false;
    earlyMedium().clear();
    return true;
}

void cancelEarlyDigest() {
    if (earlyMedium().isEmpty()) return;
    earlyMedium().clear();
    // The worker stops at its next check and deletes the partial digest itself.
    bindings::hxcomm::vcCancelMakeDigest();
}

}  // namespace vtrmain
