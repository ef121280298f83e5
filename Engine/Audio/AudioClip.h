#pragma once
// An audio clip: mono samples from -1 to 1 at a sample rate, with a name. Clips are shared and never change once
// made (AudioClipPtr is a pointer to const); back-ends may keep converted copies keyed by the clip's address while
// they hold the pointer.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    // Seconds.
    double Length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(sampleRate) : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
