#include "Tamber/Settings/ScreenShotData.h"

namespace Kovrin::Tamber::Core {

std::map<std::string, std::string> ScreenShotData::LanguageDict() const {
    std::map<std::string, std::string> dict;
    // A key past the end of the texts has no text: it is left out rather than read beyond the list.
    for (std::size_t i = 0; i < LanguageKeys.size() && i < LanguageValues.size(); ++i) {
        dict[LanguageKeys[i]] = LanguageValues[i];
    }
    return dict;
}

}  // namespace Kovrin::Tamber::Core
