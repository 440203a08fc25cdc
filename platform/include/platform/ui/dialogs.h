// Message and input boxes and the busy (hourglass) cursor. Every message box is also
// written to stderr, and tests can answer boxes without showing them.
#pragma once

#include <QString>

#include <functional>

#include "platform/export.h"

class QWidget;

namespace platform::ui {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Critical, Question };
// Answers, numbered as the suite compares them.
enum MessageAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

struct MessageRequest {
    QString text;
    QString caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // For a question whose yes should be a choice, never a reflex: 否 is the button
    // Enter presses, and automatic runs answer 否.
    bool defaultNo = false;
};

// Shows a modal message box and returns the answer. With an observer set, or
// with $CVN_NONINTERACTIVE set (automatic runs), no box is shown: the observer
// answers, or the first button is taken (否 for a request with defaultNo).
PLATFORM_API int messageBox(const MessageRequest& request, QWidget* parent = nullptr);
PLATFORM_API int messageBox(const QString& text, const QString& caption = {},
                            MessageButtons buttons = MessageButtons::Ok, QWidget* parent = nullptr);

// Replaces the shown boxes by a function (tests); an empty function restores them.
PLATFORM_API void setMessageObserver(std::function<int(const MessageRequest&)> observer);

// An input box: a prompt, a caption and a line of text to type.
struct InputRequest {
    QString prompt;
    QString caption;
    QString defaultText;
};

// Shows a modal input box; the text typed, or an empty text when it is
// cancelled. With an input observer set, or with $CVN_NONINTERACTIVE set, no box
// is shown: the observer answers, or the default text is taken.
PLATFORM_API QString inputBox(const InputRequest& request, QWidget* parent = nullptr);
// Replaces the shown input boxes by a function (tests); an empty function restores them.
PLATFORM_API void setInputObserver(std::function<QString(const InputRequest&)> observer);

// The hourglass while an object of this class lives (nestable).
class PLATFORM_API BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The warning sound (nothing without a widget application).
PLATFORM_API void beep();

// The Alt and Ctrl keys as the keyboard reports them now.
PLATFORM_API bool isAltPressed();
PLATFORM_API bool isCtrlPressed();

}  // namespace platform::ui
