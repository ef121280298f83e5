#pragma once
// The device's haptics library as the platform back-ends see it: presets, emphasis (one short impulse), constant
// vibrations, clips, the level and frequency shift of the clip that plays, and the device's capability flags. No
// device library exists on this platform; RecordingHapticsLibrary stands in for one where a back-end must be watched
// (tests), recording each call with the scaled game time it came at.

#include <string>
#include <vector>

#include "Vibe/Vibrations/VibrationTypes.h"

namespace Kovrin::Vibrations {

class IHapticsLibrary {
public:
    virtual ~IHapticsLibrary() = default;
    virtual void PlayPreset(LibraryPreset preset) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    // Loads the clip, seeks to `seek` seconds and plays it.
    virtual void PlayClip(const LibraryClip& clip, float seek) = 0;
    virtual void SetClipLevel(float level) = 0;
    virtual void SetClipFrequencyShift(float shift) = 0;

    virtual bool IsVersionSupported() const = 0;
    virtual bool IsAdvancedHapticsSupported() const = 0;
    virtual bool HasAmplitudeModulation() const = 0;
    virtual bool HasFrequencyModulation() const = 0;
};

class RecordingHapticsLibrary : public IHapticsLibrary {
public:
    enum class Kind { Preset, Emphasis, Constant, Clip, ClipLevel, FrequencyShift };
    struct Call {
        Kind kind = Kind::Emphasis;
        double time = 0;  // scaled game seconds
        LibraryPreset preset = LibraryPreset::Selection;
        float amplitude = 0;  // also the clip level and the frequency shift
        float frequency = 0;
        float duration = 0;  // also the clip's seek
        std::string clip;
    };

    void PlayPreset(LibraryPreset preset) override;
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void PlayClip(const LibraryClip& clip, float seek) override;
    void SetClipLevel(float level) override;
    void SetClipFrequencyShift(float shift) override;

    bool IsVersionSupported() const override { return capabilities[0]; }
    bool IsAdvancedHapticsSupported() const override { return capabilities[1]; }
    bool HasAmplitudeModulation() const override { return capabilities[2]; }
    bool HasFrequencyModulation() const override { return capabilities[3]; }

    const std::vector<Call>& Calls() const { return _calls; }
    std::vector<Call> CallsOf(Kind kind) const;
    void Clear() { _calls.clear(); }

    // The four flags in the order of the getters above.
    bool capabilities[4] = {true, true, true, false};

private:
    Call& Add(Kind kind);
    std::vector<Call> _calls;
};

}  // namespace Kovrin::Vibrations
