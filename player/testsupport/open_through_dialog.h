// The way a learner opens a sound in the main window: the open button, the file
// menu's sound item, then the name typed into the open dialog and its Open button.
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include "learner_input.h"
#include "modal_answer.h"
#include "skin_click.h"

namespace cvn::test {

// Opens file through window's open button, fileMenu (the menu it shows) and the open dialog.
inline void openSoundThroughTheOpenDialog(QWidget& window, QMenu& fileMenu, const QString& file) {
    const bool answered = answerModal<QFileDialog>(
        [&] {
            ASSERT_TRUE(clickOnTag(window, "btOpenFile"));
            ASSERT_TRUE(waitFor([&] { return fileMenu.isVisible(); }, 5000))
                << "the open button showed no menu";
            QAction* soundItem = nullptr;
            for (QAction* action : fileMenu.actions())
                if (action->text() == QString::fromUtf8("打开声音文件")) soundItem = action;
            ASSERT_NE(soundItem, nullptr) << "the file menu has no sound item";
            ASSERT_TRUE(clickOn(fileMenu, Qt::LeftButton, Qt::NoModifier,
                                fileMenu.actionGeometry(soundItem).center()));
        },
        [&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr) << "the open dialog has no name box";
            name->setText(file);
            static_cast<QDialog&>(dialog).accept();  // as the dialog's Open button does
        },
        60000);
    ASSERT_TRUE(answered) << "no open dialog came";
}

}  // namespace cvn::test
