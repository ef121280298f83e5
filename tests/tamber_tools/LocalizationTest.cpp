#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Tools/Localization.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Engine::PlayerPrefs;
using Internal::InternalLocalization;

// Unsets the locale variables for one test, sets the ones it names, and puts the previous values back.
class LanguageEnvironment {
public:
    LanguageEnvironment() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LanguageEnvironment() {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (_saved[i]) setenv(Names[i], _saved[i]->c_str(), 1);
            else unsetenv(Names[i]);
        }
    }

private:
    static constexpr std::array<const char*, 3> Names{"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> _saved;
};

class LocalizationTest : public Testing::SdkTest {
protected:
    LocalizationTest() {
        Localization::SetTables(Localization::Tables{
            {Language::English, {{"hello", "Hello"}, {"bye", "Bye"}}},
            {Language::Turkish, {{"hello", "Merhaba"}, {"bye", "Hoşça kal"}}},
        });
    }
    LanguageEnvironment environment;
};

TEST_F(LocalizationTest, TheDeviceLanguageComesFromTheLocaleCode) {
    struct Case {
        const char* lang;
        Language language;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", Language::Turkish}, {"de_DE", Language::German},
        {"pt_BR", Language::Portuguese},    {"pt_PT.UTF-8", Language::PortuguesePortugal},
        {"vi_VN", Language::Vietnamese},    {"zh_CN.UTF-8", Language::Chinese},
        {"nb_NO", Language::Norwegian},     {"sw_KE", Language::English},
        {"C", Language::English},           {"", Language::English},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(SystemLanguageOfDevice(), c.language) << '"' << c.lang << '"';
    }
    setenv("LC_MESSAGES", "fr_FR", 1);
    EXPECT_EQ(SystemLanguageOfDevice(), Language::French);
    setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(SystemLanguageOfDevice(), Language::Italian);
}

TEST_F(LocalizationTest, TheFirstRunTakesTheDeviceLanguageWhenItHasATable) {
    setenv("LANG", "tr_TR.UTF-8", 1);
    EXPECT_EQ(Localization::GetLanguage(), Language::Turkish);
    EXPECT_EQ(Localization::GetText("hello"), "Merhaba");
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::LANGUAGE_KEY));

    Localization::ResetForTesting();
    Localization::SetTables(Localization::Tables{{Language::English, {}}, {Language::Turkish, {}}});
    setenv("LANG", "sw_KE.UTF-8", 1);
    EXPECT_EQ(Localization::GetLanguage(), Language::English);
}

TEST_F(LocalizationTest, SwitchingWarnsForAMissingOrCurrentLanguageAndStoresOtherwise) {
    Localization::SetLanguage(Language::German);
    EXPECT_TRUE(log.Contains("German data can not be found"));
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::LANGUAGE_KEY));
    Localization::SetLanguage(Language::English);
    EXPECT_TRUE(log.Contains("English is already selected"));
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::LANGUAGE_KEY));

    Localization::SetLanguage(Language::Turkish);
    EXPECT_EQ(PlayerPrefs::GetString(Localization::LANGUAGE_KEY), "Turkish");
    EXPECT_EQ(Localization::GetText("bye"), "Hoşça kal");
    EXPECT_EQ(Localization::GetText("bye", Language::English), "Bye");
}

TEST_F(LocalizationTest, AStoredChoiceWithoutATableIsDeleted) {
    for (const char* stored : {"French", "turkish", "Klingon"}) {
        PlayerPrefs::SetString(Localization::LANGUAGE_KEY, stored);
        EXPECT_EQ(Localization::GetLanguage(), Language::English) << stored;
        EXPECT_FALSE(PlayerPrefs::HasKey(Localization::LANGUAGE_KEY)) << stored;
    }
    PlayerPrefs::SetString(Localization::LANGUAGE_KEY, "Turkish");
    EXPECT_EQ(Localization::GetLanguage(), Language::Turkish);
}

TEST_F(LocalizationTest, AMissingKeyOrTableAnswersThePlaceholderMark) {
    EXPECT_EQ(Localization::GetText("nothing"), "%@");
    EXPECT_EQ(Localization::GetText("hello", Language::German), "%@");
    EXPECT_EQ(Localization::GetAvailableLanguages(), (std::vector<Language>{Language::English, Language::Turkish}));
}

struct Label {
    std::vector<std::string> texts;
    void Set(std::string text) { texts.push_back(std::move(text)); }
    void Throw(std::string) { throw std::runtime_error("broken label"); }
};

TEST_F(LocalizationTest, ASwitchTellsEveryListenerAndDropsOnesThatThrow) {
    Label first, second, broken;
    Localization::AddListener("hello", ENGINE_CALLBACK(&first, Label, Set));
    Localization::AddListener("hello", ENGINE_CALLBACK(&broken, Label, Throw));
    Localization::AddListener("bye", ENGINE_CALLBACK(&second, Label, Set));
    Localization::SetLanguage(Language::Turkish);
    EXPECT_EQ(first.texts, std::vector<std::string>{"Merhaba"});
    EXPECT_EQ(second.texts, std::vector<std::string>{"Hoşça kal"});
    EXPECT_EQ(Localization::ListenerCount("hello"), 1u);
    EXPECT_TRUE(log.Contains("method is broken"));

    // Removing the last callback of a key drops the key; removing an absent one does nothing.
    Localization::RemoveListener("bye", ENGINE_CALLBACK(&second, Label, Set));
    Localization::RemoveListener("bye", ENGINE_CALLBACK(&second, Label, Set));
    Localization::RemoveListener("never", ENGINE_CALLBACK(&second, Label, Set));
    Localization::SetLanguage(Language::English);
    EXPECT_EQ(first.texts, (std::vector<std::string>{"Merhaba", "Hello"}));
    EXPECT_EQ(second.texts.size(), 1u);
}

TEST_F(LocalizationTest, TheSdkTextsFollowTheDeviceLanguageWithEnglishAsFallback) {
    const Localization::Tables tables{{Language::English, {{"ConsentContinue", "Continue"}}},
                                      {Language::German, {{"ConsentContinue", "Weiter"}}}};
    struct Case {
        const char* lang;
        const char* text;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", "Weiter"}, Case{"tr_TR", "Continue"}, Case{"", "Continue"}}) {
        InternalLocalization::SetTables(tables);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(InternalLocalization::GetText("ConsentContinue"), c.text) << c.lang;
        EXPECT_EQ(InternalLocalization::GetText("Nothing"), "%@");
    }
    // Chosen once: a later change of the device language does not switch it.
    setenv("LANG", "de_DE", 1);
    EXPECT_EQ(InternalLocalization::GetText("ConsentContinue"), "Continue");
}

}  // namespace
