// The part of a MediaPlayer that its VideoSurface reaches: the mpv handle for
// the render context, and the back link that detaches the surface when the
// player goes first.
#pragma once

#include <mpv/client.h>

namespace platform::media {

class MediaPlayer;
class VideoSurface;

struct MediaPlayerAccess {
    static mpv_handle* handle(MediaPlayer& player);
    static void setSurface(MediaPlayer& player, VideoSurface* surface);
};

}  // namespace platform::media
