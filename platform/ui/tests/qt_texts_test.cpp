// Qt's own texts (dialog buttons, the file dialog) come in Chinese in every program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>

#include "qt_app.h"

TEST(QtTexts, TheStandardButtonsSpeakChinese) {
    cvn::test::guiApp();
    // Looks in the translations folder that the Qt in use reports, not at a fixed path.
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
    // Stops here when the catalogue is absent, so that the cause is reported and not a row of
    // wrong button texts.
    ASSERT_TRUE(QFileInfo::exists(catalogue)) << "the set-up installs qt6-translations-l10n";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("取消"));
    // For Yes and No it is enough that the English word is gone; their exact translation is left
    // open.
    EXPECT_FALSE(buttons.button(QDialogButtonBox::Yes)->text().contains("Yes"));
    EXPECT_FALSE(buttons.button(QDialogButtonBox::No)->text().contains("No"));
}
