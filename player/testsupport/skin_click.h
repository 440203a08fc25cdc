// A click on a player window's image button, found by its tag, at its place on
// screen as the learner clicks it.
#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "learner_input.h"
#include "platform/ui/skinimage.h"

namespace cvn::test {

inline ::testing::AssertionResult clickOnTag(QWidget& window, const QString& tag) {
    for (platform::ui::SkinImage* image : window.findChildren<platform::ui::SkinImage*>())
        if (image->tag() == tag && image->isVisible()) return clickOn(*image);
    return ::testing::AssertionFailure() << "no shown button " << tag.toStdString();
}

// Maximises the window by its caption button and waits (bounded) for the state.
inline ::testing::AssertionResult maximiseByClick(QWidget& window) {
    if (auto clicked = clickOnTag(window, "btWinMax"); !clicked) return clicked;
    if (!waitFor([&] { return window.isMaximized(); }, 5000))
        return ::testing::AssertionFailure() << "the window did not maximise";
    pump(300);
    return ::testing::AssertionSuccess();
}

}  // namespace cvn::test
