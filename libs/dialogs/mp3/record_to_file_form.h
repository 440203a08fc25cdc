// The options of MP3 and LRC making: output name and folder, words per file,
// the first file's number, the reading order (a preset or the learner's own),
// what the lyrics show, how the meaning is spoken, phone copies. Remembered
// under the maker's key of the host; OK fills the library's MP3 options,
// anything else leaves their format empty.
#pragma once

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <memory>
#include <string>

#include "base_form.h"
#include "image_radio_group.h"

namespace lexpad {

class TRecordToFileForm : public TBaseForm {
public:
    // Frees itself when it closes.
    explicit TRecordToFileForm(QWidget* owner = nullptr);
    ~TRecordToFileForm() override;

    QLabel* lbUnit() const { return lbUnit_; }
    QLineEdit* edit(const char* name) const;
    SkinImage* check(const char* name) const;
    // The folder the folder list shows ('/' separators).
    QString selectedFolder() const;
    void selectFolder(const QString& folder);

    void btOkClick();
    void btCancelClick();
    void selectUserFormat(bool user);
    void lbDemoClick();
    void lbAndroidProgramClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refuse(const char* message, QLineEdit* focus);

    std::string application_;
    QString startFolder_;
    bool accepted_ = false;
    QLabel* lbUnit_ = nullptr;
    QComboBox* drDisk_ = nullptr;
    QTreeView* dlDir_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QComboBox* cbFormat_ = nullptr;
    SkinImage* rbPresetFormat_ = nullptr;
    SkinImage* rbUserFormat_ = nullptr;
    std::unique_ptr<CImageRadioGroup> radio_;
};

// The drives of the folder chooser: "/" and the roots of mounted removable media.
QStringList DriveRoots();

}  // namespace lexpad
