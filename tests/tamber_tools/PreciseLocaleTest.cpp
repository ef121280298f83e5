/*
 * Checks how a locale name, or the locale variables of the process, turn into region, language,
 * currency and date layout. The fixture clears four variables before a test body runs and puts
 * them back afterwards, so a test starts from no locale and sets only what it needs. One table
 * test parses names directly, and the others go through the static facade, which reads the
 * environment or an instance put in its place. The last test follows the region into the
 * remote-config conditions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Internal::LocaleFacts;
using Internal::PreciseLocaleLinux;

// Sets the locale variables for one test and puts the previous values back.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // Copied into a string before the unsetenv, because the pointer from getenv may not
            // outlive a change of the environment.
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            // An empty optional means the variable was absent, so it is removed again; one that
            // was set but empty comes back empty.
            if (_saved[i]) setenv(Names[i], _saved[i]->c_str(), 1);
            else unsetenv(Names[i]);
        }
    }
    static void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    // Only these names are restored; a test that sets another variable would leak it into later
    // tests.
    static constexpr std::array<const char*, 4> Names{"LC_ALL", "LC_MESSAGES", "LC_MONETARY", "LANG"};
    std::vector<std::optional<std::string>> _saved;
};

class PreciseLocaleTest : public Testing::SdkTest {
protected:
    // Built after the SDK base and before the test body, so the body sees no locale from the
    // machine it runs on.
    LocaleEnvironment environment;
};

TEST_F(PreciseLocaleTest, ALocaleNameGivesLanguageRegionAndCurrency) {
    struct Case {
        const char* name;
        LocaleFacts facts;
    };
    // Encoding and modifier are dropped (de_AT.UTF-8@euro gives de_AT) and the region is
    // upper-cased (en_gb gives GB). A missing region becomes US while the language stays, hence
    // fr_US.
    const Case cases[] = {
        {"tr_TR.UTF-8", {"TR", "tr", "tr_TR", "TRY", "₺"}},
        {"pt_BR", {"BR", "pt", "pt_BR", "BRL", "R$"}},
        {"de_AT.UTF-8@euro", {"AT", "de", "de_AT", "EUR", "€"}},
        {"en_gb", {"GB", "en", "en_GB", "GBP", "£"}},
        {"sw_KE", {"KE", "sw", "sw_KE", "USD", "$"}},  // a region without a currency in the table
        {"fr", {"US", "fr", "fr_US", "USD", "$"}},     // no region
        {"C", {"US", "en", "en_US", "USD", "$"}},
        {"POSIX", {"US", "en", "en_US", "USD", "$"}},
        {"", {"US", "en", "en_US", "USD", "$"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreciseLocaleLinux::FromLocaleName(c.name), c.facts) << '"' << c.name << '"';
    }
}

TEST_F(PreciseLocaleTest, OnLinuxTheFacadeReadsTheLocaleVariables) {
    LocaleEnvironment::Set("LANG", "tr_TR.UTF-8");
    EXPECT_EQ(PreciseLocale::GetRegion(), "TR");
    EXPECT_EQ(PreciseLocale::GetLanguageID(), "tr_TR");
    // Two reads but one creation line: the instance is made on first use and then kept.
    EXPECT_EQ(log.AllTexts(), std::vector<std::string>{"Instance created: PreciseLocaleLinux"});

    // LC_ALL wins over everything; the currency follows LC_MONETARY, the rest LC_MESSAGES.
    LocaleEnvironment::Set("LC_MESSAGES", "de_DE.UTF-8");
    LocaleEnvironment::Set("LC_MONETARY", "en_GB.UTF-8");
    // LANG still says tr_TR, so it is only the fallback. The new values must show without a reset,
    // which rules out caching the first answer.
    EXPECT_EQ(PreciseLocale::GetLanguage(), "de");
    EXPECT_EQ(PreciseLocale::GetCurrencyCode(), "GBP");
    LocaleEnvironment::Set("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(PreciseLocale::GetRegion(), "RU");
    EXPECT_EQ(PreciseLocale::GetCurrencySymbol(), "₽");
}

TEST_F(PreciseLocaleTest, WithoutLocaleVariablesTheRegionIsUS) {
    EXPECT_EQ(PreciseLocale::GetRegion(), "US");
    EXPECT_EQ(PreciseLocale::GetCurrencyCode(), "USD");
}

TEST_F(PreciseLocaleTest, ThePlaceholderAnswers) {
    PreciseLocale::SetInstanceForTesting(std::make_shared<Internal::PreciseLocalePlaceholder>());
    EXPECT_EQ(PreciseLocale::GetRegion(), "US");
    EXPECT_EQ(PreciseLocale::GetLanguage(), "en");
    EXPECT_EQ(PreciseLocale::GetLanguageID(), "en_US");
    EXPECT_EQ(PreciseLocale::GetCurrencyCode(), "USD");
    EXPECT_EQ(PreciseLocale::GetCurrencySymbol(), "$");
}

TEST_F(PreciseLocaleTest, DatesAreWrittenInTheRegionsOrder) {
    // Day 2 and month 3 differ, so a swapped order shows, and the single digits check the zero
    // padding.
    const Engine::DateTime date(2026, 3, 2, 7, 8, 9, 0, Engine::DateTimeKind::Utc);
    struct Case {
        const char* region;
        const char* text;
    };
    // Lower-case jp is accepted, and an empty region gets the same day-first layout as GB.
    for (const Case& c : {Case{"US", "03/02/2026 07:08:09"}, Case{"jp", "2026-03-02 07:08:09"},
                          Case{"TR", "02.03.2026 07:08:09"}, Case{"GB", "02/03/2026 07:08:09"},
                          Case{"", "02/03/2026 07:08:09"}}) {
        EXPECT_EQ(FormatRegionalDate(date, c.region), c.text) << c.region;
    }
    LocaleEnvironment::Set("LANG", "de_DE.UTF-8");
    // Without a region argument the facade supplies it, here DE from LANG.
    EXPECT_EQ(FormatRegionalDate(date), "02.03.2026 07:08:09");
}

TEST_F(PreciseLocaleTest, TheRemoteConditionsTakeTheRegionFromIt) {
    LocaleEnvironment::Set("LANG", "it_IT.UTF-8");
    EXPECT_EQ(Kovrin::Tamber::Core::ConditionSource::Current().GetRegion(), "IT");
}

}  // namespace
