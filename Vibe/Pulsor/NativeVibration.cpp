/*
 * Writes vibration requests to the debug log as text instead of playing them. Both Vibrate
 * overloads format their lists through one template, which serves the 64-bit patterns and the
 * 32-bit amplitudes alike, and no state is kept between calls.
 */
#include "Vibe/Pulsor/NativeVibration.h"

#include <string>

#include "Engine/Core/Debug.h"

namespace Kovrin::Pulsor {

namespace {

template <class T>
std::string List(const std::vector<T>& values) {
    // An empty list gives "[]", and {0, 100} gives "[0, 100]".
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

}  // namespace

void PlaceholderNativeVibration::Init(const void*) { Engine::Debug::Log("Pulsor: Init"); }

void PlaceholderNativeVibration::InitWithAmplitude(const void*) { Engine::Debug::Log("Pulsor: InitWithAmplitude"); }

void PlaceholderNativeVibration::Stop() { Engine::Debug::Log("Pulsor: Stop"); }

void PlaceholderNativeVibration::Vibrate(const std::vector<std::int64_t>& pattern,
                                         const std::vector<std::int32_t>& amplitudes, int repeat) {
    Engine::Debug::Log("Pulsor: Vibrate " + List(pattern) + " " + List(amplitudes) + " " + std::to_string(repeat));
}

void PlaceholderNativeVibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Engine::Debug::Log("Pulsor: Vibrate " + List(pattern) + " " + std::to_string(repeat));
}

}  // namespace Kovrin::Pulsor
