/*
 * Keeps a log of the haptic requests it receives in place of playing them. Each operation appends
 * one entry through Add and then fills in the fields that its kind uses, leaving the rest at their
 * defaults.
 */
#include "Vibe/Vibrations/HapticsLibrary.h"

#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"

namespace Kovrin::Vibrations {

// The returned reference points into _calls and may dangle after the next Add, so callers fill it
// in at once. Without a current player the time is recorded as 0.
RecordingHapticsLibrary::Call& RecordingHapticsLibrary::Add(Kind kind) {
    Call call;
    call.kind = kind;
    call.time = Engine::Player::Current() ? Engine::Time::ScaledTime() : 0.0;
    _calls.push_back(call);
    return _calls.back();
}

void RecordingHapticsLibrary::PlayPreset(LibraryPreset preset) { Add(Kind::Preset).preset = preset; }

void RecordingHapticsLibrary::PlayEmphasis(float amplitude, float frequency) {
    Call& call = Add(Kind::Emphasis);
    call.amplitude = amplitude;
    call.frequency = frequency;
}

void RecordingHapticsLibrary::PlayConstant(float amplitude, float frequency, float duration) {
    Call& call = Add(Kind::Constant);
    call.amplitude = amplitude;
    call.frequency = frequency;
    call.duration = duration;
}

void RecordingHapticsLibrary::PlayClip(const LibraryClip& clip, float seek) {
    Call& call = Add(Kind::Clip);
    call.clip = clip.name;
    call.duration = seek;
}

void RecordingHapticsLibrary::SetClipLevel(float level) { Add(Kind::ClipLevel).amplitude = level; }

void RecordingHapticsLibrary::SetClipFrequencyShift(float shift) { Add(Kind::FrequencyShift).amplitude = shift; }

// Returns copies in the order of the calls, so the result outlives a later Clear.
std::vector<RecordingHapticsLibrary::Call> RecordingHapticsLibrary::CallsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : _calls) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

}  // namespace Kovrin::Vibrations
