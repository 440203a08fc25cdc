// Window handles and message delivery: queued posts, immediate sends, posts
// from worker threads, and handles that disappear while messages wait.
#include "platform/ui/messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace platform::ui;

struct Received {
    unsigned message;
    MessageParam wParam, lParam;
};

class MessagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "messages_test";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }
    static void drain() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(MessagesTest, PostIsQueuedAndSendIsImmediate) {
    std::vector<Received> got;
    WindowHandle w = registerWindow([&](unsigned m, MessageParam wp, MessageParam lp) -> MessageResult {
        got.push_back({m, wp, lp});
        return static_cast<MessageResult>(m) + wp;
    });
    ASSERT_GT(w, 0);
    EXPECT_TRUE(isWindow(w));

    EXPECT_TRUE(postMessage(w, 2259, 7, 8));
    EXPECT_TRUE(got.empty()) << "a posted message must wait for the event loop";
    EXPECT_EQ(sendMessage(w, 2302, 1, 2), 2303);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, 2302u);
    drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].message, 2259u);
    EXPECT_EQ(got[1].wParam, 7);
    EXPECT_EQ(got[1].lParam, 8);
    unregisterWindow(w);
}

TEST_F(MessagesTest, UnknownAndClosedHandlesFailQuietly) {
    int calls = 0;
    WindowHandle w =
        registerWindow([&](unsigned, MessageParam, MessageParam) -> MessageResult { return ++calls; });
    EXPECT_TRUE(postMessage(w, kWmKeyUp, kVkF4));
    unregisterWindow(w);  // the queued message must be dropped, not delivered to a dead window
    drain();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(isWindow(w));
    EXPECT_FALSE(postMessage(w, kWmKeyUp, kVkF4));
    EXPECT_EQ(sendMessage(w, kWmKeyUp, kVkF4), 0);
    for (WindowHandle bad : {0, -1, 999999}) {
        EXPECT_FALSE(isWindow(bad));
        EXPECT_FALSE(postMessage(bad, 1));
        EXPECT_EQ(sendMessage(bad, 1), 0);
    }
    unregisterWindow(w);  // twice is harmless
}

TEST_F(MessagesTest, HandlesAreNotReusedAndFollowTheirOwner) {
    auto* owner = new QObject;
    WindowHandle a =
        registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 1; }, owner);
    delete owner;
    EXPECT_FALSE(isWindow(a));
    WindowHandle b = registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 1; });
    EXPECT_NE(a, b);
    unregisterWindow(b);
}

TEST_F(MessagesTest, WorkerThreadsReachTheUiThread) {
    std::thread::id handlerThread;
    WindowHandle w = registerWindow([&](unsigned m, MessageParam, MessageParam) -> MessageResult {
        handlerThread = std::this_thread::get_id();
        return m;
    });
    std::thread worker([&] { EXPECT_TRUE(postMessage(w, 2261)); });
    worker.join();
    drain();
    EXPECT_EQ(handlerThread, std::this_thread::get_id());

    // A send from a worker waits until the UI thread delivered it.
    MessageResult sent = 0;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        sent = sendMessage(w, 2263);
        done = true;
    });
    while (!done) QCoreApplication::processEvents();
    sender.join();
    EXPECT_EQ(sent, 2263);
    unregisterWindow(w);
}

TEST_F(MessagesTest, HandlerMayUnregisterItself) {
    WindowHandle w = 0;
    int calls = 0;
    w = registerWindow([&](unsigned, MessageParam, MessageParam) -> MessageResult {
        ++calls;
        unregisterWindow(w);
        return 5;
    });
    EXPECT_EQ(sendMessage(w, 1), 5);
    EXPECT_EQ(sendMessage(w, 1), 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
