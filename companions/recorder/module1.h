// The recorder's start-up: one copy per program folder, the program folder as
// the current folder with "tmpwav" in it, the refusal beside the sibling
// repeater's windows, the two hidden windows the recording library needs, then
// the main window.
#pragma once

class QWidget;

namespace recorder {

// The hidden windows: "qbvtr-recorder" marks a running recorder for the sibling
// programs; "Form1" receives the recording library's input buffers.
struct HiddenWindows {
    HiddenWindows();
    ~HiddenWindows();
    HiddenWindows(const HiddenWindows&) = delete;
    HiddenWindows& operator=(const HiddenWindows&) = delete;
    QWidget* HidedForm;
    QWidget* hidedFormIn;
    int hided = 0;
    int hidedIn = 0;
};

// The process entry's body; the exit code once the main window has closed.
int Main(int argc, char** argv);

}  // namespace recorder
