// The help window is a plain text browser: our pages are simple HTML and need
// no script, so the web engine is not started for them.
#include "platform/help/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "platform/paths.h"
#include "platform/ui/desktop.h"

namespace platform::help {
namespace {

QPointer<QTextBrowser>& window() {
    static QPointer<QTextBrowser> instance;
    return instance;
}

// The place in a page a reference names after '#' ("recite.htm#Shuffle"), or empty.
QString anchorOf(const QString& helpReference) {
    const int hash = helpReference.lastIndexOf('#');
    return hash < 0 ? QString() : helpReference.mid(hash + 1);
}

QTextBrowser* ensureWindow() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    if (!window()) {
        auto* browser = new QTextBrowser;
        browser->setAttribute(Qt::WA_DeleteOnClose);
        // A help page never keeps the program alive: it ends with the program's last
        // window of its own, and closes as the program quits.
        browser->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(app, &QCoreApplication::aboutToQuit, browser, &QWidget::close);
        browser->setOpenLinks(false);
        browser->resize(640, 520);
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) {
            if (url.isRelative() || url.isLocalFile()) {
                const QString name = QFileInfo(url.path()).completeBaseName();
                if (auto page = topicPage("cvnvtr3.chm::htmlsrc/" + name + ".htm")) {
                    browser->setSource(QUrl::fromLocalFile(QString::fromStdString(page->string())));
                    browser->setWindowTitle(browser->documentTitle());
                    return;
                }
            }
            // Other local files are documents (a PDF, a sample page); the rest are addresses.
            if (url.isLocalFile())
                platform::ui::openDocument(url.toLocalFile().toStdString());
            else
                platform::ui::openUrl(url);
        });
        window() = browser;
    }
    return window();
}

// A modal window (the start-up tips) blocks every window but its own: while one
// runs, the help window becomes one of its windows, and stands alone again when it hides.
class ModalHost : public QObject {
public:
    ModalHost(QWidget* help, QWidget* modal) : QObject(help), help_(help), modal_(modal) {
        modal->installEventFilter(this);
    }

    static void joinActiveModal(QWidget* help) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == help || help->parentWidget() == modal) return;
        move(help, modal);
        new ModalHost(help, modal);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == modal_ && event->type() == QEvent::Hide) {
            modal_->removeEventFilter(this);
            move(help_, nullptr);
            deleteLater();
        }
        return false;
    }

private:
    static void move(QWidget* help, QWidget* parent) {
        const QRect place = help->geometry();
        const bool shown = help->isVisible();
        help->setParent(parent, Qt::Window);
        help->setGeometry(place);
        if (shown) help->show();
    }

    QPointer<QWidget> help_;
    QPointer<QWidget> modal_;
};

}  // namespace

std::optional<QString> topicOf(const QString& helpReference) {
    const int separator = helpReference.indexOf("::");
    if (separator < 0) return QStringLiteral("index");
    QString topic = helpReference.mid(separator + 2);
    if (const int hash = topic.indexOf('#'); hash >= 0) topic.truncate(hash);
    if (topic.startsWith('/')) topic.remove(0, 1);
    if (topic.startsWith("htmlsrc/", Qt::CaseInsensitive)) topic.remove(0, 8);
    if (topic.endsWith(".htm", Qt::CaseInsensitive))
        topic.chop(4);
    else if (topic.endsWith(".html", Qt::CaseInsensitive))
        topic.chop(5);
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_\\-]+$"));
    if (!safeName.match(topic).hasMatch()) return std::nullopt;
    return topic;
}

std::optional<std::filesystem::path> topicPage(const QString& helpReference) {
    const auto topic = topicOf(helpReference);
    if (!topic) return std::nullopt;
    const auto page = platform::paths::resourcePath(("help/" + *topic + ".htm").toStdString());
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) return std::nullopt;
    return page;
}

bool showHelp(const QString& helpReference) {
    const auto page = topicPage(helpReference);
    QTextBrowser* browser = ensureWindow();
    if (browser) {
        if (page) {
            browser->setSource(QUrl::fromLocalFile(QString::fromStdString(page->string())));
            browser->setWindowTitle(browser->documentTitle());
        } else {
            browser->setWindowTitle(QStringLiteral("帮助"));
            browser->setHtml(
                QStringLiteral("<h3>找不到帮助主题</h3><p>The help topic <b>%1</b> is not installed.</p>")
                    .arg(helpReference.toHtmlEscaped()));
        }
        ModalHost::joinActiveModal(browser);
        browser->show();
        browser->raise();
        browser->activateWindow();
        // The page opens at the place the reference names, once it is laid out in the window.
        if (const QString anchor = anchorOf(helpReference); page && !anchor.isEmpty())
            QTimer::singleShot(0, browser, [browser, anchor] { browser->scrollToAnchor(anchor); });
    }
    return page.has_value();
}

QString shownHelpText() {
    return window() ? window()->toPlainText() : QString();
}

}  // namespace platform::help
