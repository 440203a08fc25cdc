/*
 * Asks for a path to open or to save, through Qt's file dialogs or through the replacement
 * function that setFileChooser stored.
 */
#include "userlesson/file_choice.h"

#include <QFileDialog>
#include <QStringList>

namespace userlesson {

namespace {

std::function<QString(const FileRequest&)>& chooser() {
    static std::function<QString(const FileRequest&)> instance;
    return instance;
}

// "name(*.x)|*.x" to Qt's "name (*.x)".
QString qtFilter(const FileRequest& request) {
    // Qt reads the patterns from the brackets, so the part before the bar is enough:
    // "LRC文件(*.lrc)|*.lrc" gives "LRC文件(*.lrc)".
    if (!request.filter.isEmpty()) return request.filter.section('|', 0, 0);
    // Qt wants spaces between patterns and ";;" between filters: "*.avi;*.rmvb" becomes "*.avi
    // *.rmvb;;所有文件 (*)".
    const QStringList patterns = request.preset.split(';', Qt::SkipEmptyParts);
    return patterns.join(' ') + ";;" + QString::fromUtf8("所有文件 (*)");
}

}  // namespace

QString chooseFile(QWidget* parent, const FileRequest& request) {
    if (chooser()) return chooser()(request);
    // Qt's dialogs never change the current folder.
    QString folder = request.folder;
    folder.replace('\\', '/');
    if (request.save)
        return QFileDialog::getSaveFileName(parent, request.title, folder, qtFilter(request), nullptr,
                                            QFileDialog::DontConfirmOverwrite);  // the caller asks
    return QFileDialog::getOpenFileName(parent, request.title, folder, qtFilter(request));
}

void setFileChooser(std::function<QString(const FileRequest&)> chooser_) {
    chooser() = std::move(chooser_);
}

}  // namespace userlesson
