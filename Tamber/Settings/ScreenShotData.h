#pragma once
// The settings of the admin screenshot tool: the built-in settings record "ScreenShotData", loaded on first use and
// kept for the run.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Json/JsonObject.h"
#include "Tamber/Settings/SettingsValues.h"

namespace Kovrin::Tamber::Core {

class ScreenShotData : public SettingsRecord<ScreenShotData> {
public:
    static constexpr const char* ResourceName = "ScreenShotData";

    float ReloadTime = 0.5f;
    float SecondsBeforeScreenShot = 3;
    std::string MenuSceneName = "Menu";
    std::string GameSceneName = "Game";
    // The screenshot tool's resolution records, as written in the record.
    std::vector<Tools::JsonObject> Resolutions;
    std::vector<std::string> LanguageKeys;
    // Parallel to LanguageKeys.
    std::vector<std::string> LanguageValues;

    template <class V>
    void VisitFields(V& v) {
        v("ReloadTime", ReloadTime);
        v("SecondsBeforeScreenShot", SecondsBeforeScreenShot);
        v("MenuSceneName", MenuSceneName);
        v("GameSceneName", GameSceneName);
        v("Resolutions", Resolutions);
        v("LanguageKeys", LanguageKeys);
        v("LanguageValues", LanguageValues);
    }

    // A new map each read: each key to the text at the same index; a key that occurs twice keeps the later text.
    // Keys without a text at their index are left out.
    std::map<std::string, std::string> LanguageDict() const;
};

}  // namespace Kovrin::Tamber::Core
