#pragma once
// The standard records about the player's language, for Analytics::LogCommonEvent:
//   LanguageChangedEvent "language_changed" {lang, deviceLanguage, location}: the chosen language's member name, the
//     device's system language (its member name) and the country code of the geolocation ("US" when unknown);
//   AccountDeletedEvent "account_deleted" {level, language}.
// The device language and the country are read when the record is made.
//
//   Analytics::LogCommonEvent(LanguageChangedEvent(Language::Turkish));

#include <cstdint>
#include <string>

#include "Tamber/Analytics/CommonEvents.h"
#include "Tamber/Tools/Localization.h"

namespace Kovrin::Tamber::GameData {

struct LanguageChangedEvent : CommonEventBase {
    explicit LanguageChangedEvent(Tools::Language language);
    std::string lang, deviceLanguage, location;
    const char* eventName() const override { return "language_changed"; }
    void Fields(CommonEventFields& w) const override {
        w("lang", lang);
        w("deviceLanguage", deviceLanguage);
        w("location", location);
    }
};

struct AccountDeletedEvent : CommonEventBase {
    AccountDeletedEvent(std::int32_t level, Tools::Language language);
    std::int32_t level;
    std::string language;
    const char* eventName() const override { return "account_deleted"; }
    void Fields(CommonEventFields& w) const override {
        w("level", level);
        w("language", language);
    }
};

}  // namespace Kovrin::Tamber::GameData
