// The pages of a realistic bank opened in the web pane the suite shows pages
// in: their elements are found by id, Chinese text arrives whole and a
// question holding markup shows as text.
#include <gtest/gtest.h>

#include <QVariant>
#include <QWebEngineView>
#include <filesystem>

#include "bank_fixtures.h"
#include "platform/web/webpane.h"
#include "qt_app.h"
#include "test_env.h"

using namespace banktest;

namespace {

// Loads generated question pages into a live web pane and asks their DOM what arrived. For each
// test the fixture writes the pages to a temporary home and allows that folder. A test then calls
// load, which blocks until the pane reports success, and reads elements through evaluate or
// tagsOf. Scripts run against the page loaded last, so load has to come first.
class BankPagesInWebPane : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt widgets need an application object, so this must run before the pane is made.
        cvn::test::guiApp();
        pages = writeRealisticPages(home);
        // The pages are written in the program folder itself, which a pane shows only once allowed.
        platform::web::allowPageFolder(home.home());
        pane = std::make_unique<platform::web::WebPane>();
        pane->resize(800, 600);
        pane->show();
        pane->onLoadFinished([this](bool ok) { loaded = ok; });
    }
    void load(const std::string& page) {
        // The flag is cleared before the load starts. Otherwise the true left by an earlier page
        // would end the wait at once, and the scripts would run on the wrong document.
        loaded = false;
        ASSERT_TRUE(pane->loadFile(std::filesystem::absolute(home.path(page)))) << page;
        ASSERT_TRUE(cvn::test::waitFor([&] { return loaded; }, 30000)) << page;
    }
    QVariant evaluate(const QString& script) {
        QVariant result;
        bool finished = false;
        // The result comes through a callback, so the call is turned into a blocking one by
        // waiting up to ten seconds. If the script never answers, the check fails and an empty
        // value is returned.
        pane->runScript(script, [&](const QVariant& v) {
            result = v;
            finished = true;
        });
        EXPECT_TRUE(cvn::test::waitFor([&] { return finished; }, 10000));
        return result;
    }
    // For each id: the element's tag name, or "" when the page has no such element.
    QStringList tagsOf(const QStringList& ids) {
        // Ids go into the script in single quotes as they are, so none may contain a quote. {"a",
        // "b"} becomes ['a','b'].
        const QString script =
            "['" + ids.join("','") +
            "'].map(function(id) { var e = document.getElementById(id); return e ? e.tagName : ''; })";
        return evaluate(script).toStringList();
    }

    // Members are destroyed in reverse order, so the pane is gone before the folder it shows pages
    // from.
    cvn::test::TempHome home;
    RealisticPages pages;
    std::unique_ptr<platform::web::WebPane> pane;
    bool loaded = false;
};

TEST_F(BankPagesInWebPane, ChoicePageElementsAndText) {
    for (const std::string& page : {pages.choicePage, pages.memoryPage}) {
        load(page);
        EXPECT_EQ(tagsOf({"Problem0", "Choice1-0", "ShowAnswer0-1", "answ1", "GrmLnk0_03-015", "Delete2",
                          "table3"}),
                  (QStringList{"A", "TD", "IMG", "A", "IMG", "IMG", "TABLE"}))
            << page;
        EXPECT_EQ(evaluate("document.getElementById('answ1').getAttribute('name')").toString(), "B-0");
        EXPECT_EQ(evaluate("document.getElementById('Problem1').textContent").toString(),
                  QString::fromUtf8("2. [U3]— Would you like some tea?  — ______ ."));
        EXPECT_EQ(evaluate("document.getElementById('Problem2').textContent").toString(),
                  "3. [U3]The boy <script>alert(1)</script> & \"his\" dog ______ in the park.");
        // The text check alone shows what is read; having no child elements shows that the markup
        // in the question was not parsed into a script element.
        EXPECT_EQ(evaluate("document.getElementById('Problem2').children.length").toInt(), 0);
        EXPECT_EQ(evaluate("document.getElementById('ShowAnswer0-1').title").toString(),
                  QString::fromUtf8("看答案"));
    }
    // After the loop the pane still holds the memory page, so these last checks apply to that page
    // alone.
    EXPECT_EQ(evaluate("document.getElementById('Choice1-1').className").toString(), "green");
    EXPECT_EQ(tagsOf({"Modify0-1", "RW0"}), (QStringList{"IMG", "IMG"}));
}

TEST_F(BankPagesInWebPane, FillBlankPageBoxesAndAnswers) {
    load(pages.fillPage);
    EXPECT_EQ(tagsOf({"Blk001-000", "answ001-000", "Degree1", "Blk003-000"}),
              (QStringList{"INPUT", "A", "A", "INPUT"}));
    EXPECT_EQ(evaluate("document.getElementById('answ003-000').getAttribute('name')").toString(),
              "is playing");
    // The whole body is searched, and indexOf gives -1 when the text is absent. Had the markup
    // been parsed, the tags themselves would be missing from the text.
    EXPECT_TRUE(evaluate("document.body.textContent.indexOf('<script>alert(1)</script>') >= 0").toBool());
    EXPECT_EQ(evaluate("document.getElementById('Degree1').textContent").toString(), "[0]");
}

}  // namespace
