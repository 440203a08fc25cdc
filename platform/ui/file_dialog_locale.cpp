#include "file_dialog_locale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace platform::ui {

namespace {

// The file list as the dialog's model has it, but for the size and date texts.
class DefaultLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        // The file system model's columns: name, size, type, date modified.
        if (index.column() == 1 && !files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
        if (index.column() == 3) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

class FileDialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget is polished once, before it first shows.
        if (event->type() == QEvent::Polish)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !dialog->proxyModel())
                watch(*dialog);
        return false;
    }

private:
    static void watch(QFileDialog& dialog) {
        auto* columns = new DefaultLocaleColumns(&dialog);
        dialog.setProxyModel(columns);
        auto* files = qobject_cast<QFileSystemModel*>(columns->sourceModel());
        auto* details = dialog.findChild<QTreeView*>();
        if (!files || !details) return;
        // Qt's fixed widths cut a date or a size; each listed folder widens them to
        // their texts, and the learner can still drag them.
        QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details] {
            for (int column = 1; column <= 3; ++column) details->resizeColumnToContents(column);
        });
    }
};

}  // namespace

void showFileDialogsInDefaultLocale() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FileDialogWatch(app));
}

}  // namespace platform::ui
