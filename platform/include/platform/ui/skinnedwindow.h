// The base of the suite's borderless skinned windows: frameless, painted
// background, a window handle in the handle table and message delivery to
// handleMessage on the UI thread.
#pragma once

#include <QWidget>

#include "platform/export.h"
#include "platform/ui/messages.h"

namespace platform::ui {

class PLATFORM_API SkinnedWindow : public QWidget {
public:
    explicit SkinnedWindow(QWidget* parent = nullptr, Qt::WindowFlags extraFlags = {});
    ~SkinnedWindow() override;

    // The integer handle that other libraries use to post or send messages to this window.
    WindowHandle handle() const { return handle_; }

    // The part of showing that needs no screen (polishing, laying out, making the
    // native window) is done on the next turn of the event loop, unless the window
    // is shown by then: a window shown after a wait (its pages being read) has it
    // done during the wait, and shows the sooner.
    void prepareShowing();

protected:
    // Window messages posted or sent to the handle; the default answers 0.
    virtual MessageResult handleMessage(unsigned message, MessageParam wParam, MessageParam lParam);
    void paintEvent(QPaintEvent* event) override;

private:
    WindowHandle handle_ = 0;
};

}  // namespace platform::ui
