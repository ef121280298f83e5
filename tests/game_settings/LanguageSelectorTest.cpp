// The language selector: the first-launch check (device language, country from the location, the stored choice),
// the list's order, Continue's paths (same language, a new one at progress 0 through the welcome into level 1, a
// forced choice at a later progress), and a live switch through all seven languages: every visible text of the
// settings and home screens resolved, and each language's level set loaded.

#include <algorithm>
#include <string>

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/SceneController.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "tests/game_settings/SettingsFixture.h"

namespace {

using namespace SettingsTesting;
using Kovrin::Tamber::Tools::GeoLocation;
using Kovrin::Tamber::Tools::Language;
using Kovrin::Tamber::Tools::Localization;
using Lexaline::Core::MainMenuAnimationGate;
using Lexaline::Core::PersistentDataService;
using Quendrel::LanguageHandler::Country;
using Quendrel::LanguageHandler::LanguageHandler;
using Selector::ViewController;

// Drives the language selector through the home screen: a test sets device language, location and
// progress, loads home so the first-launch check runs, then picks a language and presses Continue.
// Preferences last between home loads within a test, which is how a stored choice is seen to end
// the check. This many frames lets a popup's fade finish, so tests step by it before looking at
// what is open.
constexpr int FadeFrames = 30;

class LanguageSelectorTest : public SettingsTest {
protected:
    // A location stored just now, as the last answer of the location service.
    static void StoreLocation(const std::string& countryCode) {
        Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_KEY, countryCode);
        // The time is saved next to the country, as the text of its binary form, so the location
        // reads as a recent answer.
        Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_REFRESH_KEY,
                                       std::to_string(Engine::Time::LocalNow().ToBinary()));
    }
    // The home screen (entered again when it is up) at `progress`, the device speaking `device`, located in
    // `country` (none: never located).
    void HomeWith(Language device, std::optional<std::string> country, int progress = 2) {
        // Only the first call boots the project. Later calls enter home again with the preferences
        // kept, so a test can check what one visit left for the next.
        if (!_booted) BootToProject();
        _booted = true;
        Kovrin::Tamber::Core::UserData::SetProgress(progress);
        Localization::SystemLanguage = device;
        // Both the held location and the stored keys are cleared, so a country from an earlier
        // call cannot leak into a "never located" case.
        GeoLocation::ResetForTesting();
        Engine::PlayerPrefs::DeleteKey(GeoLocation::GEOLOCATION_LATEST_KEY);
        Engine::PlayerPrefs::DeleteKey(GeoLocation::GEOLOCATION_REFRESH_KEY);
        if (country) StoreLocation(*country);
        // Comes last because the first-launch check runs as home starts and must find progress,
        // device language and location in place.
        LoadHome();
    }
    static bool SelectorOpen() { return SelectorView() != nullptr; }
    static std::vector<Language> Languages(const std::vector<Selector::Components::LanguageButton*>& buttons) {
        std::vector<Language> languages;
        for (const auto* button : buttons) languages.push_back(button->GetLanguage());
        return languages;
    }
    // The buttons exist even while hidden and differ only in opacity; the threshold leaves room
    // for rounding at the end of a fade.
    static bool Visible(const Selector::Components::LanguageButton* button) { return button->Group()->Alpha() > 0.99f; }
    void Choose(Language language) {
        for (auto* button : SelectorView()->LanguageButtons()) {
            // Raises the button's event directly instead of clicking, so a language still hidden
            // behind the toggle can be chosen too.
            if (button->GetLanguage() == language) button->LanguageButtonClicked.Invoke(language);
        }
        // Also catches a language that has no button, since the selection would then stay as it
        // was.
        ASSERT_EQ(SelectorView()->SelectedLanguage(), language);
    }
    void Continue() { SelectorView()->Continue()->OnClick.Invoke(); }
    static bool GameplayActive() { return Engine::SceneManager::GetActiveScene().name == "Gameplay"; }
    void LeaveGameplay() {
        // Lets a test call this whether or not the level was reached.
        if (!GameplayActive()) return;
        Lexaline::Core::SceneController::LoadMainMenu();
        driver.Step(2);
    }

private:
    // Set by the first HomeWith, so the project is booted once per test.
    bool _booted = false;
};

TEST_F(LanguageSelectorTest, TheFirstLaunchCheckOpensTheSelectorOnlyWithoutAMatchAndStoresNothingOnAMatch) {
    struct Case {
        const char* name;
        Language device;
        std::optional<std::string> country;
        bool forced;
    };
    // A match needs the device language among the country's languages. Spanish passes with no
    // location because the US entry lists it; English in Turkey does not match, and Japanese is
    // not an offered language, so both force the selector.
    const std::vector<Case> cases{
        {"Spanish device in Spain", Language::Spanish, "ES", false},
        {"country code of another case", Language::Spanish, "es", false},
        {"Japanese device", Language::Japanese, "US", true},
        {"empty country code", Language::English, "", true},
        {"unknown country code", Language::English, "ZZ", true},
        {"never located: the US entry", Language::Spanish, std::nullopt, false},
        {"English device in Turkey", Language::English, "TR", true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        HomeWith(entry.device, entry.country);
        EXPECT_EQ(SelectorOpen(), entry.forced);
        EXPECT_EQ(LanguageSelector()->IsForced(), entry.forced);
        EXPECT_EQ(MainMenuAnimationGate::IsUiHidden(), entry.forced);
        // Holds for forced cases as well, because nothing is stored until Continue. That is what
        // lets the check run afresh for each case.
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ViewController::LANGUAGE_EVER_SELECTED_KEY));
        EXPECT_EQ(EventCount(ViewController::OPENED_VIEW_EVENT_KEY), entry.forced ? 1 : 0);
        if (entry.forced) {
            // Forced: first-run texts, no close overlay, and the device language (English for any other) on top.
            EXPECT_TRUE(SelectorView()->FtueTitle()->GetGameObject()->ActiveSelf());
            // The first-run title and the normal title exclude each other.
            EXPECT_FALSE(SelectorView()->Title()->GetGameObject()->ActiveSelf());
            EXPECT_EQ(Overlay("LanguageSelectorSafeAreaView"), nullptr);
            EXPECT_EQ(SelectorView()->LanguageButtons().front()->GetLanguage(),
                      entry.device == Language::Japanese ? Language::English : entry.device);
        }
        // Without this the opened events would add up over the cases, and the expected 0 or 1
        // would fail after the first forced one.
        events.clear();
    }
}

TEST_F(LanguageSelectorTest, AMatchStoresNothingSoTheCheckRunsAgainAndAStoredChoiceEndsIt) {
    HomeWith(Language::Spanish, "ES");
    EXPECT_FALSE(SelectorOpen());
    HomeWith(Language::Spanish, "DE");  // the reported country changed: the next home start asks
    EXPECT_TRUE(SelectorOpen());
    Continue();
    driver.Step(FadeFrames);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(ViewController::LANGUAGE_EVER_SELECTED_KEY));
    // Device and country still disagree here, as on the load that opened the selector, so only the
    // stored key can keep it closed.
    LoadHome();
    EXPECT_FALSE(SelectorOpen());
}

TEST_F(LanguageSelectorTest, CountryIdsMatchIgnoringCaseButOnlyExactIdsAreListedAndTheTopNeverRepeats) {
    // The available languages come from the parsed data, so this has to run before they are read.
    LanguageHandler::ParseLangData();
    // "fr" differs from the real id in case only, while " DE" has a leading space. Matching
    // ignores case but does not trim, so French matches and German does not; listing needs the
    // exact id, so neither is listed.
    const Country lowerCase{"XX", {"fr", " DE"}};
    EXPECT_TRUE(Selector::HasFirstLaunchMatch(&lowerCase, Language::French, LanguageHandler::AvailableLanguages()));
    EXPECT_FALSE(Selector::HasFirstLaunchMatch(&lowerCase, Language::German, LanguageHandler::AvailableLanguages()));
    EXPECT_TRUE(Selector::CountryLanguages(&lowerCase).empty());
    EXPECT_EQ(LanguageHandler::SplitIds("TR,EN, DE"), (std::vector<std::string>{"TR", "EN", " DE"}));

    const auto& available = Selector::LanguageNamesUtility::GetAvailableLanguages();
    struct Case {
        Language selected, device;
        std::vector<Language> country;
        std::vector<Language> top;
    };
    // The top holds the device language, then a country language, then the selected one, with
    // repeats dropped. In the second row that gives French, German, English, and Italian goes to
    // the others. With all three the same, one button remains.
    const std::vector<Case> cases{
        {Language::English, Language::English, {Language::English}, {Language::English}},
        {Language::English, Language::French, {Language::German, Language::Italian},
         {Language::French, Language::German, Language::English}},
        {Language::Turkish, Language::Turkish, {}, {Language::Turkish}},
    };
    for (const Case& entry : cases) {
        const Selector::ButtonOrder order = Selector::BuildButtonOrder(entry.selected, entry.device, entry.country, available);
        EXPECT_EQ(order.top, entry.top);
        EXPECT_EQ(order.top.size() + order.others.size(), 7u);
        std::vector<Language> all = order.top;
        all.insert(all.end(), order.others.begin(), order.others.end());
        // std::unique finds only neighbouring duplicates, so the list is sorted first; getting the
        // end back means that no language appears twice.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
    }
    EXPECT_EQ(Selector::LanguageNamesUtility::GetLanguageName(Language::Russian), "Русский");
    EXPECT_EQ(Selector::LanguageNamesUtility::GetLanguageName(Language::Japanese), "");
}

TEST_F(LanguageSelectorTest, FromTheSettingsOneEnglishButtonShowsAndSixComeInBehindTheToggle) {
    HomeWith(Language::English, std::nullopt);  // the US entry: English, Spanish
    HomeSettings()->OpenView(true);
    driver.Step(FadeFrames);
    Click(HomeSettingsView()->LanguageButtonWidget()->GetGameObject());
    driver.Step(FadeFrames);
    ASSERT_TRUE(SelectorOpen());
    EXPECT_FALSE(LanguageSelector()->IsForced());
    ASSERT_NE(Overlay("LanguageSelectorSafeAreaView"), nullptr);
    const auto& buttons = SelectorView()->LanguageButtons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_EQ(buttons[0]->GetLanguage(), Language::English);
    EXPECT_EQ(buttons[0]->Label(), "English");
    EXPECT_TRUE(Visible(buttons[0]));
    // Spanish is one of these six although the US entry names it, as English alone takes the top.
    EXPECT_EQ(SelectorView()->OtherLanguageButtons().size(), 6u);
    for (const auto* other : SelectorView()->OtherLanguageButtons()) EXPECT_FALSE(Visible(other));

    Click(SelectorView()->OtherLanguages()->GetGameObject());
    // The toggle is disabled for the length of the slide and enabled again once the buttons are
    // in.
    EXPECT_FALSE(SelectorView()->OtherLanguages()->ButtonEnabled());
    Click(SelectorView()->OtherLanguages()->GetGameObject());  // ignored while the slide runs
    driver.Step(FadeFrames);
    EXPECT_TRUE(SelectorView()->IsOtherLanguagesVisible());
    EXPECT_TRUE(SelectorView()->OtherLanguages()->ButtonEnabled());
    for (const auto* other : SelectorView()->OtherLanguageButtons()) EXPECT_TRUE(Visible(other));

    // A tap previews the texts in that language; nothing changes before Continue.
    Choose(Language::German);
    EXPECT_EQ(SelectorView()->Title()->Text(), "Sprache");
    EXPECT_EQ(Lexaline::Core::LocalizationController::GetLanguage(), Language::English);
}

TEST_F(LanguageSelectorTest, ContinueWithTheSameLanguageUnforcedOnlyClosesAndTheHomeInterfaceComesBack) {
    HomeWith(Language::English, std::nullopt);
    // Counting starts once home is up, so the single show expected below comes from closing the
    // selector.
    CountSignals();
    LanguageSelector()->OpenView(true);
    driver.Step(FadeFrames);
    Continue();
    driver.Step(FadeFrames);
    EXPECT_FALSE(SelectorOpen());
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(ViewController::LANGUAGE_EVER_SELECTED_KEY));
    // Pressing Continue stores the choice even when it changes nothing, but the event is logged
    // only for a new language or a forced choice, and this is neither.
    EXPECT_EQ(EventCount(ViewController::LANGUAGE_SELECTED_EVENT_KEY), 0);
    EXPECT_EQ(shows, std::vector<float>{0.3f});
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
}

TEST_F(LanguageSelectorTest, ANewLanguageAtProgressZeroIsAnnouncedDropsTheLevelInProgressAndGoesThroughTheWelcome) {
    HomeWith(Language::Japanese, "JP", 0);
    ASSERT_TRUE(SelectorOpen());
    int changes = 0;
    const auto counter = Engine::Callback<void()>::Lambda([&changes] { ++changes; }, "CountChanges", this);
    Scene()->FollowEvent<Lexaline::GlobalSignals::Setting::LanguageChanged>(counter, nullptr);
    // Stands for a level begun in the old language; its saved state must not survive into the
    // French level set.
    PersistentDataService::SaveData("level_in_progress", 5, PersistentDataService::InLevelDataDomain);
    Choose(Language::French);
    Continue();
    // No frame has been stepped since Continue, so the announcement, the language change and the
    // removal of the saved level all happen within the press itself.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Lexaline::Core::LocalizationController::GetLanguage(), Language::French);
    EXPECT_FALSE(PersistentDataService::DataExists("level_in_progress", PersistentDataService::InLevelDataDomain));
    EXPECT_EQ(EventCount(ViewController::LANGUAGE_SELECTED_EVENT_KEY), 1);
    EXPECT_NE(Engine::GameObject::Find("WelcomeView"), nullptr);
    driver.Step(FadeFrames);
    EXPECT_FALSE(SelectorOpen());  // closed at once once the welcome had faded in
    // Runs until the level scene is active, with a limit of 300 frames so a welcome that never
    // ends fails the test instead of hanging it.
    for (int frame = 0; frame < 300 && !GameplayActive(); ++frame) driver.Step();
    EXPECT_TRUE(GameplayActive());
    auto* levels = Child("ProjectContext")->Resolve<Lexaline::Levels::ILevelDataProvider>(nullptr, std::nullopt, true);
    // Level collection names start with the language code and an underscore, so "FR_" shows that
    // the French set was loaded.
    EXPECT_EQ(levels->LevelCollectionName().substr(0, 3), "FR_");
    LeaveGameplay();
}

TEST_F(LanguageSelectorTest, AForcedChoiceAtALaterProgressFadesOutAndTheHomeInterfaceFadesIn) {
    HomeWith(Language::Japanese, "JP", 2);
    ASSERT_TRUE(SelectorOpen());
    CountSignals();
    Continue();  // English, the current language: logged because forced
    EXPECT_EQ(EventCount(ViewController::LANGUAGE_SELECTED_EVENT_KEY), 1);
    driver.Step(FadeFrames);
    EXPECT_FALSE(SelectorOpen());
    // Progress decides the path: at 0 Continue leads into the first level, while at 2 the player
    // stays at home.
    EXPECT_FALSE(GameplayActive());
    EXPECT_EQ(shows, std::vector<float>{0.3f});
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
}

// Every text shown under `root` that is active: none is the missing-text mark or a bare key.
void ExpectResolvedTexts(Engine::GameObject* root, const std::string& where) {
    ASSERT_NE(root, nullptr) << where;
    std::vector<Engine::GameObject*> pending{root};
    int texts = 0;
    while (!pending.empty()) {
        Engine::GameObject* object = pending.back();
        pending.pop_back();
        // Skips the whole subtree, since children are pushed only further down. Checking each
        // object's own flag is therefore enough to leave out texts under an inactive parent.
        if (!object->ActiveSelf()) continue;
        if (auto* text = object->GetComponent<Engine::Text>(); text && text->Enabled()) {
            ++texts;
            EXPECT_EQ(text->GetText().find("%@"), std::string::npos) << where << ": " << object->Name();
            // rfind with position 0 tests for a prefix only, so a text fails when it begins like a
            // key, not when it mentions one later.
            EXPECT_NE(text->GetText().rfind("lexaline_", 0), 0u) << where << ": " << object->Name();
        }
        for (Engine::GameObject* child : object->Children()) pending.push_back(child);
    }
    // A screen without a single text would otherwise pass every check above.
    EXPECT_GT(texts, 0) << where;
}

TEST_F(LanguageSelectorTest, SwitchingThroughAllSevenLanguagesResolvesEveryVisibleTextAndLoadsEachLevelSet) {
    HomeWith(Language::English, std::nullopt);
    // Resolved once from the project context and kept through the loop, so each switch must show
    // up in this same provider.
    auto* levels = Child("ProjectContext")->Resolve<Lexaline::Levels::ILevelDataProvider>(nullptr, std::nullopt, true);
    // Home starts in English, so French comes first and English last: every pass is then a real
    // change of language.
    for (Language language : {Language::French, Language::German, Language::Italian, Language::Russian,
                              Language::Spanish, Language::Turkish, Language::English}) {
        const std::string code = Lexaline::Core::LocalizationExtensions::LanguageCode(language);
        SCOPED_TRACE(code);
        HomeSettings()->OpenView(true);
        driver.Step(FadeFrames);
        Click(HomeSettingsView()->LanguageButtonWidget()->GetGameObject());
        driver.Step(FadeFrames);
        ASSERT_TRUE(SelectorOpen());
        Choose(language);
        Continue();
        driver.Step(FadeFrames);
        EXPECT_EQ(Lexaline::Core::LocalizationController::GetLanguage(), language);
        EXPECT_EQ(levels->LevelCollectionName().substr(0, 3), code + "_");
        // Home is checked after the selector has closed, then the settings are opened again
        // because their texts must be looked at in the new language too.
        ExpectResolvedTexts(Engine::GameObject::Find("MainMenuScene"), "home");

        HomeSettings()->OpenView(true);
        driver.Step(FadeFrames);
        ExpectResolvedTexts(HomeSettingsView()->GetGameObject(), "settings");
        Click(HomeSettingsView()->SupportButtonWidget()->GetGameObject());
        driver.Step(FadeFrames);
        ExpectResolvedTexts(SupportView()->GetGameObject(), "support");
        // The first back returns from support to the settings, the second closes the settings, so
        // the next pass starts from a bare home screen.
        PressBack();
        driver.Step(FadeFrames);
        PressBack();
        driver.Step(2);
        ASSERT_EQ(HomeSettingsView(), nullptr);
    }
}

}  // namespace
