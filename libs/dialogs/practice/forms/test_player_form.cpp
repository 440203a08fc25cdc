/*
 * Shows a window for trying out the media layer: a video surface is attached to a player that the
 * form owns, and two buttons drive that player. The file name is looked up at the moment of the
 * play click, so it can be changed while the window is open.
 */
#include "test_player_form.h"

#include <QFileInfo>
#include <QPushButton>

#include "platform/media/mediaplayer.h"
#include "platform/media/videosurface.h"
#include "platform/paths.h"

namespace lexpad {

// Returns a reference to one static string, so a name assigned through it stays in force for later
// windows as well.
QString& TTestWmPlayerForm::testFile() {
    static QString file = "soundsamples/NCE1022.mp3";
    return file;
}

TTestWmPlayerForm::TTestWmPlayerForm() : TBaseForm("TTestWmPlayerForm") {
    setWindowTitle(QString::fromUtf8("播放器测试"));
    resize(400, 460);
    addCaptionLabel("lbTitle", QString::fromUtf8("播放器测试"), {42, 9, 177, 16});
    addImageButton("btWinClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {375, 8, 17, 17});
    surface_ = new platform::media::VideoSurface(this);
    surface_->setObjectName("WindowsMediaPlayer1");
    surface_->setGeometry(40, 160, 245, 240);
    player_ = std::make_unique<platform::media::MediaPlayer>();
    surface_->attach(player_.get());
    auto* stop = new QPushButton(QString::fromUtf8("停止"), this);
    stop->setObjectName("Button1");
    stop->setGeometry(40, 410, 100, 28);
    auto* play = new QPushButton(QString::fromUtf8("播放"), this);
    play->setObjectName("Button2");
    play->setGeometry(185, 410, 100, 28);
    connect(stop, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(play, &QPushButton::clicked, this, [this] { Button2Click(); });
    finishConstruction();
    LoadFormSkin("TestWmPlayerForm");
    onClick("btWinClose", [this] { close(); });
}

// Defined here because the header only forward-declares MediaPlayer, and unique_ptr needs the
// complete type to delete it.
TTestWmPlayerForm::~TTestWmPlayerForm() = default;

void TTestWmPlayerForm::Button1Click() {
    player_->stop();
    close();
}

void TTestWmPlayerForm::Button2Click() {
    const QString file = testFile();
    // An absolute name is used as it is; a relative one is joined to the program folder, so the
    // current directory plays no part.
    const QString full = QFileInfo(file).isAbsolute()
                             ? file
                             : QString::fromStdString(platform::paths::programPath("").string()) + "/" + file;
    player_->open(full);
    player_->play();
}

}  // namespace lexpad
