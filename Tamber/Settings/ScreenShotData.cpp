#include "Tamber/Settings/ScreenShotData.h"

namespace Kovrin::Tamber::Core {

namespace {

std::shared_ptr<ScreenShotData>& Slot() {
    static std::shared_ptr<ScreenShotData> instance;
    return instance;
}

}  // namespace

std::map<std::string, std::string> ScreenShotData::LanguageDict() const {
    std::map<std::string, std::string> dict;
    // A key past the end of the texts has no text: it is left out rather than read beyond the list.
    for (std::size_t i = 0; i < LanguageKeys.size() && i < LanguageValues.size(); ++i) {
        dict[LanguageKeys[i]] = LanguageValues[i];
    }
    return dict;
}

std::shared_ptr<ScreenShotData> ScreenShotData::Instance() {
    auto& slot = Slot();
    if (!slot) slot = Internal::LoadSettingsRecord<ScreenShotData>(ResourceName);
    return slot;
}

std::shared_ptr<ScreenShotData> ScreenShotData::FromText(const std::string& text) {
    return Internal::ReadSettingsRecord<ScreenShotData>(text);
}

void ScreenShotData::SetInstance(std::shared_ptr<ScreenShotData> record) { Slot() = std::move(record); }

}  // namespace Kovrin::Tamber::Core
