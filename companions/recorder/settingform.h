// The recording-format settings dialog: sampling rate, sample width, channels,
// what closing a file does about MP3, and the MP3 bit rate. A click stores its
// index at once; OK writes the five settings, derives the recording format and
// has the main window show it.
#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;

namespace recorder {

class SettingForm : public QDialog {
public:
    // indicateFormat: the main window's IndicateFormat, called by OK.
    explicit SettingForm(std::function<void()> indicateFormat);
    QButtonGroup* group(const char* name) const;
    void btOk_Click();

private:
    QButtonGroup* addGroup(const char* name, const char* caption, std::initializer_list<const char*> options,
                           int& index);
    std::function<void()> indicateFormat_;
};

}  // namespace recorder
