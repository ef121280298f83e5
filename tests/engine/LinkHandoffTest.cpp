// The hand-off of a link from a second start to the running game: the owner-only socket in the runtime folder, the
// answer the sender gets, the refusal of messages that are too long, refused by the check or never finished, the
// folder and stale socket cases, and the engine's link event with its launch link.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/DeepLink.h"
#include "Engine/Runtime/LinkHandoff.h"
#include "tests/support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

using Engine::LinkReceiver;
using Engine::SendResult;

// Small enough to test the boundary by hand: 64 bytes are taken and 65 are refused.
constexpr std::size_t HandoffTestLimit = 64;

// The returned text is the reason for a refusal and is expected in the log line; an empty optional
// accepts the message.
std::optional<std::string> RefuseBadWord(std::string_view message) {
    if (message.find("bad") != std::string_view::npos) return std::string("a bad word");
    return std::nullopt;
}

// lstat does not follow a symbolic link, so the mode is that of the entry itself. The mask drops
// the file type bits and keeps the permissions, and a failed call leaves the zeroed mode.
mode_t ModeOf(const fs::path& path) {
    struct stat info{};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

class LinkHandoffTest : public ::testing::Test {
protected:
    LinkHandoffTest() { ::chmod(runtime.Path().c_str(), 0700); }

    // The fixture does not create this folder. A test either lets Listen create it or puts its own
    // entry there first.
    fs::path Folder() const { return runtime.Path() / "lexaline"; }
    std::string SocketPath() const { return (Folder() / "link.sock").string(); }

    // Sends from another thread while this one polls the receiver, as the running game's frames do.
    SendResult SendWhilePolling(LinkReceiver& receiver, std::string message, std::vector<std::string>& taken) {
        // The receiver does its work inside Poll, so a send on this thread would have nobody to
        // answer it. The task owns copies of the path and the message.
        auto sent = std::async(std::launch::async, [path = SocketPath(), message] { return Engine::SendLink(path, message); });
        // The wait also paces the polling at about 2 ms. Links from the Poll that answers the
        // sender are stored before the next wait can see the result, so none are lost when the
        // loop ends.
        while (sent.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
            for (std::string& link : receiver.Poll()) taken.push_back(std::move(link));
        }
        return sent.get();
    }

    Engine::Testing::TempDir runtime;
    Engine::LogCapture log;
};

TEST_F(LinkHandoffTest, AMessageReachesTheReceiverOverAnOwnerOnlySocket) {
    LinkReceiver receiver(SocketPath(), HandoffTestLimit, &RefuseBadWord);
    ASSERT_TRUE(receiver.Listen());
    EXPECT_EQ(ModeOf(Folder()), 0700u);
    EXPECT_EQ(ModeOf(SocketPath()), 0600u);
    std::vector<std::string> taken;
    EXPECT_EQ(SendWhilePolling(receiver, "lexaline://home?x=1", taken), SendResult::Taken);
    EXPECT_EQ(taken, std::vector<std::string>{"lexaline://home?x=1"});
    // A link is handed out once; the next Poll has nothing left to return.
    EXPECT_TRUE(receiver.Poll().empty());
}

TEST_F(LinkHandoffTest, ARefusedMessageIsLoggedAnsweredAndDroppedAndTheNextOneStillArrives) {
    struct Case {
        std::string message;
        SendResult result;
        const char* logged;
    };
    const Case cases[] = {
        {std::string(HandoffTestLimit + 1, 'a'), SendResult::Refused, "the message is longer than 64 bytes"},
        {std::string(100000, 'a'), SendResult::Failed, "the message is longer than 64 bytes"},  // the receiver stops reading
        {"lexaline://bad", SendResult::Refused, "a bad word"},
    };
    // One receiver serves all cases, so a refusal that left it unusable would show in the next
    // send.
    LinkReceiver receiver(SocketPath(), HandoffTestLimit, &RefuseBadWord);
    ASSERT_TRUE(receiver.Listen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 20));
        // The first two cases expect the same log text, so without clearing, the second could pass
        // on the line logged by the first.
        log.Clear();
        std::vector<std::string> taken;
        const SendResult result = SendWhilePolling(receiver, c.message, taken);
        // A sender cut off in the middle of a long message may or may not read the refusal before the reset.
        if (c.result == SendResult::Failed) {
            EXPECT_TRUE(result == SendResult::Failed || result == SendResult::Refused);
        } else {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_TRUE(taken.empty());
        // The text shown on a failure is the first captured line, and the test for an empty list
        // keeps front() from being called without one.
        EXPECT_TRUE(log.Contains(std::string("Link hand-off: a message refused: ") + c.logged)) << (log.AllTexts().empty() ? std::string() : log.AllTexts().front());
        // The list is still empty here, so the comparison below also proves that nothing of the
        // refused message comes out with the next one.
        EXPECT_EQ(SendWhilePolling(receiver, "lexaline://next", taken), SendResult::Taken);
        EXPECT_EQ(taken, std::vector<std::string>{"lexaline://next"});
    }
    std::vector<std::string> taken;
    EXPECT_EQ(SendWhilePolling(receiver, std::string(HandoffTestLimit, 'a'), taken), SendResult::Taken)
        << "a message of exactly the limit is taken";
}

TEST_F(LinkHandoffTest, AConnectionThatNeverFinishesItsMessageIsDroppedAfterTwoSeconds) {
    // With no check function, only the length and the time can lead to a refusal.
    LinkReceiver receiver(SocketPath(), HandoffTestLimit, nullptr);
    ASSERT_TRUE(receiver.Listen());
    // A raw socket is used because the test needs a connection that sends part of a message and
    // then stays open, while SendLink delivers a whole one.
    const int stalled = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy is bounded by the fixed size of sun_path and always ends in a zero; a longer path
    // would be cut, and the connect below would then miss the socket.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", SocketPath().c_str());
    // The kernel queues the connection for a listening socket, so this succeeds before the
    // receiver has polled even once.
    ASSERT_EQ(::connect(stalled, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(stalled, "lexaline://", 11, 0), 11);
    const auto start = std::chrono::steady_clock::now();
    // The time limit is noticed while polling, so the loop has to keep calling Poll. The ten
    // seconds only stop the test from hanging if the refusal never comes.
    while (!log.Contains("not complete") && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        EXPECT_TRUE(receiver.Poll().empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(log.Contains("Link hand-off: a message refused: the message was not complete within two seconds"));
    char answer = 0;
    // The dropped sender still gets its answer: one byte, the character 0 for a refusal.
    EXPECT_EQ(::recv(stalled, &answer, 1, 0), 1);
    EXPECT_EQ(answer, '0');
    ::close(stalled);
}

TEST_F(LinkHandoffTest, WithoutARuntimeFolderOrAPrivateOneThereIsNoSocket) {
    {
        // The empty path is also what DefaultSocketPath gives without a usable variable, so this
        // case does not depend on the environment of the test run.
        LinkReceiver receiver("", HandoffTestLimit, nullptr);
        EXPECT_FALSE(receiver.Listen());
        EXPECT_TRUE(log.Contains("XDG_RUNTIME_DIR is not set: links from a second start are not received"));
        EXPECT_EQ(Engine::SendLink("", "lexaline://x"), SendResult::NoGame);
    }
    // A folder others may enter is refused, and nothing listens there.
    fs::create_directory(Folder());
    ::chmod(Folder().c_str(), 0755);
    // The mode was set with chmod because the one given at creation depends on the umask. 0755
    // lets group and others in, which is enough for a refusal.
    LinkReceiver open(SocketPath(), HandoffTestLimit, nullptr);
    EXPECT_FALSE(open.Listen());
    EXPECT_TRUE(log.Contains("is not this user's private folder"));
    EXPECT_FALSE(fs::exists(SocketPath()));
    // A link in place of the folder: refused too.
    fs::remove(Folder());
    fs::create_directory(runtime.Path() / "elsewhere");
    ::chmod((runtime.Path() / "elsewhere").c_str(), 0700);
    // The target is private with mode 0700, so a check that followed the link would accept it. The
    // refusal must come from looking at the link itself.
    fs::create_directory_symlink(runtime.Path() / "elsewhere", Folder());
    LinkReceiver linked(SocketPath(), HandoffTestLimit, nullptr);
    EXPECT_FALSE(linked.Listen());
}

TEST_F(LinkHandoffTest, TheVariableNamesTheSocketOnlyWhenItIsAnAbsolutePath) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards the pointer only tells whether the variable was set.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(LinkReceiver::DefaultSocketPath(), "/run/user/1000/lexaline/link.sock");
    for (const char* value : {"", "relative/dir"}) {
        ::setenv("XDG_RUNTIME_DIR", value, 1);
        EXPECT_EQ(LinkReceiver::DefaultSocketPath(), "") << value;
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(LinkReceiver::DefaultSocketPath(), "");
    // The environment belongs to the whole process, so later tests would see the change. If the
    // variable was not set before, the unsetenv above has already restored that state.
    if (saved) ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
}

TEST_F(LinkHandoffTest, OneReceiverListensAStaleSocketIsReplacedAndOnlyItsOwnSocketIsRemoved) {
    {
        LinkReceiver first(SocketPath(), HandoffTestLimit, nullptr);
        ASSERT_TRUE(first.Listen());
        // Both receivers share one scope, so the first is still listening when the second tries.
        // The second is destroyed first, and the socket must be gone once both have ended.
        LinkReceiver second(SocketPath(), HandoffTestLimit, nullptr);
        EXPECT_FALSE(second.Listen());
        EXPECT_TRUE(log.Contains("another game receives the links of a second start"));
    }
    EXPECT_FALSE(fs::exists(SocketPath())) << "the receiver removes its socket";

    // A socket file left behind by a game that ended without removing it.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", SocketPath().c_str());
    // Binding creates the socket file and closing the descriptor does not remove it, so the path
    // stays with no process behind it. A send then finds no game, and a new receiver may replace
    // the file.
    ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(left);
    EXPECT_EQ(Engine::SendLink(SocketPath(), "lexaline://x"), SendResult::NoGame);
    LinkReceiver receiver(SocketPath(), HandoffTestLimit, nullptr);
    EXPECT_TRUE(receiver.Listen());
    std::vector<std::string> taken;
    EXPECT_EQ(SendWhilePolling(receiver, "lexaline://x", taken), SendResult::Taken);

    // A file that is not a socket is never removed.
    LinkReceiver other((Folder() / "plain").string(), HandoffTestLimit, nullptr);
    { std::ofstream((Folder() / "plain").string()) << "x"; }
    // The receiver was built before the file existed, so the refusal comes from what Listen finds
    // at the path.
    EXPECT_FALSE(other.Listen());
    EXPECT_TRUE(fs::exists(Folder() / "plain"));
}

TEST(DeepLinkEventTest, ALinkBeforeAnyFollowerIsKeptAsTheLaunchLinkAndLaterOnesGoToTheFollowers) {
    Engine::Testing::TestDriver driver;
    EXPECT_EQ(Engine::DeepLink::LaunchLink(), "");
    Engine::DeepLink::SetLaunchLink("lexaline://started");
    Engine::DeepLink::Activate("lexaline://early");
    EXPECT_EQ(Engine::DeepLink::LaunchLink(), "lexaline://early") << "the latest early link wins";
    std::vector<std::string> heard;
    // The follower joins after the early link and must hear only the later one: early links are
    // not replayed, so a late follower has to ask for the launch link.
    Engine::DeepLink::Activated().AddLambda([&heard](const std::string& link) { heard.push_back(link); });
    Engine::DeepLink::Activate("lexaline://later");
    // Once there is a follower, a link goes to it and leaves the launch link as it was.
    EXPECT_EQ(heard, std::vector<std::string>{"lexaline://later"});
    EXPECT_EQ(Engine::DeepLink::LaunchLink(), "lexaline://early");
}

}  // namespace
