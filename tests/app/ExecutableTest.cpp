// The lexaline executable, run as a separate process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "app/GuardedHook.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

using AppTesting::OnPath;
using AppTesting::Quote;
using AppTesting::Result;
using AppTesting::RunLexaline;

// The run is given a `data` folder that does not exist yet, so a pass also shows that the program
// creates its data folder before it opens the log there.
TEST(ExecutableTest, HeadlessRunOf120FramesExitsCleanlyAndWritesItsLog) {
    Engine::Testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const Result r = RunLexaline("--headless --frames 120 --data-dir " + Quote(data.string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // A missing log leaves `first` empty, so the search below fails instead of passing on nothing.
    std::ifstream log(data / "lexaline.log");
    std::string first;
    std::getline(log, first);
    EXPECT_NE(first.find("Lexaline"), std::string::npos) << first;
}

// Each case runs in a folder of its own, so the log it searches holds the screen line of that run
// and of no earlier one.
TEST(ExecutableTest, ScreenFlagsSetTheHeadlessScreen) {
    struct Case {
        std::string args;
        std::string line;  // the log's screen line
    };
    // An expected line ending in a newline also checks that no ", tablet" follows the density;
    // without the newline, the search would accept both forms. The safe area is x, y, width,
    // height: on the 1792x828 screen, 88 + 1616 = 1704 leaves 88 pixels on the right as on the
    // left, and 42 + 786 = 828 reaches the edge exactly.
    const std::vector<Case> cases = {
        {"", "Screen 1080x1920 pixels, safe area 0,0,1080,1920, 160 dpi, tablet"},
        {"--screen-size 1080x2340 --dpi 420 --safe-area 0,63,1080,2214",
         "Screen 1080x2340 pixels, safe area 0,63,1080,2214, 420 dpi\n"},
        {"--screen-size=1536x2048 --dpi=264", "Screen 1536x2048 pixels, safe area 0,0,1536,2048, 264 dpi, tablet"},
        {"--simulate-device IPhoneXAndXs --dpi 458", "Screen 1125x2436 pixels, safe area 0,102,1125,2202, 458 dpi\n"},
        {"--simulate-device IPhoneXR --screen-size 1792x828 --dpi 326",
         "Screen 1792x828 pixels, safe area 88,42,1616,786, 326 dpi\n"},
    };
    for (const Case& c : cases) {
        Engine::Testing::TempDir dir;
        const Result r = RunLexaline("--headless --frames 2 " + c.args + " --data-dir " + Quote(dir.String()));
        EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.output;
        std::ifstream log(dir.Path() / "lexaline.log");
        // The empty braces make an end-of-stream iterator, so this reads the whole log; a log that
        // cannot be opened gives an empty text, and the search then fails.
        const std::string text(std::istreambuf_iterator<char>(log), {});
        EXPECT_NE(text.find(c.line), std::string::npos) << c.args << "\n" << text.substr(0, 400);
    }
}

// The program is forked here instead of going through RunLexaline, because the test needs its
// process id to send a signal while it is still running.
TEST(ExecutableTest, TerminationRequestEndsAHeadlessRunCleanly) {
    Engine::Testing::TempDir dir;
    const std::string data = dir.String();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // execl returns only when it fails. _exit(127) then ends the child at once, without the exit
    // handlers or the buffered output it inherited from the test process, and the parent sees 127
    // where it expects 0.
    if (child == 0) {
        // The redirection is made after the fork, so the test's own stderr is untouched, and it
        // stays in force across execl.
        std::freopen("/dev/null", "w", stderr);
        ::execl(LEXALINE_EXE, LEXALINE_EXE, "--headless", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait until it runs (its log has the start line), then ask it to stop.
    const fs::path log = dir.Path() / "lexaline.log";
    // Polls for about 5 s at most (500 waits of 10 ms). A signal sent before the program handles
    // it would kill it by the default action, so the log's first bytes serve as the sign that it
    // is up. The existence check comes first because file_size throws for a missing file.
    for (int i = 0; i < 500 && (!fs::exists(log) || fs::file_size(log) == 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED is false for a process killed by a signal, so this tells an orderly quit from the
    // default action of SIGTERM. The exit status read below has a meaning only once this holds,
    // hence the ASSERT.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Every way a run ends pauses the app before it quits, so the session's end is saved and the next start continues
// the session instead of counting a new one.
TEST(ExecutableTest, EveryEndOfARunPausesFirstSoTheNextStartContinuesTheSession) {
    struct Case {
        const char* name;
        int signal;  // 0: the run ends at its frame limit
    };
    for (const Case c : {Case{"frame limit", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
        Engine::Testing::TempDir dir;
        const std::string data = dir.String();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            // With a signal to come, the limit of 100000 frames is far enough away for the signal
            // to arrive first; without one, the run ends by itself after 5 frames.
            const char* frames = c.signal ? "100000" : "5";
            ::execl(LEXALINE_EXE, LEXALINE_EXE, "--headless", "--frames", frames, "--data-dir", data.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The frame limit case needs no polling: waitpid below simply waits for the run to finish.
        if (c.signal) {
            const fs::path log = dir.Path() / "lexaline.log";
            for (int i = 0; i < 500 && (!fs::exists(log) || fs::file_size(log) == 0); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ::kill(child, c.signal);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << c.name;
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        // The preferences are read after waitpid has returned, so the program has finished writing
        // them.
        std::ifstream prefs(dir.Path() / "prefs.json");
        const std::string text(std::istreambuf_iterator<char>(prefs), {});
        EXPECT_NE(text.find("\"DUZ.AppKillDateTime\""), std::string::npos) << c.name << ": no end of session saved";

        // The second start uses the same data folder and so finds the end time saved by the first.
        // Its exit status is checked as well, because a run that failed early would also lack the
        // "as a new session" text.
        const Result again = RunLexaline("--headless --frames 2 --data-dir " + Quote(data));
        EXPECT_EQ(again.exitCode, 0) << again.output;
        EXPECT_EQ(again.output.find("as a new session"), std::string::npos) << c.name << "\n" << again.output;
    }
}

TEST(ExecutableTest, CommandLineAnswers) {
    Engine::Testing::TempDir dir;
    const std::string data = " --data-dir " + Quote(dir.String());
    // A regular file stands where a parent folder would have to be, so creating `data` below it
    // fails even for root, which a folder with restricted permissions would not ensure. The
    // temporary stream closes at the end of the statement, before any run starts.
    std::ofstream(dir.Path() / "a file") << "in the way";
    const std::string blocked = " --data-dir " + Quote((dir.Path() / "a file" / "data").string());
    struct Case {
        std::string args;
        int exitCode;
        std::string output;  // a fragment of what it prints
    };
    // In these cases status 2 goes with a refused command line, and 1 with a run that cannot get
    // its data folder. An empty fragment matches any output, so that case checks the status alone.
    // The safe area 0,10,100,100 is refused on a 100x100 screen because 10 + 100 = 110 passes its
    // lower edge.
    const std::vector<Case> cases = {
        {"--help", 0, "--headless"},
        {"--version", 0, "lexaline 0.1.0"},
        {"--frobnicate", 2, "unknown option '--frobnicate'"},
        {"--frames", 2, "needs a number"},
        {"--frames ten --headless", 2, "positive whole number"},
        {"--frames 0 --headless", 2, "positive whole number"},
        {"--frames=-3 --headless", 2, "positive whole number"},
        {"--data-dir", 2, "needs a folder"},
        {"--headless=yes", 2, "takes no value"},
        {"--headless --screenshot", 2, "needs a file name"},
        {"--headless --frames=2" + data, 0, ""},
        {"--headless --frames 2" + blocked, 1, "cannot create the folder"},
        {"--help", 0, "--safe-area X,Y,W,H"},
        {"--headless --screen-size 1080", 2, "needs WIDTHxHEIGHT"},
        {"--headless --screen-size 0x10", 2, "needs WIDTHxHEIGHT"},
        {"--headless --screen-size 20000x10", 2, "1 to 16384"},
        {"--headless --safe-area 0,0,10", 2, "needs X,Y,WIDTH,HEIGHT"},
        {"--headless --safe-area 0,-1,10,10", 2, "needs X,Y,WIDTH,HEIGHT"},
        {"--headless --screen-size 100x100 --safe-area 0,10,100,100" + data, 2, "does not fit the 100x100 screen"},
        {"--headless --dpi 0", 2, "needs a positive number"},
        {"--headless --dpi=fast", 2, "needs a positive number"},
        {"--headless --simulate-device Phone", 2, "needs one of IPhoneXAndXs, IPhoneXR, IPhoneXsMax, IPadPro11"},
        {"--headless --simulate-device IPhoneXR --screen-size 800x600", 2, "is 828x1792 or 1792x828"},
        {"--headless --simulate-device IPadPro11 --safe-area 0,0,10,10", 2, "do not go together"},
        {"--headless --scene game", 2, "option '--scene' needs one of examples, not 'game'"},
    };
    for (const auto& c : cases) {
        const Result r = RunLexaline(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The framework's samples run as a scene of their own, without the game's start-up, and let go when the run ends.
TEST(ExecutableTest, TheExamplesSceneRunsTheFrameworkSamples) {
    Engine::Testing::TempDir dir;
    const Result r = RunLexaline("--headless --scene examples --frames 3 --data-dir " + Quote(dir.String()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream log(dir.Path() / "lexaline.log");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    // Each line is searched for from the start of the log, so their order is not checked.
    for (const char* line : {"[Service] Created with arguments: example, 12000",
                             "[Timer] One-shot timer started (5 seconds)", "[Stream] Stream started (duration: 3s)",
                             "[Timer] ExampleTimerHandler dismissed — all timers unfollowed"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // This absence means something because the lines found above prove that the log was written
    // and read.
    EXPECT_EQ(text.find("TAMBER/"), std::string::npos) << "the SDK started";
}

// A development build's admin mode over the samples, which run without the SDK: the framework's own admin page opens
// on the samples' method, and the run goes on to its last frame.
TEST(ExecutableTest, TheExamplesSceneWithTheAdminModeReachesItsAdminPage) {
#ifdef NDEBUG
    // GTEST_SKIP returns from the test, so with NDEBUG defined the rest is compiled but does not
    // run.
    GTEST_SKIP() << "--admin is an option of development builds";
#endif
    Engine::Testing::TempDir dir;
    const Result r =
        RunLexaline("--headless --scene examples --admin --frames 300 --data-dir " + Quote(dir.String()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream log(dir.Path() / "lexaline.log");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(text.find("Admin page: Example/Update"), std::string::npos) << text;
    EXPECT_EQ(text.find("error: "), std::string::npos) << text;
}

// What escapes a frame's hook stops the run through a quit request, with its reason logged and the failure handed
// on (the executable's exit status 1); a hook that does not fail runs as it is.
TEST(ExecutableTest, AFailingFrameHookIsReportedAndEndsTheRunByAQuit) {
    // This test starts no separate process: it boots the engine inside the test program and calls
    // the guarded hooks directly.
    Engine::Testing::TestDriver driver;
    driver.Boot();
    Engine::LogCapture log;
    int failures = 0, calls = 0;
    // GuardedHook takes a name for the log, the hook itself and a callback for its failure, and
    // returns a callable. Both hooks here share the `failures` counter, so the count of 1 further
    // down also proves that the quiet hook never reported one.
    const auto quiet = Lexaline::App::GuardedHook("the quiet hook", [&calls] { ++calls; }, [&failures] { ++failures; });
    quiet();
    EXPECT_EQ(calls, 1);
    // Checked before the failing hook runs, so that the quit request seen later can be put down to
    // the failure.
    EXPECT_FALSE(Engine::Application::QuitRequested());
    const auto failing = Lexaline::App::GuardedHook(
        "the frame's start", [] { throw Engine::ArgumentException("The Object you want to instantiate is null."); },
        [&failures] { ++failures; });
    // The exception has to stop inside the guard; the caller learns of it through the callback,
    // the log and the quit request.
    EXPECT_NO_THROW(failing());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Engine::Application::QuitRequested());
    // The prefix and the exception's message are searched for separately, which leaves open what
    // the log puts between them.
    EXPECT_TRUE(log.Contains("The run stops: the frame's start failed: "));
    EXPECT_TRUE(log.Contains("The Object you want to instantiate is null."));
}

TEST(ExecutableTest, WindowWithoutADisplaySaysSoAndNamesHeadless) {
    Engine::Testing::TempDir dir;
    // The env prefix removes the display variables from the program's environment, so the test
    // gives the same result on a desktop machine. SDL_VIDEODRIVER goes too, since it could select
    // a driver that needs no display.
    const Result r =
        RunLexaline("--frames 3 --data-dir " + Quote(dir.String()), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

// Reads four bytes, most significant first, the order PNG uses. The cast to unsigned char prevents
// sign extension: 480 is stored as 00 00 01 E0, and E0 as a signed char would be -32 instead of
// 224. The caller must make sure that at + 3 is inside the string.
unsigned BigEndian32(const std::string& bytes, std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
}

// Headless, a screenshot is drawn in software at the screen's size, and the run ends once it is saved.
TEST(ExecutableTest, HeadlessScreenshotIsAPngOfTheScreenAndEndsTheRun) {
    Engine::Testing::TempDir dir;
    const fs::path shot = dir.Path() / "launch.png";
    const Result r = RunLexaline("--headless --screen-size 270x480 --screenshot " + Quote(shot.string()) +
                                 " --data-dir " + Quote(dir.String()),
                                 "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(shot, std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(in), {});
    // 33 bytes are the 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum), so the reads at 16 and 20 below stay in bounds.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The width follows the signature, the chunk length and the chunk type, 8 + 4 + 4 = 16, and
    // the height comes 4 bytes later.
    EXPECT_EQ(BigEndian32(png, 16), 270u);
    EXPECT_EQ(BigEndian32(png, 20), 480u);

    // The parent folders of this path do not exist. The failed save has to turn the exit status to
    // 1, although the run has a frame limit of its own to end at.
    const Result unwritable = RunLexaline("--headless --frames 2 --screenshot " +
                                          Quote((dir.Path() / "no" / "such" / "x.png").string()) + " --data-dir " +
                                          Quote(dir.String()));
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot save the screenshot"), std::string::npos) << unwritable.output;
}

TEST(ExecutableTest, UnderXvfbTheWindowRunsAndItsScreenshotIsAPortraitPng) {
    // Both programs are looked for because xvfb-run is a script that starts Xvfb.
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "xvfb-run is not installed";
    Engine::Testing::TempDir dir;
    const fs::path shot = dir.Path() / "shot.png";
    // The -a option lets xvfb-run pick a free display number, so runs side by side do not collide.
    const Result r = RunLexaline("--frames 30 --screenshot " + Quote(shot.string()) + " --data-dir " + Quote(dir.String()),
                         // The display libraries of the machine keep allocations of their own to the end of the
                         // process; leak checking of our code is done by the headless runs.
                         "env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s '-screen 0 1280x1024x24'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(shot, std::ios::binary);
    std::string png(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const unsigned width = BigEndian32(png, 16), height = BigEndian32(png, 20);
    EXPECT_GT(width, 0u);
    // Only the shape is checked, not an exact size.
    EXPECT_GT(height, width) << "a portrait window";
}

}  // namespace
