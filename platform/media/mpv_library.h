// libmpv opened at run time rather than at load time: a process that plays
// nothing never pays for the media engine, and a window starts before it. The
// engine is opened on a thread of its own (on the first event-loop turn after a
// player is made) or, at the latest, when a player first needs it.
#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QString>

namespace platform::media {

// clang-format off
#define CVN_MPV_FUNCTIONS(X) \
    X(mpv_create) \
    X(mpv_initialize) \
    X(mpv_terminate_destroy) \
    X(mpv_set_option_string) \
    X(mpv_set_property) \
    X(mpv_set_property_string) \
    X(mpv_get_property) \
    X(mpv_command) \
    X(mpv_command_ret) \
    X(mpv_free_node_contents) \
    X(mpv_observe_property) \
    X(mpv_request_log_messages) \
    X(mpv_set_wakeup_callback) \
    X(mpv_wait_event) \
    X(mpv_error_string) \
    X(mpv_render_context_create) \
    X(mpv_render_context_free) \
    X(mpv_render_context_render) \
    X(mpv_render_context_update) \
    X(mpv_render_context_set_update_callback)
// clang-format on

// The functions of libmpv the players use, bound by name.
struct MpvApi {
#define CVN_MPV_MEMBER(name) decltype(&::name) name = nullptr;
    CVN_MPV_FUNCTIONS(CVN_MPV_MEMBER)
#undef CVN_MPV_MEMBER
};

// Starts opening libmpv in the background; later calls do nothing.
void loadMpvInBackground();
// libmpv's functions, waiting for the opening when it is under way; nullptr when
// libmpv or one of its functions is missing (mpvLoadError() says why).
const MpvApi* mpvApi();
QString mpvLoadError();

}  // namespace platform::media
