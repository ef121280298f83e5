#pragma once
// The hand-off of a link from a second start of the program to the one that runs, over a Unix stream socket in the
// user's runtime folder ($XDG_RUNTIME_DIR/lexaline/link.sock). The folder is made owner-only (0700) and refused when
// it is not the user's own private folder; the socket is owner-only (0600), and each side checks that the peer runs
// as the same user (SO_PEERCRED). One connection carries one message: the sender writes it, closes its writing half
// and reads one byte of answer ('1' taken, '0' refused).
//
// The running side listens without blocking and is polled from the frame loop: Poll takes the connections waiting,
// reads what has arrived and gives back the messages that are complete and acceptable. A message longer than the
// limit, one the check refuses, one from another user and one not complete within two seconds are refused with a log
// line and dropped; nothing else changes. Without XDG_RUNTIME_DIR (or with a folder that is not private) there is no
// socket: the game runs without receiving links from a second start, and says so in its log.
//
//   Engine::LinkReceiver receiver(Engine::LinkReceiver::DefaultSocketPath(), 2048, check);
//   receiver.Listen();
//   for (const std::string& link : receiver.Poll()) ...;               // every frame
//   Engine::SendLink(Engine::LinkReceiver::DefaultSocketPath(), link);  // the second start

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Engine {

class LinkReceiver {
public:
    // Gives the reason a message is refused, or none when it is taken.
    using Check = std::function<std::optional<std::string>(std::string_view message)>;

    static constexpr std::size_t MaxPending = 8;
    static constexpr std::chrono::milliseconds Patience{2000};

    // $XDG_RUNTIME_DIR/lexaline/link.sock; empty when the variable is unset, empty or not an absolute path.
    static std::string DefaultSocketPath();

    LinkReceiver(std::string socketPath, std::size_t maxMessageBytes, Check check);
    ~LinkReceiver();
    LinkReceiver(const LinkReceiver&) = delete;
    LinkReceiver& operator=(const LinkReceiver&) = delete;

    // Makes the socket; false, with a log line, when there is none (no path, a folder that is not private, another
    // running game listening already).
    bool Listen();
    bool Listening() const { return _fd >= 0; }
    // The messages taken since the last call; never waits.
    std::vector<std::string> Poll();

private:
    struct Pending {
        int fd = -1;
        std::string bytes;
        std::chrono::steady_clock::time_point since;
    };
    void Accept();
    // True when the connection is done with (answered or dropped).
    bool Read(Pending& pending, std::vector<std::string>& taken);
    void Refuse(Pending& pending, const std::string& reason);

    std::string _path;
    std::size_t _maxBytes;
    Check _check;
    int _fd = -1;
    dev_t _device = 0;
    ino_t _inode = 0;
    std::vector<Pending> _pending;
};

enum class SendResult {
    Taken,     // the running game took the message
    NoGame,    // no game listens (no socket, or a stale one): the caller runs as the game itself
    Refused,   // the running game refused it
    Failed,    // the socket is not the user's own, or the game did not answer
};

// Sends one message to the game listening at `socketPath`; `error` says why when the result is Refused or Failed.
SendResult SendLink(const std::string& socketPath, std::string_view message, std::string* error = nullptr);

// Whether `folder` is a real folder (not a link) owned by this user with no access for anyone else.
bool IsPrivateFolder(const std::string& folder);

}  // namespace Engine
