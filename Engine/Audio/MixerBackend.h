#pragma once
// The sound device of the window, over SDL2_mixer: each source plays its own clip on a channel of its own (one of
// the reserved channels, given on its first Play), one-shots go to any free channel of the rest. Clips are converted
// once to the device's format and kept while the back-end lives. The device is opened only here (the window calls
// AudioDevice::OpenWindowAudio); the environment's SDL_AUDIODRIVER chooses the driver ("disk" writes the output to
// SDL_DISKAUDIOFILE, which is how the window's sound is checked without speakers).

#include <memory>
#include <string>

#include "Engine/Audio/AudioBackend.h"

namespace Engine {

// The open device, or null with `error` set.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error);

}  // namespace Engine
