/*
 * Measures processor use as the difference between two readings of the process's CPU time and the
 * real-time clock. Each successful reading replaces the stored pair, so a result covers the time
 * since the previous one, and the caller's polling interval sets the averaging window. A Java
 * failure leaves the pair untouched, so the next result spans the longer gap.
 */
#include "Tamber/Android/CpuUtilizationProviderAndroid.h"

#include <algorithm>
#include <string>
#include <thread>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
const Engine::TypeRegistrar<CpuUtilizationProviderAndroid, BaseCpuUtilizationProvider> androidType{
    CpuUtilizationProviderAndroid::ClassName, "Tamber.Android"};
}  // namespace

// hardware_concurrency() may return 0 when the count is unknown; the division below raises that to
// 1.
int CpuUtilizationProviderAndroid::ProcessorCount = static_cast<int>(std::thread::hardware_concurrency());

// The old pair can stay, because with hasSample false the next reading overwrites it before any
// use.
void CpuUtilizationProviderAndroid::Reset() {
    hasSample = false;
    hasUtilization = false;
    cpuUtilizationPercent = 0;
}

bool CpuUtilizationProviderAndroid::TryGetCpuUtilization(float& cpuPercent) {
    cpuPercent = 0;
    std::int64_t cpu = 0, now = 0;
    try {
        if (!processClass) processClass.emplace("android.os.Process");
        if (!systemClockClass) systemClockClass.emplace("android.os.SystemClock");
        cpu = processClass->CallStatic<std::int64_t>("getElapsedCpuTime");
        now = systemClockClass->CallStatic<std::int64_t>("elapsedRealtime");
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[CpuUtilizationProviderAndroid] Error reading CPU time: ") +
                                  error.what());
        return false;
    }
    if (!hasSample) {
        lastProcessCpuTimeMs = cpu;
        lastElapsedRealtimeMs = now;
        hasSample = true;
        return false;
    }
    const std::int64_t elapsed = now - lastElapsedRealtimeMs;
    const std::int64_t used = cpu - lastProcessCpuTimeMs;
    lastProcessCpuTimeMs = cpu;
    lastElapsedRealtimeMs = now;
    // Prevents a division by zero when two calls fall in the same millisecond.
    if (elapsed <= 0) return false;
    // For example, 400 ms of CPU time over 1000 ms on 8 processors is 400 / 8000 x 100 = 5
    // percent.
    const double percent = static_cast<double>(used) /
                           (static_cast<double>(elapsed) * std::max(1, ProcessorCount)) * 100.0;
    cpuUtilizationPercent = static_cast<float>(std::clamp(percent, 0.0, 100.0));
    hasUtilization = true;
    cpuPercent = cpuUtilizationPercent;
    return true;
}

// The stored sample is kept, so the next reading is still compared with it unless Reset() is
// called.
void CpuUtilizationProviderAndroid::Dispose() {
    // Released and forgotten: a reading after Dispose makes fresh handles instead of using released ones.
    processClass.reset();
    systemClockClass.reset();
}

}  // namespace Kovrin::Tamber::Core::Internal
