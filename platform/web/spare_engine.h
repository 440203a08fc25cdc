// The pane's engine made ahead of need (platform/web/warm_engine.h), handed to
// the next pane that needs one, and the engines panes leave when they go.
#pragma once

#include <memory>

class QWidget;

namespace platform::web {

class PaneEngine;
class PaneEvents;

// The engine waiting, now pane's and reporting to events; nullptr when none waits.
std::unique_ptr<PaneEngine> takeSpareEngine(QWidget* pane, PaneEvents& events);
// A pane goes: its engine waits for the next pane when engines are kept warm and
// none waits yet, else it goes too. Nothing it does reaches the pane any more.
void leaveEngine(std::unique_ptr<PaneEngine> engine);

}  // namespace platform::web
