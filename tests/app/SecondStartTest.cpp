// Links and desktop actions from the command line, the program run as separate processes: a second start hands its
// link (or its action) to the running game and ends; a first start is the game and starts with it; what is not a
// plain link of the game is refused with a log line and changes nothing; the desktop entry registers the scheme and
// lists the actions the program knows.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"
#include "tests/support/TestDriver.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

using AppTesting::Quote;
using AppTesting::Result;
using AppTesting::RunLexaline;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The desktop entry's actions: the names in its Actions key.
std::vector<std::string> DesktopActions(const std::string& entry) {
    std::smatch found;
    std::vector<std::string> names;
    if (!std::regex_search(entry, found, std::regex("\nActions=([^\n]*)\n"))) return names;
    std::istringstream list(found[1].str());
    for (std::string name; std::getline(list, name, ';');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

class SecondStartTest : public ::testing::Test {
protected:
    SecondStartTest() { ::chmod(runtime.Path().c_str(), 0700); }
    ~SecondStartTest() override { StopGame(); }

    std::string Environment() const { return "XDG_RUNTIME_DIR=" + Quote(runtime.String()); }
    std::string SocketPath() const { return (runtime.Path() / "lexaline/link.sock").string(); }
    fs::path Output() const { return dir.Path() / "game.out"; }
    std::string GameOutput() const { return ReadAll(Output()); }

    // The game, headless, in the background until StopGame, once it listens for links.
    void StartGame() {
        const std::string command = "exec env " + Environment() + " " + Quote(LEXALINE_EXE) +
                                    " --headless --frames 100000 --data-dir " + Quote((dir.Path() / "data").string()) +
                                    " > " + Quote(Output().string()) + " 2>&1";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        ASSERT_EQ(::posix_spawn(&game, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        ASSERT_TRUE(Testing::WaitUntil([this] { return GameOutput().find("Link hand-off: listening on") != std::string::npos; },
                                       std::chrono::seconds(60)))
            << GameOutput();
        // The deep links start with the SDK, during the first frame.
        ASSERT_TRUE(Testing::WaitUntil([this] { return GameOutput().find("Instance created: QuickActionManagerLinux") != std::string::npos; },
                                       std::chrono::seconds(60)));
    }
    // Ends the game as a termination request does, and answers its exit code.
    int StopGame() {
        if (game <= 0) return -1;
        ::kill(game, SIGTERM);
        int status = 0;
        ::waitpid(game, &status, 0);
        game = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Whether the game writes `line` (after the first `from` bytes of its output) within a generous limit.
    bool GameSays(const std::string& line, std::size_t from = 0) {
        return Testing::WaitUntil([&] { return GameOutput().find(line, from) != std::string::npos; },
                                  std::chrono::seconds(30));
    }

    // Sends raw bytes as a second start would, and answers the game's one-byte answer ('1' taken, '0' refused).
    char SendRaw(const std::string& bytes) const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", SocketPath().c_str());
        char answer = 0;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            std::size_t sent = 0;
            while (sent < bytes.size()) {
                const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(fd, SHUT_WR);
            if (::recv(fd, &answer, 1, 0) != 1) answer = 'x';
        }
        ::close(fd);
        return answer;
    }

    Engine::Testing::TempDir runtime;
    Engine::Testing::TempDir dir;
    pid_t game = -1;
};

TEST_F(SecondStartTest, ALinkOrAnActionFromASecondStartReachesTheRunningGame) {
    StartGame();
    const Result r = RunLexaline(Quote("lexaline://store_event?name=spring"), Environment());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "") << "the second start ends at once, without a game of its own";
    EXPECT_TRUE(GameSays("Deep link received: lexaline://store_event?name=spring\n")) << GameOutput();

    const std::vector<std::string> actions = DesktopActions(ReadAll(LEXALINE_DESKTOP_ENTRY));
    ASSERT_FALSE(actions.empty());
    for (const std::string& action : actions) {
        const Result used = RunLexaline("--action " + Quote(action), Environment());
        EXPECT_EQ(used.exitCode, 0) << used.output;
        EXPECT_TRUE(GameSays("Quick action used: " + action + "\n")) << GameOutput();
    }
    EXPECT_EQ(StopGame(), 0) << GameOutput();
}

TEST_F(SecondStartTest, WhatIsNotAPlainLinkOfTheGameIsRefusedLoggedAndChangesNothing) {
    StartGame();
    struct Case {
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"lexaline://home\nlexaline://shop", "not plain UTF-8 text"},
        {"lexaline://caf\xc3", "not plain UTF-8 text"},
        {"lexaline://\xc0\xafhome", "not plain UTF-8 text"},
        {"https://example.invalid/", "not a link of the game"},
        {"", "not a link of the game"},
        {"lexaline://home?x=" + std::string(2048, 'a'), "the message is longer than 2048 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 30));
        const std::size_t before = GameOutput().size();
        EXPECT_EQ(SendRaw(c.bytes), '0');
        EXPECT_TRUE(GameSays(std::string("Link hand-off: a message refused: ") + c.logged, before)) << GameOutput();
        EXPECT_EQ(GameOutput().substr(before).find("Deep link received"), std::string::npos);
    }
    // A second start refuses such a link itself, before reaching the game.
    const Result refused = RunLexaline(Quote("https://example.invalid/"), Environment());
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("the link is refused: not a link of the game"), std::string::npos) << refused.output;
    const Result unknown = RunLexaline("--action no-such-action", Environment());
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;

    // The game goes on and still takes the next link; none of the refused ones was ever handed on.
    EXPECT_EQ(SendRaw("lexaline://home?after=1"), '1');
    EXPECT_TRUE(GameSays("Deep link received: lexaline://home?after=1\n")) << GameOutput();
    const std::string output = GameOutput();
    std::size_t received = 0;
    for (std::size_t at = output.find("Deep link received"); at != std::string::npos;
         at = output.find("Deep link received", at + 1)) {
        ++received;
    }
    EXPECT_EQ(received, 1u) << output;
    EXPECT_EQ(StopGame(), 0) << GameOutput();
}

TEST_F(SecondStartTest, WithNoGameRunningTheStartIsTheGameAndItsLinkArrivesOnceTheSdkIsReady) {
    struct Case {
        std::string args;
        std::string environment;
        std::string delivered;
    };
    const Case cases[] = {
        {Quote("lexaline://home?from=cold"), Environment(), "Deep link received: lexaline://home?from=cold\n"},
        {"--action play", Environment(), "Quick action used: play\n"},
        // Without a runtime folder there is no socket to try: the link still arrives, and the log says why.
        {Quote("lexaline://home?no=runtime"), "env -u XDG_RUNTIME_DIR", "Deep link received: lexaline://home?no=runtime\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Engine::Testing::TempDir data;
        const Result r = RunLexaline("--headless --frames 30 --data-dir " + Quote(data.String()) + " " + c.args,
                                     c.environment);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::size_t at = r.output.find(c.delivered);
        EXPECT_NE(at, std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(c.delivered, at + 1), std::string::npos) << "delivered once";
        EXPECT_LT(r.output.find("Instance created: QuickActionManagerLinux"), at) << "after the SDK's start-up";
    }
    EXPECT_FALSE(fs::exists(SocketPath())) << "a game removes its socket when it ends";
}

TEST_F(SecondStartTest, WithoutARuntimeFolderTheGameSaysItReceivesNoLinks) {
    Engine::Testing::TempDir data;
    const Result r = RunLexaline("--headless --frames 5 --data-dir " + Quote(data.String()), "env -u XDG_RUNTIME_DIR");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Link hand-off: XDG_RUNTIME_DIR is not set: links from a second start are not received"),
              std::string::npos)
        << r.output;
}

TEST(DesktopEntryTest, TheEntryOpensTheGamesLinksAndStartsEachActionWithItsName) {
    const std::string entry = ReadAll(LEXALINE_DESKTOP_ENTRY);
    EXPECT_NE(entry.find("\nExec=lexaline %u\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=x-scheme-handler/lexaline;\n"), std::string::npos) << entry;
    const std::vector<std::string> actions = DesktopActions(entry);
    ASSERT_FALSE(actions.empty());
    for (const std::string& action : actions) {
        const std::size_t block = entry.find("\n[Desktop Action " + action + "]\n");
        ASSERT_NE(block, std::string::npos) << action;
        const std::size_t end = entry.find("\n[", block + 1);
        EXPECT_NE(entry.substr(block, end - block).find("\nExec=lexaline --action " + action + "\n"), std::string::npos)
            << action;
    }
    // The program knows the same actions.
    const Result help = RunLexaline("--help");
    for (const std::string& action : actions) {
        EXPECT_NE(help.output.find(action + ")"), std::string::npos) << help.output;
    }
}

}  // namespace
