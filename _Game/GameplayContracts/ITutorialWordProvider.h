#pragma once
// The two words the first level's messages name, per level set (defaults when the set has none). Main thread.

#include <string>

namespace Lexaline::GameplayContracts {

class ITutorialWordProvider {
public:
    virtual ~ITutorialWordProvider() = default;
    virtual std::string GetFirstWord(const std::string& levelSetName) const = 0;
    virtual std::string GetSecondWord(const std::string& levelSetName) const = 0;
};

}  // namespace Lexaline::GameplayContracts
