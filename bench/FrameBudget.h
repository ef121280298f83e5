#pragma once
// The process's CPU time over a benchmark's timed frames, as the share of a 60 Hz frame (16.7 ms) it takes. Process
// CPU counts every thread of the program (saving, Java or network workers), not only the thread that steps frames.
//
//   BenchSupport::FrameBudget budget;
//   for (auto _ : state) { driver.Step(); budget.Frame(); }
//   budget.Report(state);   // counters cpu_us_per_frame and pct_of_frame

#include <benchmark/benchmark.h>

#include <ctime>

namespace BenchSupport {

class FrameBudget {
public:
    static constexpr double FrameMicroseconds = 1e6 / 60.0;

    FrameBudget() : _start(ProcessCpuMicroseconds()) {}
    void Frame() { ++_frames; }
    void Report(benchmark::State& state) const {
        if (_frames == 0) return;
        const double perFrame = (ProcessCpuMicroseconds() - _start) / static_cast<double>(_frames);
        state.counters["cpu_us_per_frame"] = perFrame;
        state.counters["pct_of_frame"] = perFrame / FrameMicroseconds * 100.0;
    }

    static double ProcessCpuMicroseconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    }

private:
    double _start;
    long _frames = 0;
};

}  // namespace BenchSupport
