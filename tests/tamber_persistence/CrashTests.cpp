// Real processes killed at random moments: after every SIGKILL the domain reads back as one of the states the child
// had completed, never a torn, empty or older one.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "CrashState.h"
#include "PersistenceTestSupport.h"

namespace PersistenceTest {

namespace {

// Reads the child's lines from a pipe.
class LineReader {
public:
    explicit LineReader(int fd) : _fd(fd) {}
    // The next line; false at the end of the pipe.
    bool Next(std::string& line) {
        for (;;) {
            const auto newline = _buffer.find('\n');
            if (newline != std::string::npos) {
                line = _buffer.substr(0, newline);
                _buffer.erase(0, newline + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t n = ::read(_fd, chunk, sizeof chunk);
            if (n <= 0) return false;
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int _fd;
    std::string _buffer;
};

struct ChildRun {
    std::int64_t start = -1;         // the state the child loaded
    std::int64_t lastReported = -1;  // the last state it said it had set
    int status = 0;                  // as waitpid gives it
};

ChildRun RunAndKill(const std::string& folder, int linesBeforeKill, int spins, bool ordered = false) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    // Made before the fork: between fork and exec the child only closes and execs.
    const std::string fd = std::to_string(fds[1]);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (ordered) {
            ::execl(LEXALINE_CRASH_CHILD, LEXALINE_CRASH_CHILD, folder.c_str(), fd.c_str(), "ordered",
                    static_cast<char*>(nullptr));
        } else {
            ::execl(LEXALINE_CRASH_CHILD, LEXALINE_CRASH_CHILD, folder.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        }
        std::_Exit(127);
    }
    ::close(fds[1]);
    LineReader reader(fds[0]);
    ChildRun run;
    std::string line;
    if (reader.Next(line) && line.rfind("S ", 0) == 0) run.start = std::stoll(line.substr(2));
    run.lastReported = run.start;
    for (int i = 0; i < linesBeforeKill && reader.Next(line); ++i) run.lastReported = std::stoll(line);
    // A few more moments, so that the kill does not always land right after a report.
    for (int i = 0; i < spins; ++i) std::this_thread::yield();
    ::kill(pid, SIGKILL);
    while (reader.Next(line)) run.lastReported = std::stoll(line);
    ::close(fds[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

// The platform of the parent side: the folder the child writes, problems reported to the recorder.
PersistentDataPlatform CrashPlatform(const std::string& path, const std::shared_ptr<Recorder>& recorder) {
    PersistentDataPlatform platform;
    platform.persistentDataPath = [path] { return path; };
    platform.reportException = [recorder](const std::exception_ptr& e) { recorder->Report(e); };
    platform.logWarning = [recorder](const std::string& m) { recorder->Warn(m); };
    platform.enqueueOnMainThread = [](std::function<void()> action) { action(); };
    return platform;
}

// How long a kill loop goes on: LEXALINE_CRASH_KILLS kills when set, else a few seconds, and on a slow machine on
// past them until a kill has found a saved step (at most 60 s).
class KillBudget {
public:
    KillBudget() {
        const char* requested = std::getenv("LEXALINE_CRASH_KILLS");
        _wanted = requested ? std::atoi(requested) : 0;
    }
    bool GoOn(int kills, std::int64_t furthest) const {
        if (_wanted > 0) return kills < _wanted;
        const auto now = std::chrono::steady_clock::now();
        return now < _start + std::chrono::seconds(3) || (furthest == 0 && now < _start + std::chrono::seconds(60));
    }

private:
    int _wanted = 0;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace

TEST(PersistentDataCrash, EveryKillLeavesACompletedState) {
    TempDir dir;
    auto recorder = std::make_shared<Recorder>();
    const PersistentDataPlatform platform = CrashPlatform(dir.Path(), recorder);

    const KillBudget budget;
    std::mt19937 random(20261226);
    int kills = 0, recoveries = 0;
    std::int64_t furthest = 0;
    const auto goOn = [&] { return budget.GoOn(kills, furthest); };
    while (goOn()) {
        const ChildRun run = RunAndKill(dir.Path(), static_cast<int>(random() % 400), static_cast<int>(random() % 2000));
        ASSERT_GE(run.start, 0) << "the child did not start, kill " << kills << ", status " << run.status;
        // A child that ended on its own (a sanitizer report, a failed check) is a failure, not a kill.
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "the child ended by itself, status " << run.status << ", kill " << kills;
        ++kills;

        PersistentData::Configure(platform);
        const auto domain = PersistentData::GetDomainData(CrashState::kDomain);
        ASSERT_EQ(domain->Count(), static_cast<std::size_t>(CrashState::kFixedKeys + 1)) << "kill " << kills;
        for (int k = 0; k < CrashState::kFixedKeys; ++k) {
            ASSERT_EQ(PersistentData::Get<std::int64_t>(CrashState::FixedKey(k), -1, CrashState::kDomain),
                      CrashState::FixedValue(k));
        }
        const std::int64_t state =
            CrashState::Parse(PersistentData::Get<std::string>("state", "", CrashState::kDomain));
        ASSERT_GE(state, run.start) << "an older state came back, kill " << kills;
        ASSERT_LE(state, run.lastReported + 1) << "kill " << kills;
        furthest = std::max(furthest, state);
        for (const std::string& warning : recorder->Warnings()) recoveries += warning.rfind("Recovered ", 0) == 0;
        // A staging file cut short by the kill may fail to read (it is then moved aside); nothing else may fail.
        std::vector<std::string> reports;
        for (const std::string& report : recorder->Reports()) {
            if (report.rfind("Failed to load PersistentData file '" + domain->TmpFilePath() + "'", 0) != 0) {
                reports.push_back(report);
            }
        }
        ASSERT_EQ(reports, std::vector<std::string>{}) << "kill " << kills;
        recorder->Clear();
    }
    PersistentDataPlatform idle;
    idle.persistentDataPath = [path = dir.Path() + "/idle"] { return path; };
    PersistentData::Configure(idle);
    RecordProperty("kills", kills);
    RecordProperty("recoveredFromStaging", recoveries);
    RecordProperty("furthestState", static_cast<int>(furthest));
    EXPECT_GT(kills, 0);
    EXPECT_GT(furthest, 0);
}

// Two domains whose saves are ordered (each step placed in one, then paid in the other): after every SIGKILL the
// payment on disk is never ahead of the placing.
TEST(PersistentDataCrash, EveryKillLeavesThePaymentBehindThePlacing) {
    TempDir dir;
    auto recorder = std::make_shared<Recorder>();
    const PersistentDataPlatform platform = CrashPlatform(dir.Path(), recorder);

    const KillBudget budget;
    std::mt19937 random(20261230);
    int kills = 0, behind = 0;
    std::int64_t furthest = 0, lastPaid = 0;
    const auto goOn = [&] { return budget.GoOn(kills, furthest); };
    while (goOn()) {
        const ChildRun run =
            RunAndKill(dir.Path(), static_cast<int>(random() % 400), static_cast<int>(random() % 2000), true);
        ASSERT_GE(run.start, 0) << "the child did not start, kill " << kills << ", status " << run.status;
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "the child ended by itself, status " << run.status << ", kill " << kills;
        ++kills;

        PersistentData::Configure(platform);
        const std::int64_t placed = PersistentData::Get<std::int64_t>("placed", 0, CrashState::kPlacedDomain);
        const std::int64_t paid = PersistentData::Get<std::int64_t>("paid", 0, CrashState::kPaidDomain);
        ASSERT_LE(paid, placed) << "a payment reached the disk before its placing, kill " << kills;
        ASSERT_GE(placed, run.start) << "an older placing came back, kill " << kills;
        ASSERT_LE(placed, run.lastReported + 1) << "kill " << kills;
        ASSERT_GE(paid, lastPaid) << "an older payment came back, kill " << kills;
        lastPaid = paid;
        behind += paid < placed;
        furthest = std::max(furthest, paid);
        recorder->Clear();
    }
    PersistentDataPlatform idle;
    idle.persistentDataPath = [path = dir.Path() + "/idle"] { return path; };
    PersistentData::Configure(idle);
    RecordProperty("kills", kills);
    RecordProperty("paymentBehind", behind);
    RecordProperty("furthestPaid", static_cast<int>(furthest));
    EXPECT_GT(kills, 0);
    EXPECT_GT(furthest, 0);
}

// The end of the process with a save still gathering (no quit): the store's threads are ended, nothing hangs.
TEST(PersistentDataCrash, LeavingMainWithASaveUnderWayEndsCleanly) {
    TempDir dir;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(LEXALINE_CRASH_CHILD, LEXALINE_CRASH_CHILD, dir.Path().c_str(), "exit", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace PersistenceTest
