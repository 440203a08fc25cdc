#include "lesson/video/video_registration.h"

#include <QPointer>

#include "lesson/video/playvideosrtform.h"
#include "player/window/handoff.h"

namespace lesson::video {

void registerVideoPlayer() {
    player::handOffs().videoPlayer = []() -> player::VideoPlayerWindow* {
        static QPointer<PlayVideoSrtForm> current;
        // A window still open (its closing asks a question) is not handed another video.
        if (current && !current->isUnloaded()) return current.data();
        auto* window = new PlayVideoSrtForm;
        window->setAttribute(Qt::WA_DeleteOnClose);
        current = window;
        return window;
    };
}

}  // namespace lesson::video
