// The web engine made ahead of need, so that the first page a learner opens does
// not wait for the engine to start or for a page process.
#pragma once

#include "platform/export.h"

namespace platform::web {

// From now on one pane's engine waits ready (the web engine started, its page
// process running an empty page) for the next pane that needs an engine; when a
// pane goes, a new one is made for the next. The module starts opening at
// once, in the background; the engine is made on a later turn of the event loop,
// once the module is open, so a window shown just before is painted first. A
// process that never asks makes nothing ahead. The engine waiting goes when the
// application is about to quit.
PLATFORM_API void keepEngineWarm();

}  // namespace platform::web
