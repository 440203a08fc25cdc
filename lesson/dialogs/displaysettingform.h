// The lesson display options: colours of the texts, the background, the key
// words and the current sentence, the English and Chinese fonts, a background
// texture and skipping blank sounds. OK keeps them in the display settings,
// saves them and has the calling player make its pages again.
#pragma once

#include <QColor>
#include <QFont>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "lesson/dialogs/dialog_host.h"
#include "ui/windows/skinneddialog.h"

class QComboBox;
class QLabel;

namespace lessondialogs {

// The colour and font dialogs (tests put their own in).
struct DisplayChoosers {
    // A colour chosen from the current one; nullopt on cancel.
    std::function<std::optional<QColor>(const QColor& current)> colour;
    // The font the dialog closes with, preset with preset (the preset after a cancel).
    std::function<QFont(const QFont& preset)> font;
};
DisplayChoosers& displayChoosers();

class DisplaySettingForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit DisplaySettingForm(QWidget* parent = nullptr);

    void SetCallingForm(PlayerDialogHost* host) { host_ = host; }
    // Hides the skip-blank box (the players call it before showing the dialog).
    void OnlyFont();
    // Hides the comment colour and its label.
    void hideCommentColour();

    // The colour boxes by name ("piEnglish" ... "piMarked"); a click opens the colour dialog.
    QLabel* colourBox(const char* name) const;
    void chooseColour(const char* name);
    QLabel* lbEnglishSample = nullptr;
    QLabel* lbChineseSample = nullptr;
    QComboBox* cbTexture = nullptr;
    QLabel* piTexture = nullptr;

public slots:
    void btOk_click();
    void btCancel_Click() { close(); }
    void btEnglishFont_click();
    void btChineseFont_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTexture(int index);
    void placeFontSamples();
    QLabel* addColourBox(const char* name, const char* caption, int colour, int x, int y);
    static QFont storedFont(const QString& name, double size, int italic);

    PlayerDialogHost* host_ = nullptr;
    // The two font rows (caption, sample, font button) and what lies under them at its designed top.
    struct SampleRow {
        QLabel* caption;
        QLabel* sample;
        QWidget* fontButton;
    };
    std::vector<SampleRow> sampleRows_;
    std::vector<std::pair<QWidget*, int>> underSamples_;
};

// Colours as the settings keep them (blue-green-red byte order).
QColor colourOfSetting(int bgr);
int settingOfColour(const QColor& colour);

}  // namespace lessondialogs
