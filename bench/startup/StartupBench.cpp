// Start-up and memory of the whole program, measured on the session program (tests/game_whole) run as a child
// process, headless and offline:
//   StartupToInteractiveMenu  CPU time (user + system) from exec to the first frame in which the home screen's start
//                             button is built (the home screen takes input), for a returning player (the data
//                             folder of one whole session);
//   WholeSessionPeakMemory    the peak resident memory and the CPU time of the whole scripted session on a fresh
//                             data folder (first launch to the daily gift claim).
//   ResumeUnderHardKill       the hard-kill resume check of the session program run several hundred times
//                             (LEXALINE_KILLS, default 300): a level played in a child killed with SIGKILL at a
//                             random moment, restarted, and its board compared with the last drops; fails on a mix.
//                             Level 9 on the full deck, then level 24 (whose deck has a free cell, which the play
//                             uses) on the full, static and scrollable decks, each with that many kills.
// Each iteration is one process; the reported time is that process's CPU time.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double cpuSeconds = 0;
    long peakKilobytes = 0;
};

Run RunSession(std::vector<std::string> args) {
    args.insert(args.begin(), WHOLE_SESSION_PROGRAM);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Run run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

std::string FreshFolder(const char* name) {
    const auto path = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    return path.string();
}

void StartupToInteractiveMenu(benchmark::State& state) {
    const std::string data = FreshFolder("lexaline-bench-startup");
    if (!RunSession({"--data-dir", data}).ok) {
        state.SkipWithError("the whole session did not complete");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const Run run = RunSession({"--until-menu", "--data-dir", data});
        if (!run.ok) {
            state.SkipWithError("the home screen never became interactive");
            break;
        }
        state.SetIterationTime(run.cpuSeconds);
        total += run.cpuSeconds;
    }
    state.counters["cpu_ms"] = benchmark::Counter(total * 1000.0 / static_cast<double>(state.iterations()));
    std::filesystem::remove_all(data);
}
BENCHMARK(StartupToInteractiveMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void WholeSessionPeakMemory(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        const std::string data = FreshFolder("lexaline-bench-session");
        const Run run = RunSession({"--data-dir", data});
        std::filesystem::remove_all(data);
        if (!run.ok) {
            state.SkipWithError("the whole session did not complete");
            break;
        }
        state.SetIterationTime(run.cpuSeconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_MB"] = benchmark::Counter(static_cast<double>(peak) / 1024.0);
}
BENCHMARK(WholeSessionPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ResumeUnderHardKill(benchmark::State& state) {
    const char* kills = std::getenv("LEXALINE_KILLS");
    const std::string count = kills && *kills ? kills : "300";
    const std::string level = std::to_string(state.range(0)), deck = std::to_string(state.range(1));
    for (auto _ : state) {
        const std::string data = FreshFolder("lexaline-bench-kills");
        // The child's own lines (one per kill, then the totals) stay on the terminal.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(WHOLE_SESSION_PROGRAM, WHOLE_SESSION_PROGRAM, "--kill-test", count.c_str(), "--level",
                    level.c_str(), "--deck", deck.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::filesystem::remove_all(data);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("a restart showed a mix of drops");
    }
    state.counters["kills"] = benchmark::Counter(std::stod(count));
}
BENCHMARK(ResumeUnderHardKill)
    ->ArgNames({"level", "deck"})
    ->Args({9, 1})
    ->Args({24, 1})
    ->Args({24, 3})
    ->Args({24, 4})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
