// Registers the video-subtitle player with the main window's hand-offs.
#pragma once

namespace lesson::video {

// Each hand-over loads a fresh video player; it deletes itself when it closes.
void registerVideoPlayer();

}  // namespace lesson::video
