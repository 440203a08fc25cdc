// The open- and save-file dialogs of the user-lesson windows: they leave the
// current folder (the program folder) as it is and report a cancel as an empty
// path. Tests answer them through a chooser instead of showing them.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace userlesson {

struct FileRequest {
    bool save = false;
    QString title;
    QString folder;  // start folder; empty: the program folder
    QString preset;  // patterns for the file-name box ("*.mp3", "*.avi;*.rmvb")
    QString filter;  // save dialogs: "LRC文件(*.lrc)|*.lrc"
};

QString chooseFile(QWidget* parent, const FileRequest& request);
// Replaces the dialogs (tests); an empty function shows them again.
void setFileChooser(std::function<QString(const FileRequest&)> chooser);

}  // namespace userlesson
