// Printing a web pane through Qt WebEngine: the page is laid out for paper by
// the engine and handed to the printer or a PDF file.
#include "platform/print.h"

#include <QEventLoop>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/web/webpane.h"

namespace platform::print {
namespace {

// Runs the loop until done is set or the time is up.
void waitUntil(QEventLoop& loop, const bool& done, int timeoutMs) {
    if (done) return;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

bool printPane(web::WebPane& pane, int timeoutMs) {
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    QPrinter printer(QPrinter::HighResolution);
    QEventLoop loop;
    bool done = false, ok = false;
    auto connection = QObject::connect(pane.view(), &QWebEngineView::printFinished, &loop, [&](bool success) {
        done = true;
        ok = success;
        loop.quit();
    });
    pane.view()->print(&printer);
    waitUntil(loop, done, timeoutMs);
    QObject::disconnect(connection);
    return ok;
}

bool printPaneToPdf(web::WebPane& pane, const std::filesystem::path& pdfFile, int timeoutMs) {
    QEventLoop loop;
    bool done = false, ok = false;
    QWebEnginePage* page = pane.view()->page();
    auto connection = QObject::connect(page, &QWebEnginePage::pdfPrintingFinished, &loop,
                                       [&](const QString&, bool success) {
                                           done = true;
                                           ok = success;
                                           loop.quit();
                                       });
    page->printToPdf(QString::fromStdString(pdfFile.string()));
    waitUntil(loop, done, timeoutMs);
    QObject::disconnect(connection);
    return ok;
}

}  // namespace platform::print
