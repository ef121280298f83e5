#pragma once
// The development monitor's processor use on Android: the process's CPU time ("android.os.Process"
// getElapsedCpuTime) over the elapsed real time ("android.os.SystemClock" elapsedRealtime) and the processor count,
// as a percentage clamped to 0-100:
//   (cpu - last cpu) / (elapsed x max(1, processors)) x 100.
// A reading needs an earlier sample: the first call after construction or Reset() only stores the pair and answers
// false; a call with no elapsed time answers false and keeps the new pair. A Java failure answers false and 0 and is
// logged; it never reaches the caller.
//
// Main thread only. Dispose() releases the two class handles; the next reading makes them again.

#include <cstdint>
#include <optional>

#include "Tamber/AndroidJava/JavaBridge.h"
#include "Tamber/Core/PlatformProviders.h"

namespace Kovrin::Tamber::Core::Internal {

class CpuUtilizationProviderAndroid : public BaseCpuUtilizationProvider {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Core.Internal.CpuUtilizationProviderAndroid";

    // The engine's processor count (the device's cores); tests set it.
    static int ProcessorCount;

    void Dispose() override;
    void Reset() override;
    bool TryGetCpuUtilization(float& cpuPercent) override;

private:
    std::optional<Java::JClass> processClass;
    std::optional<Java::JClass> systemClockClass;
    std::int64_t lastProcessCpuTimeMs = 0;
    std::int64_t lastElapsedRealtimeMs = 0;
    bool hasSample = false;
    bool hasUtilization = false;
    float cpuUtilizationPercent = 0;
};

}  // namespace Kovrin::Tamber::Core::Internal
