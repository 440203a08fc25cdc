// Titles visible across processes. Each title has two files in a private
// per-user folder: "<key>.lock", whose advisory lock the holding process keeps
// (the kernel drops it when the process ends, so a crash leaves no title), and
// "<key>.sock", a local socket on which the holder takes requests of one message
// each and answers with the handler's result. Only processes of the same user
// may connect; the folder is private and every peer's user is checked.
#include "platform/ui/titles.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::ui {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kRequestMagic = 0x544E5643;  // "CVNT"

// One request: a message and its two parameters, little-endian on every machine we run on.
struct Request {
    std::uint32_t magic;
    std::uint32_t message;
    std::int64_t wParam;
    std::int64_t lParam;
};
static_assert(sizeof(Request) == 24);

// The private folder of this user's titles; empty when none can be trusted.
std::string titleFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime == '/' ? std::string(runtime) + "/cvnvtr3-titles"
                                                    : "/tmp/cvnvtr3-titles-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder;
}

struct TitlePaths {
    std::string lock, socket;
};

// Titles may be any text; their files are named by a digest so that any title gives a short, safe name.
std::optional<TitlePaths> pathsOf(std::string_view utf8Title) {
    const std::string folder = titleFolder();
    if (folder.empty()) return std::nullopt;
    const QByteArray key =
        QCryptographicHash::hash(QByteArray(utf8Title.data(), static_cast<qsizetype>(utf8Title.size())),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    const std::string base = folder + "/" + key.toStdString();
    TitlePaths paths{base + ".lock", base + ".sock"};
    if (paths.socket.size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
    return paths;
}

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// A title this process holds: its lock, its listening socket and the requests being read.
class HeldTitle : public QObject {
public:
    HeldTitle(WindowHandle window, TitlePaths paths, int lockFd, int listenFd)
        : window_(window),
          paths_(std::move(paths)),
          lockFd_(lockFd),
          listenFd_(listenFd),
          accepter_(listenFd, QSocketNotifier::Read) {
        QObject::connect(&accepter_, &QSocketNotifier::activated, this, [this] { acceptAll(); });
    }
    ~HeldTitle() override {
        for (auto& [fd, client] : clients_) ::close(fd);
        clients_.clear();
        accepter_.setEnabled(false);
        ::close(listenFd_);
        // The socket goes while the lock is still held, so no newer holder's socket is removed.
        ::unlink(paths_.socket.c_str());
        ::close(lockFd_);
    }

    WindowHandle window() const { return window_; }
    bool delivering() const { return delivering_ > 0; }

private:
    struct Client {
        std::unique_ptr<QSocketNotifier> notifier;
        Request request{};
        std::size_t received = 0;
    };

    void acceptAll() {
        for (;;) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) return;
            if (!peerIsThisUser(fd)) {
                ::close(fd);
                continue;
            }
            auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
            clients_[fd] = Client{std::move(notifier)};
        }
    }

    void readFrom(int fd) {
        auto it = clients_.find(fd);
        if (it == clients_.end()) return;
        Client& client = it->second;
        auto* bytes = reinterpret_cast<char*>(&client.request);
        const ssize_t n = ::read(fd, bytes + client.received, sizeof(Request) - client.received);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
            drop(fd);
            return;
        }
        client.received += static_cast<std::size_t>(n);
        if (client.received < sizeof(Request)) return;
        const Request request = client.request;
        client.notifier->setEnabled(false);
        if (request.magic != kRequestMagic || !isWindow(window_)) {
            drop(fd);
            return;
        }
        // The handler may withdraw this title (a window closing on request); the
        // object then outlives this call and is deleted by the event loop.
        ++delivering_;
        const MessageResult result =
            sendMessage(window_, request.message, static_cast<MessageParam>(request.wParam),
                        static_cast<MessageParam>(request.lParam));
        --delivering_;
        // A sender that gave up has closed its end: no SIGPIPE for that.
        const std::int64_t reply = result;
        [[maybe_unused]] const ssize_t written = ::send(fd, &reply, sizeof reply, MSG_NOSIGNAL);
        drop(fd);
    }

    void drop(int fd) {
        auto it = clients_.find(fd);
        if (it == clients_.end()) return;
        it->second.notifier->setEnabled(false);
        it->second.notifier.release()->deleteLater();  // it may be the one signalling now
        clients_.erase(it);
        ::close(fd);
    }

    WindowHandle window_;
    TitlePaths paths_;
    int lockFd_;
    int listenFd_;
    QSocketNotifier accepter_;
    std::map<int, Client> clients_;
    int delivering_ = 0;
};

struct Titles {
    std::mutex mutex;
    std::map<std::string, HeldTitle*> held;
};

Titles& titles() {
    static Titles instance;
    return instance;
}

HeldTitle* localHolder(std::string_view utf8Title) {
    Titles& t = titles();
    std::lock_guard lock(t.mutex);
    auto it = t.held.find(std::string(utf8Title));
    return it == t.held.end() ? nullptr : it->second;
}

void release(HeldTitle* title) {
    if (QThread::currentThread() == title->thread() && !title->delivering())
        delete title;
    else
        title->deleteLater();
}

bool lockIsHeld(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A connected socket to the title's holder, -1 when none answers the connection.
int connectTo(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_un address = addressOf(socketPath);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && peerIsThisUser(fd))
        return fd;
    ::close(fd);
    return -1;
}

// One request over the title's socket; nullopt when nobody answers in time. A
// holder that has its lock but is not listening yet (it is starting) is waited for.
std::optional<MessageResult> requestOverSocket(const TitlePaths& paths, const Request& request,
                                               Clock::time_point deadline) {
    int fd = connectTo(paths.socket);
    while (fd < 0 && Clock::now() < deadline && lockIsHeld(paths.lock)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fd = connectTo(paths.socket);
    }
    if (fd < 0) return std::nullopt;
    std::int64_t reply = 0;
    std::size_t got = 0;
    if (::send(fd, &request, sizeof request, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request)) {
        pollfd wait{fd, POLLIN, 0};
        while (got < sizeof reply) {
            if (::poll(&wait, 1, millisecondsLeft(deadline)) <= 0) break;
            const ssize_t n = ::read(fd, reinterpret_cast<char*>(&reply) + got, sizeof reply - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (got != sizeof reply) return std::nullopt;
    return static_cast<MessageResult>(reply);
}

bool onUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

bool publishTitle(WindowHandle window, std::string_view utf8Title) {
    // Requests arrive through the event loop of the thread that publishes.
    if (!QCoreApplication::instance() || !isWindow(window) || utf8Title.empty()) return false;
    const auto paths = pathsOf(utf8Title);
    if (!paths) return false;
    const int lockFd = ::open(paths->lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return false;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        return false;
    }
    // Holding the lock makes this process the title's only server: a socket left by a crashed holder can go.
    ::unlink(paths->socket.c_str());
    const int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un address = addressOf(paths->socket);
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(paths->socket.c_str(), 0600) != 0 || ::listen(listenFd, 16) != 0) {
        if (listenFd >= 0) ::close(listenFd);
        ::unlink(paths->socket.c_str());
        ::close(lockFd);
        return false;
    }
    auto* title = new HeldTitle(window, *paths, lockFd, listenFd);
    Titles& t = titles();
    std::lock_guard lock(t.mutex);
    t.held[std::string(utf8Title)] = title;
    return true;
}

void withdrawTitles(WindowHandle window) {
    std::vector<HeldTitle*> withdrawn;
    {
        Titles& t = titles();
        std::lock_guard lock(t.mutex);
        for (auto it = t.held.begin(); it != t.held.end();)
            if (it->second->window() == window) {
                withdrawn.push_back(it->second);
                it = t.held.erase(it);
            } else {
                ++it;
            }
    }
    for (HeldTitle* title : withdrawn) release(title);
}

bool isTitlePresent(std::string_view utf8Title) {
    if (localHolder(utf8Title)) return true;
    const auto paths = pathsOf(utf8Title);
    return paths && lockIsHeld(paths->lock);
}

std::optional<MessageResult> sendTitleMessage(std::string_view utf8Title, unsigned message,
                                              MessageParam wParam, MessageParam lParam, int timeoutMs) {
    if (HeldTitle* local = localHolder(utf8Title))
        return sendMessage(local->window(), message, wParam, lParam);
    const auto paths = pathsOf(utf8Title);
    if (!paths || !lockIsHeld(paths->lock)) return std::nullopt;
    const Request request{kRequestMagic, message, wParam, lParam};
    return requestOverSocket(*paths, request, Clock::now() + std::chrono::milliseconds(timeoutMs));
}

bool closeTitledWindow(std::string_view utf8Title, int timeoutMs) {
    if (!isTitlePresent(utf8Title)) return true;
    sendTitleMessage(utf8Title, kWmClose, 0, 0, timeoutMs);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // A window of this process closes through our own event loop.
        if (onUiThread()) QCoreApplication::processEvents();
        if (!isTitlePresent(utf8Title)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace platform::ui
