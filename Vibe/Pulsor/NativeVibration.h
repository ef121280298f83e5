#pragma once
// The device's native vibration class as the waveform player calls it: connect (with or without amplitude
// control), stop, and play a waveform once (repeat index -1), with or without amplitudes; plus the platform's API
// level, which decides whether amplitudes can be used (above 25). On this platform there is no such class:
// PlaceholderNativeVibration logs each call and reports an API level with amplitude control.

#include <cstdint>
#include <vector>

namespace Kovrin::Pulsor {

class INativeVibrationClass {
public:
    virtual ~INativeVibrationClass() = default;
    // `applicationContext` is the platform's handle of the running app (null here).
    virtual void Init(const void* applicationContext) = 0;
    virtual void InitWithAmplitude(const void* applicationContext) = 0;
    virtual void Stop() = 0;
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                         int repeat) = 0;
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual int SdkInt() const = 0;
};

class PlaceholderNativeVibration : public INativeVibrationClass {
public:
    void Init(const void* applicationContext) override;
    void InitWithAmplitude(const void* applicationContext) override;
    void Stop() override;
    void Vibrate(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                 int repeat) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    int SdkInt() const override { return 33; }
};

}  // namespace Kovrin::Pulsor
