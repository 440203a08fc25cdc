// The media player test window: a visible player and two buttons, one that
// stops it and closes the window, one that plays a named test file.
#pragma once

#include <QString>
#include <memory>

#include "base_form.h"

namespace platform::media {
class MediaPlayer;
class VideoSurface;
}  // namespace platform::media

namespace lexpad {

class TTestWmPlayerForm : public TBaseForm {
public:
    TTestWmPlayerForm();
    ~TTestWmPlayerForm() override;

    // The file Button2 plays (a path relative to the program folder or absolute).
    static QString& testFile();
    void Button1Click();
    void Button2Click();
    platform::media::MediaPlayer& player() { return *player_; }

private:
    std::unique_ptr<platform::media::MediaPlayer> player_;
    platform::media::VideoSurface* surface_ = nullptr;
};

}  // namespace lexpad
