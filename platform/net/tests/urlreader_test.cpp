// Reading a page: the start of a local HTTP server's answer, errors and the time-out.
#include "platform/net/urlreader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <thread>

namespace {

using platform::net::readUrl;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "urlreader_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// A one-connection-at-a-time server answering every request with a fixed reply.
class TinyServer {
public:
    explicit TinyServer(QByteArray reply, bool silent = false) : reply_(std::move(reply)), silent_(silent) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (silent_) return;  // never answers: the reader must time out
                    socket->write(reply_);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char* path) const {
        return QString("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }

private:
    QTcpServer server_;
    QByteArray reply_;
    bool silent_;
};

QByteArray httpReply(int status, const QByteArray& body) {
    return "HTTP/1.1 " + QByteArray::number(status) +
           " X\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

TEST(UrlReader, ReadsTheStartOfAPage) {
    app();
    TinyServer server(httpReply(200, "Test_ok and more text"));
    auto text = readUrl(server.url("websoft_test.aspx"), 4790);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Test_ok and more text");
    auto start = readUrl(server.url("websoft_test.aspx"), 7);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(*start, "Test_ok");
}

TEST(UrlReader, ErrorsAndRefusedAddressesFail) {
    app();
    TinyServer server(httpReply(404, "Test_ok but an error page"));
    EXPECT_FALSE(readUrl(server.url("missing"), 100).has_value());
    for (const char* bad :
         {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "not an address", "http:///nohost"})
        EXPECT_FALSE(readUrl(bad, 100).has_value()) << bad;
    EXPECT_FALSE(readUrl("http://127.0.0.1:1/closed-port", 100).has_value());
}

TEST(UrlReader, ASilentServerTimesOut) {
    app();
    TinyServer server({}, true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(readUrl(server.url("slow"), 100, 300).has_value());
    EXPECT_LT(clock.elapsed(), 3000);
}

}  // namespace
