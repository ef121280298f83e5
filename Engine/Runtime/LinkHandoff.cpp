/*
 * Carries one message over a Unix stream socket from a starting process to the one already
 * running. On the receiving side, Listen must succeed before Poll does anything; each Poll then
 * accepts waiting connections and reads every pending one without blocking, so a message may build
 * up over several calls. On the sending side, SendLink blocks: it connects, writes, closes its
 * writing half and waits for one byte of answer. That half-close is the only end marker, as the
 * message has no length field. Both sides share the address building, the peer check and the
 * private folder test.
 */
#include "Engine/Runtime/LinkHandoff.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "Engine/Core/Debug.h"

namespace Engine {

namespace {

constexpr const char* HandoffFolderName = "lexaline";
constexpr const char* HandoffSocketName = "link.sock";
// Longer than the receiver's two-second Patience, so a refusal for slowness can still reach the
// sender before it gives up.
constexpr std::chrono::milliseconds SenderPatience{5000};

void HandoffLog(const std::string& text) { Debug::Log("Link hand-off: " + text); }
void HandoffWarning(const std::string& text) { Debug::LogWarning("Link hand-off: " + text); }

bool HandoffAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must fit with its terminating zero: with the 108-byte sun_path of Linux, 107
    // characters pass and 108 do not. An empty path fails here too, which SendLink relies on to
    // report NoGame.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// The socket's folder, made owner-only when missing; false when it is not the user's private folder.
bool PrepareHandoffFolder(const std::string& folder) {
    // An existing folder is no failure here, but it gets no credit either: the test below decides
    // for new and old folders alike. Only the last level is made, so the parent must exist.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(folder);
}

}  // namespace

bool IsPrivateFolder(const std::string& folder) {
    struct stat info{};
    // lstat does not follow a link, so a link to a private folder fails S_ISDIR. The mask 077
    // covers group and others: 0700 passes, while 0750 leaves 050 and fails.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

std::string LinkReceiver::DefaultSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime || !std::filesystem::path(runtime).is_absolute()) return {};
    return (std::filesystem::path(runtime) / HandoffFolderName / HandoffSocketName).string();
}

LinkReceiver::LinkReceiver(std::string socketPath, std::size_t maxMessageBytes, Check check)
    : _path(std::move(socketPath)), _maxBytes(maxMessageBytes), _check(std::move(check)) {}

LinkReceiver::~LinkReceiver() {
    // Senders still waiting get no answer byte, which SendLink reports as Failed.
    for (Pending& pending : _pending) ::close(pending.fd);
    if (_fd < 0) return;
    ::close(_fd);
    // Only the socket this receiver made: a later game may have replaced a file it thought stale.
    struct stat info{};
    // Device and inode together identify the file made in Listen, even if another now has the same
    // path.
    if (::lstat(_path.c_str(), &info) == 0 && info.st_dev == _device && info.st_ino == _inode) ::unlink(_path.c_str());
}

bool LinkReceiver::Listen() {
    if (_fd >= 0) return true;
    if (_path.empty()) {
        HandoffLog("XDG_RUNTIME_DIR is not set: links from a second start are not received");
        return false;
    }
    sockaddr_un address{};
    if (!HandoffAddress(_path, address)) {
        HandoffWarning("the socket path is too long: links from a second start are not received");
        return false;
    }
    const std::string folder = std::filesystem::path(_path).parent_path().string();
    if (!PrepareHandoffFolder(folder)) {
        HandoffWarning("the folder '" + folder + "' is not this user's private folder: links from a second start " +
                       "are not received");
        return false;
    }
    struct stat existing{};
    if (::lstat(_path.c_str(), &existing) == 0) {
        // Checked before the unlink below, so an ordinary file at this path is never deleted.
        if (!S_ISSOCK(existing.st_mode)) {
            HandoffWarning("'" + _path + "' is not a socket: links from a second start are not received");
            return false;
        }
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A socket file outlives its process, so its presence proves nothing; only a successful
        // connect shows that someone listens.
        const bool answered =
            probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (probe >= 0) ::close(probe);
        if (answered) {
            HandoffLog("another game receives the links of a second start");
            return false;
        }
        ::unlink(_path.c_str());  // left by a game that ended without removing it
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        HandoffWarning(std::string("no socket: ") + std::strerror(errno));
        return false;
    }
    // Owner-only from the moment it exists.
    const mode_t mask = ::umask(0177);
    // bind creates the file with mode 0777 less the mask 0177, which gives 0600. The mask belongs
    // to the whole process, so it is put back straight after, and errno is saved first for the
    // message below.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int bindError = errno;
    ::umask(mask);
    struct stat made{};
    if (bound != 0 || ::chmod(_path.c_str(), 0600) != 0 || ::listen(fd, static_cast<int>(MaxPending)) != 0 ||
        ::lstat(_path.c_str(), &made) != 0) {
        HandoffWarning("cannot listen on '" + _path + "': " + std::strerror(bound != 0 ? bindError : errno));
        ::close(fd);
        return false;
    }
    // Set only once every step has worked, so Listening() stays false after a failure and Listen
    // can be called again.
    _fd = fd;
    _device = made.st_dev;
    _inode = made.st_ino;
    HandoffLog("listening on " + _path);
    return true;
}

std::vector<std::string> LinkReceiver::Poll() {
    std::vector<std::string> taken;
    if (_fd < 0) return taken;
    Accept();
    // Erasing an entry does not close its descriptor, so Read must have closed it whenever it
    // returns true.
    std::erase_if(_pending, [&](Pending& pending) { return Read(pending, taken); });
    return taken;
}

void LinkReceiver::Accept() {
    for (;;) {
        const int fd = ::accept4(_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // none waiting (or a connection gone before it was taken)
        if (!PeerIsThisUser(fd)) {
            HandoffWarning("a connection from another user refused");
            ::close(fd);
            continue;
        }
        // Counts connections whose message is still incomplete: with eight held, a ninth is closed
        // without an answer byte.
        if (_pending.size() >= MaxPending) {
            HandoffWarning("a connection refused: too many are waiting");
            ::close(fd);
            continue;
        }
        _pending.push_back(Pending{fd, {}, std::chrono::steady_clock::now()});
    }
}

bool LinkReceiver::Read(Pending& pending, std::vector<std::string>& taken) {
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::recv(pending.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            pending.bytes.append(buffer, static_cast<std::size_t>(n));
            // Tested after each chunk, so memory stays bounded: with a limit of 2048, at most 3072
            // bytes are held before refusal. Exactly 2048 bytes are accepted.
            if (pending.bytes.size() > _maxBytes) {
                Refuse(pending, "the message is longer than " + std::to_string(_maxBytes) + " bytes");
                return true;
            }
            continue;
        }
        if (n == 0) break;  // the sender's message is complete
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Time runs from acceptance, not from the last byte, so trickling data does not extend
            // it. Returning false keeps the entry and its bytes for the next Poll.
            if (std::chrono::steady_clock::now() - pending.since < Patience) return false;
            Refuse(pending, "the message was not complete within two seconds");
            return true;
        }
        HandoffWarning(std::string("a connection dropped: ") + std::strerror(errno));
        ::close(pending.fd);
        return true;
    }
    // Without a check every complete message is taken, including an empty one.
    if (const std::optional<std::string> reason = _check ? _check(pending.bytes) : std::nullopt) {
        Refuse(pending, *reason);
        return true;
    }
    (void)::send(pending.fd, "1", 1, MSG_NOSIGNAL);
    ::close(pending.fd);
    taken.push_back(std::move(pending.bytes));
    return true;
}

// Closes the descriptor, so the caller must return true from Read afterwards.
void LinkReceiver::Refuse(Pending& pending, const std::string& reason) {
    HandoffWarning("a message refused: " + reason);
    (void)::send(pending.fd, "0", 1, MSG_NOSIGNAL);
    ::close(pending.fd);
}

SendResult SendLink(const std::string& socketPath, std::string_view message, std::string* error) {
    const auto fail = [error](SendResult result, std::string why) {
        if (error) *error = std::move(why);
        return result;
    };
    sockaddr_un address{};
    if (!HandoffAddress(socketPath, address)) return SendResult::NoGame;
    const std::string folder = std::filesystem::path(socketPath).parent_path().string();
    struct stat info{};
    // A missing socket is the ordinary case of no running game, so it is settled before the
    // ownership tests, which report Failed.
    if (::lstat(socketPath.c_str(), &info) != 0) return SendResult::NoGame;
    if (!IsPrivateFolder(folder) || !S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) {
        return fail(SendResult::Failed, "'" + socketPath + "' is not this user's own socket");
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(SendResult::Failed, std::string("no socket: ") + std::strerror(errno));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int why = errno;
        ::close(fd);
        // Refused means a stale socket file; ENOENT means the file vanished after the lstat above.
        // In both cases the caller can run as the game.
        if (why == ECONNREFUSED || why == ENOENT) return SendResult::NoGame;
        return fail(SendResult::Failed, std::string("cannot reach the running game: ") + std::strerror(why));
    }
    // Done before the first byte is sent, so another user's process never sees the message.
    if (!PeerIsThisUser(fd)) {
        ::close(fd);
        return fail(SendResult::Failed, "the game listening runs as another user");
    }
    std::size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t n = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // A failed send still goes on to look for an answer, since the receiver may have refused
        // partway. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that could
        // end the process.
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    char answer = 0;
    pollfd waiting{fd, POLLIN, 0};
    // poll also reports a hang-up as ready, so exactly one byte must be read before it counts as
    // an answer.
    const bool answered = ::poll(&waiting, 1, static_cast<int>(SenderPatience.count())) == 1 &&
                          ::recv(fd, &answer, 1, 0) == 1;
    ::close(fd);
    if (!answered) return fail(SendResult::Failed, "the running game did not answer");
    if (answer != '1') return fail(SendResult::Refused, "the running game refused the link (see its log)");
    return SendResult::Taken;
}

}  // namespace Engine
