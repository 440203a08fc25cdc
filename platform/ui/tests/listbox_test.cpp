// A list widget filled through its window handle, as the libraries fill list boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include <memory>

#include "platform/codepage.h"
#include "platform/ui/listbox.h"
#include "qt_app.h"

using namespace platform::ui;

TEST(ListBoxHandle, LinesArriveAsAnsiTextAndTheHandleGoesWithTheList) {
    cvn::test::guiApp();
    // Held by pointer so that the list can be destroyed before the test ends.
    auto list = std::make_unique<QListWidget>();
    const WindowHandle handle = registerListBox(list.get());
    ASSERT_TRUE(isWindow(handle));
    const std::string line = platform::codepage::utf8ToAnsi("00:05   书签");
    // The reply is the index of the new line, so the first is 0 and the second 1.
    EXPECT_EQ(sendMessage(handle, kLbAddString, 0, reinterpret_cast<MessageParam>(line.c_str())), 0);
    EXPECT_EQ(sendMessage(handle, kLbAddString, 0, reinterpret_cast<MessageParam>("x")), 1);
    EXPECT_EQ(sendMessage(handle, kLbGetCount), 2);
    // Comparing with the UTF-8 original shows that the ANSI bytes were converted on their way into
    // the list.
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("00:05   书签"));
    sendMessage(handle, kLbResetContent);
    EXPECT_EQ(list->count(), 0);
    // Nothing unregisters the handle here; destroying the list alone must end it.
    list.reset();
    EXPECT_FALSE(isWindow(handle));
}
