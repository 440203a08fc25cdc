// Window handles and message delivery: queued posts, immediate sends, posts
// from worker threads, handles that disappear while messages wait, filters in
// front of a handler and queued messages taken back.
#include "platform/ui/messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/messagefilters.h"

namespace {

using namespace platform::ui;

// One delivery as the handler saw it, kept for checking after the event loop has run.
struct Received {
    unsigned message;
    MessageParam wParam, lParam;
};

class MessagesTest : public ::testing::Test {
protected:
    // Queued messages need an application object. QCoreApplication keeps references to argc and
    // argv, so these are static, and the object itself is left alive until the process ends.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "messages_test";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }
    static void drain() {
        // Several rounds give events that are queued during one round a later round to arrive in.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(MessagesTest, PostIsQueuedAndSendIsImmediate) {
    std::vector<Received> got;
    WindowHandle w = registerWindow([&](unsigned m, MessageParam wp, MessageParam lp) -> MessageResult {
        got.push_back({m, wp, lp});
        // The reply depends on both the message and wParam, so 2302 sent with 1 must come back as
        // 2303.
        return static_cast<MessageResult>(m) + wp;
    });
    ASSERT_GT(w, 0);
    EXPECT_TRUE(isWindow(w));

    EXPECT_TRUE(postMessage(w, 2259, 7, 8));
    EXPECT_TRUE(got.empty()) << "a posted message must wait for the event loop";
    // Sent after the post but handled before it, since sending does not go through the queue.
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

// A closed handle and one that was never given out behave alike: posting reports false, sending
// gives 0.
TEST_F(MessagesTest, UnknownAndClosedHandlesFailQuietly) {
    int calls = 0;
    WindowHandle w =
        registerWindow([&](unsigned, MessageParam, MessageParam) -> MessageResult { return ++calls; });
    // The handle is still alive here, so the post itself succeeds although its message will never
    // be delivered.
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
    // The handle was registered with this object as its owner and has to end with it, without a
    // call to unregisterWindow.
    delete owner;
    EXPECT_FALSE(isWindow(a));
    // Registered straight after the first handle was freed, when a reused number would be most
    // likely to show.
    WindowHandle b = registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 1; });
    EXPECT_NE(a, b);
    unregisterWindow(b);
}

TEST_F(MessagesTest, WorkerThreadsReachTheUiThread) {
    std::thread::id handlerThread;
    WindowHandle w = registerWindow([&](unsigned m, MessageParam, MessageParam) -> MessageResult {
        // Records where the handler runs, to be compared with the test's own thread, which runs
        // the event loop.
        handlerThread = std::this_thread::get_id();
        return m;
    });
    std::thread worker([&] { EXPECT_TRUE(postMessage(w, 2261)); });
    // Joining first makes sure that the message is in the queue before it is drained.
    worker.join();
    drain();
    EXPECT_EQ(handlerThread, std::this_thread::get_id());

    // A send from a worker waits until the UI thread delivered it.
    MessageResult sent = 0;
    // The main thread must keep processing events until this is set. Joining the sender at once
    // would hang, because its send waits for this very thread to deliver the message.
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
    // Captured by reference, because the handle is known only after registerWindow has returned
    // and the handler needs it later.
    WindowHandle w = 0;
    int calls = 0;
    w = registerWindow([&](unsigned, MessageParam, MessageParam) -> MessageResult {
        ++calls;
        unregisterWindow(w);
        return 5;
    });
    // The reply of the running call still comes back after the handler has removed itself; the
    // next send finds no window.
    EXPECT_EQ(sendMessage(w, 1), 5);
    EXPECT_EQ(sendMessage(w, 1), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(MessagesTest, FiltersSeeMessagesFirstAndPassOnOrConsume) {
    std::string trace;
    WindowHandle w = registerWindow([&](unsigned m, MessageParam, MessageParam) -> MessageResult {
        trace += "H" + std::to_string(m) + " ";
        return 100;
    });
    // The older filter passes everything on; the newer consumes message 2.
    FilterId older =
        installMessageFilter(w, [&](unsigned m, MessageParam, MessageParam) -> std::optional<MessageResult> {
            trace += "O" + std::to_string(m) + " ";
            return std::nullopt;
        });
    FilterId newer =
        installMessageFilter(w, [&](unsigned m, MessageParam, MessageParam) -> std::optional<MessageResult> {
            trace += "N" + std::to_string(m) + " ";
            if (m == 2) return 7;
            return std::nullopt;
        });
    ASSERT_NE(older, 0u);
    ASSERT_NE(newer, 0u);
    // The filter installed last is the top one and sees messages first.
    EXPECT_EQ(topMessageFilter(w), newer);
    EXPECT_EQ(sendMessage(w, 1), 100);
    EXPECT_EQ(sendMessage(w, 2), 7);
    postMessage(w, 3);
    drain();
    // Message 1 goes through both filters to the handler, message 2 stops at the newer filter, and
    // the posted message 3 takes the full way like a sent one.
    EXPECT_EQ(trace, "N1 O1 H1 N2 N3 O3 H3 ");

    // What lies behind a filter, without it; an unknown filter reaches nothing.
    trace.clear();
    // Starts behind the newer filter, so message 2, which that filter would answer with 7, reaches
    // the handler and gives 100.
    EXPECT_EQ(passOn(w, newer, 2, 0, 0), 100);
    EXPECT_EQ(passOn(w, 99999, 2, 0, 0), 0);
    EXPECT_EQ(trace, "O2 H2 ");

    // The older one can leave first; the chain closes behind it.
    EXPECT_TRUE(removeMessageFilter(w, older));
    // An id is good for one removal; the second attempt reports false.
    EXPECT_FALSE(removeMessageFilter(w, older));
    trace.clear();
    sendMessage(w, 1);
    EXPECT_EQ(trace, "N1 H1 ");
    EXPECT_TRUE(removeMessageFilter(w, newer));
    EXPECT_EQ(topMessageFilter(w), 0u);
    // No filter can be put on handle 0. The returned 0 is also what topMessageFilter gives for a
    // window without filters.
    EXPECT_EQ(installMessageFilter(
                  0, [](unsigned, MessageParam, MessageParam) { return std::optional<MessageResult>(); }),
              0u);
    unregisterWindow(w);
}

TEST_F(MessagesTest, AFilterMayRemoveItselfWhileItRuns) {
    int handled = 0;
    WindowHandle w =
        registerWindow([&](unsigned, MessageParam, MessageParam) -> MessageResult { return ++handled; });
    // Captured by reference, since the filter needs its own id, which is assigned only after the
    // installation.
    FilterId self = 0;
    int filtered = 0;
    self = installMessageFilter(w, [&](unsigned, MessageParam, MessageParam) -> std::optional<MessageResult> {
        ++filtered;
        removeMessageFilter(w, self);
        // Although the filter is already removed, passing on must still carry this message to the
        // handler, so both sends are counted there.
        return std::nullopt;
    });
    sendMessage(w, 1);
    sendMessage(w, 1);
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(handled, 2);
    unregisterWindow(w);
}

TEST_F(MessagesTest, QueuedMessagesOfOneKindCanBeTakenBack) {
    std::vector<unsigned> got;
    WindowHandle w = registerWindow([&](unsigned m, MessageParam, MessageParam) -> MessageResult {
        got.push_back(m);
        return 0;
    });
    WindowHandle other = registerWindow([&](unsigned m, MessageParam, MessageParam) -> MessageResult {
        // The offset tells the two windows apart in the shared list.
        got.push_back(m + 1000);
        return 0;
    });
    postMessage(w, 0x3C0);
    postMessage(w, 5);
    postMessage(other, 0x3C0);
    postMessage(w, 0x3C0);
    // Takes back both earlier posts of this kind for this window, but neither its message 5 nor
    // the other window's message of the same kind.
    removeQueuedMessages(w, 0x3C0);
    postMessage(w, 0x3C0);  // posted after the removal: delivered
    drain();
    // 0x3C0 is 960, so the list reads 5, 1960, 960: what survived in posting order, then the late
    // post.
    EXPECT_EQ(got, (std::vector<unsigned>{5, 1000 + 0x3C0, 0x3C0}));
    unregisterWindow(w);
    unregisterWindow(other);
}

}  // namespace
