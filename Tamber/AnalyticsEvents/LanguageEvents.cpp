/*
 * Copies each value into the record's own fields at construction, so a later change of language or
 * location does not reach it.
 */
#include "Tamber/AnalyticsEvents/LanguageEvents.h"

#include "Tamber/OnlineServices/GeoLocation.h"

namespace Kovrin::Tamber::GameData {

namespace {

std::string NameOf(Tools::Language language) {
    const auto name = Tools::LanguageName(language);
    // A language without a name is reported as its number.
    return name ? std::string(*name) : std::to_string(static_cast<int>(language));
}

}  // namespace

// value_or evaluates its argument first, so the device is asked even when SystemLanguage is set.
LanguageChangedEvent::LanguageChangedEvent(Tools::Language language)
    : lang(NameOf(language)),
      deviceLanguage(NameOf(Tools::Localization::SystemLanguage.value_or(Tools::SystemLanguageOfDevice()))),
      location(Tools::GeoLocation::GetLocationData().CountryCode) {}

AccountDeletedEvent::AccountDeletedEvent(std::int32_t level, Tools::Language language)
    : level(level), language(NameOf(language)) {}

}  // namespace Kovrin::Tamber::GameData
