/*
 * Gathers what the settings tests look at: popup views found by object name, controllers resolved
 * from their scene contexts, and running lists of signals and analytics events. Event names are
 * recorded for the whole life of the fixture, because the constructor sets the shared analytics
 * sink and the destructor clears it. Signal durations are recorded only once a test has called
 * CountSignals, which subscribes through the scene. The view finders give null when no object of
 * that name is found, so tests can use them to tell whether a popup is there.
 */
#pragma once
// A settings test on the home screen (see HomeFixture.h): the home settings, support topics and language selector
// reached through the scene, the ShowMainMenuUi / HideMainMenuUi signals counted with their durations, and the
// analytics events named as they are logged.

#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenu/LanguageSelector/LanguageSelector.h"
#include "_Game/Settings/Gameplay/GameplaySettings.h"
#include "_Game/Settings/MainMenu/MainMenuSettings.h"
#include "_Game/Settings/Support/Support.h"
#include "tests/game_home/HomeFixture.h"

namespace SettingsTesting {

namespace Settings = Lexaline::Settings;
namespace Selector = Lexaline::MainMenu::LanguageSelector;
using Lexaline::GlobalSignals::MainMenu::HideMainMenuUi;
using Lexaline::GlobalSignals::MainMenu::ShowMainMenuUi;

class SettingsTest : public HomeTesting::HomeTest {
protected:
    SettingsTest() : SettingsTest(Engine::Testing::TestDriver::Options{}) {}
    explicit SettingsTest(Engine::Testing::TestDriver::Options options) : HomeTest(std::move(options)) {
        // The sink is one shared slot that holds a raw pointer to this fixture, so the destructor
        // must clear it or later events would write into a dead object.
        Kovrin::Tamber::GameData::Analytics::EventSink =
            [this](std::string_view name, const Kovrin::Tamber::GameData::Analytics::Parameters&) {
                // The name arrives as a view and is copied into a string here; the parameters are
                // dropped, so tests can check which events were logged but not their values.
                events.emplace_back(name);
            };
    }
    ~SettingsTest() override { Kovrin::Tamber::GameData::Analytics::EventSink = nullptr; }

    template <class T>
    static T* Find(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static Settings::MainMenu::View* HomeSettingsView() { return Find<Settings::MainMenu::View>("MainMenuSettingsView"); }
    static Settings::Support::View* SupportView() { return Find<Settings::Support::View>("SupportView"); }
    static Selector::View* SelectorView() { return Find<Selector::View>("LanguageSelectorView"); }
    static Settings::Base::CloseOverlayView* Overlay(const std::string& name) {
        return Find<Settings::Base::CloseOverlayView>(name);
    }
    static Settings::MainMenu::ViewController* HomeSettings() {
        return Child("SettingsContext")->Resolve<Settings::MainMenu::ViewController>(nullptr, std::nullopt, true);
    }
    static Selector::ViewController* LanguageSelector() {
        return Child("LanguageSelectorContext")->Resolve<Selector::ViewController>(nullptr, std::nullopt, true);
    }
    // The opacity of a popup's scrim layer; -1 without the popup.
    static float TintAlpha(Engine::Component* view) {
        // -1 lies outside the range of an opacity, so a missing popup or a popup without a tint
        // can't be mistaken for a fully clear scrim, which reads 0.
        if (!view) return -1;
        for (Engine::GameObject* child : view->GetGameObject()->Children()) {
            if (child->Name() == "Tint") return child->GetComponent<Engine::CanvasGroup>()->Alpha();
        }
        return -1;
    }

    // Follows the home interface's signals from here on.
    void CountSignals() {
        _show = Engine::Callback<void(const ShowMainMenuUi&)>::Lambda(
            [this](const ShowMainMenuUi& signal) { shows.push_back(signal.Duration); }, "CountShow", this);
        _hide = Engine::Callback<void(const HideMainMenuUi&)>::Lambda(
            [this](const HideMainMenuUi& signal) { hides.push_back(signal.Duration); }, "CountHide", this);
        Scene()->FollowEvent<ShowMainMenuUi>(_show, nullptr);
        Scene()->FollowEvent<HideMainMenuUi>(_hide, nullptr);
    }
    // Compares whole names, so an event whose name merely starts with the given text isn't
    // counted.
    int EventCount(const std::string& name) const {
        int count = 0;
        for (const std::string& event : events) count += event == name ? 1 : 0;
        return count;
    }

    std::vector<float> shows;
    std::vector<float> hides;
    std::vector<std::string> events;

private:
    Engine::Callback<void(const ShowMainMenuUi&)> _show;
    Engine::Callback<void(const HideMainMenuUi&)> _hide;
};

}  // namespace SettingsTesting
