// Reading the start of a web page into memory, with a time-out, for the short
// test pages that choose the web base.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/export.h"

namespace platform::net {

inline constexpr int kDefaultTimeoutMs = 3000;

// Reads at most maxBytes of an http or https address. Runs a private event loop
// on the calling thread until the answer, an error or the time-out; nullopt on
// failure (refused scheme, network or HTTP error, time-out). Redirects are
// followed only to https or to the same scheme.
PLATFORM_API std::optional<QByteArray> readUrl(const QString& address, int maxBytes,
                                               int timeoutMs = kDefaultTimeoutMs);

}  // namespace platform::net
