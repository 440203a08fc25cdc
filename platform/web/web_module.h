// libvtrweb.so, the web engine's module, opened at run time: a process that
// shows no page never loads Qt WebEngine, and a window starts before it. The
// module is opened on a thread of its own once a pane exists (on the first
// event-loop turn after it is made) or, at the latest, when a pane first needs
// its engine.
#pragma once

#include <QString>

namespace platform::web {

class WebModule;

// Starts opening the module in the background; later calls do nothing.
void loadWebModuleInBackground();
// The module, waiting for the opening when it is under way; nullptr when it
// cannot be loaded (webModuleError() says why).
const WebModule* webModule();
QString webModuleError();
// The opening has begun and ended: webModule() answers at once.
bool webModuleOpened();

}  // namespace platform::web
