// Help references map to pages of the help folder; missing topics say so.
#include "platform/help/help.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "test_env.h"

namespace {

using namespace platform::help;

QApplication& app() {
    static int argc = 1;
    static char name[] = "help_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

TEST(Help, ReferencesNameTopics) {
    struct Case {
        const char* reference;
        const char* topic;  // nullptr: refused
    } cases[] = {
        {"cvnvtr3.chm", "index"},
        {"cvnvtr3.chm::htmlsrc/play.htm", "play"},
        {"cvnvtr3.chm::/htmlsrc/Options.html", "Options"},
        {"x.chm::htmlsrc/../../etc/passwd.htm", nullptr},
        {"x.chm::htmlsrc/a/b.htm", nullptr},
        {"x.chm::", nullptr},
    };
    for (const Case& c : cases) {
        auto topic = topicOf(c.reference);
        if (c.topic) {
            ASSERT_TRUE(topic.has_value()) << c.reference;
            EXPECT_EQ(*topic, c.topic);
        } else {
            EXPECT_FALSE(topic.has_value()) << c.reference;
        }
    }
}

TEST(Help, ShowsAPageOrAClearMessage) {
    app();
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("help/mytopic.htm"),
                         "<html><head><title>My topic</title></head><body>Topic text here</body></html>");
    EXPECT_TRUE(showHelp("cvnvtr3.chm::htmlsrc/mytopic.htm"));
    EXPECT_TRUE(shownHelpText().contains("Topic text here"));
    EXPECT_FALSE(showHelp("cvnvtr3.chm::htmlsrc/nosuchtopic.htm"));
    EXPECT_TRUE(shownHelpText().contains("nosuchtopic"));
}

}  // namespace
