// The part of a MediaPlayer that its VideoSurface reaches: the mpv handle for
// the render context once the player has made it, and the back link that
// detaches the surface when the player goes first.
#pragma once

#include <mpv/client.h>

#include <functional>

namespace platform::media {

class MediaPlayer;
class VideoSurface;

struct MediaPlayerAccess {
    // Calls ready with the mpv handle now when the player has one, else when it
    // makes it (before its first medium loads); never without a handle. Setting
    // the surface to nullptr drops a call still waiting.
    static void whenEngineReady(MediaPlayer& player, std::function<void(mpv_handle*)> ready);
    static void setSurface(MediaPlayer& player, VideoSurface* surface);
};

}  // namespace platform::media
