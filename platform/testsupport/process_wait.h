// Waiting for another process to end. An event loop that ran meanwhile (a wait
// for a window title to go, say) may already have reaped it, and then
// QProcess::waitForFinished answers false at once: an ended process counts here.
#pragma once

#include <QProcess>

namespace cvn::test {

// True when the started process has ended, now or within timeoutMs.
inline bool hasFinished(QProcess& process, int timeoutMs = 20000) {
    if (process.state() == QProcess::NotRunning) return true;
    return process.waitForFinished(timeoutMs) || process.state() == QProcess::NotRunning;
}

}  // namespace cvn::test
