// The waveform digest's worker started for a medium as soon as the medium is
// known (the command-line file at start-up, a sound the main window opens),
// before any window or player is ready for it; the digest dialog then follows
// that worker instead of starting its own.
#pragma once

#include <QString>

namespace vtrmain {

// "<program>/wavegraph/<name>.tmp": where a medium's digest lives.
QString digestFileFor(const QString& mediaFile);
// The digest exists and carries the medium's file time.
bool digestIsCurrent(const QString& digestFile, const QString& mediaFile);

// Starts the worker on an MP3 or WAV without an up-to-date digest. A worker
// already at this medium goes on; one at another medium is cancelled.
void startDigestEarly(const QString& mediaFile);
// True when the worker was started early on this medium: the caller follows it
// from now on (asked once).
bool takeEarlyDigest(const QString& mediaFile);
// Cancels a worker started early and not taken (its medium did not open).
void cancelEarlyDigest();

}  // namespace vtrmain
