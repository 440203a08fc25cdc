// The pane's engine made ahead of need (platform/web/warm_engine.h), handed to
// the next pane that needs one and made anew when a pane goes.
#pragma once

#include <memory>

class QWidget;

namespace platform::web {

class PaneEngine;
class PaneEvents;

// The engine waiting, now pane's and reporting to events; nullptr when none waits.
std::unique_ptr<PaneEngine> takeSpareEngine(QWidget* pane, PaneEvents& events);
// A pane goes, and its engine with it; when engines are kept warm and none waits,
// a new one is made for the next pane on a later turn of the event loop.
void leaveEngine(std::unique_ptr<PaneEngine> engine);

}  // namespace platform::web
