#pragma once
// The daily-gift view tests' world: a booted player on the 375 x 812 reference screen (or a multiple of it, the canvas
// scaled up) stepped in frames of 1/100 s, an event system and an overlay canvas of scale 1 (canvas units are screen
// pixels), the game's routine runner, text tables of their own for the popup's keys, the placeholder meta place, and a
// scripted rewarded ad (ready or not) behind the game's gate with the device online.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Debug.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/AnimationConstants/DailyGiftAnimationConstants.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/support/TestDriver.h"

namespace DailyGiftViewsTest {

using Lexaline::AnimationConstants::DailyGiftAnimationConstants;
using Lexaline::MetaContracts::MetaPlaceData;

// The texts the tests read, by key.
inline const std::map<std::string, std::string>& Texts() {
    static const std::map<std::string, std::string> texts = {
        {"lexaline_daily_gift_gift", "Gift"},
        {"lexaline_daily_gift_watch_ad", "Watch"},
        {"lexaline_daily_gift_loading", "Loading"},
        {"lexaline_daily_gift_locked_info", "Claim the gift above first"},
        {"lexaline_daily_gift_stage_b_title", "Daily gifts"},
        {"lexaline_daily_gift_stage_b_description", "New gifts every day"},
        {"lexaline_daily_gift_stage_b_other_offers", "More offers"},
        {"lexaline_daily_gift_stage_a_button", "Claim"},
        {"lexaline_daily_gift_all_claimed_title", "All claimed"},
        {"lexaline_daily_gift_all_claimed_description", "Come back tomorrow"},
        {"lexaline_daily_gift_all_claimed_button", "Back"},
    };
    return texts;
}

// A stored value of the daily-gift constants changed, as the asset data would.
template <class T>
void SetStored(DailyGiftAnimationConstants& constants, std::string_view field, T value) {
    auto visit = [&](std::string_view name, auto& stored) {
        if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, T>) {
            if (name == field) stored = value;
        }
    };
    constants.VisitFields(visit);
}

class DailyGiftViewsFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 0.01;

    // `pixelsPerUnit` > 1: a larger screen with the reference canvas scaled up to it.
    explicit DailyGiftViewsFixture(int pixelsPerUnit = 1) : driver(Options(pixelsPerUnit)) {
        Kovrin::Tamber::Tools::Localization::Tables tables;
        auto& english = tables[Kovrin::Tamber::Tools::Language::English];
        for (const auto& [key, text] : Texts()) english[key] = text;
        Kovrin::Tamber::Tools::Localization::SetTables(tables);
        MetaPlaceData::ResetForTesting();
        Lexaline::Core::OpenedPopups::ResetForTesting();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Lexaline::Economy::RewardedAdGate::ReadinessHook = [this] { return adReady; };
        driver.Boot();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::GameObject::Create("RoutineRunner")->AddComponent<Lexaline::Core::RoutineRunner>();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        if (pixelsPerUnit > 1) canvasObject->AddComponent<Engine::CanvasScaler>();
        Engine::Canvas::ForceUpdateCanvases();
        root = Engine::RectTransform::Of(canvasObject);
    }
    ~DailyGiftViewsFixture() override {
        Lexaline::Economy::RewardedAdGate::ReadinessHook = nullptr;
        Kovrin::Tamber::Tools::Localization::SetTables(std::nullopt);
        MetaPlaceData::ResetForTesting();
        Lexaline::Core::OpenedPopups::ResetForTesting();
    }

    static Engine::Testing::TestDriver::Options Options(int pixelsPerUnit) {
        Engine::Testing::TestDriver::Options o;
        o.screenWidth = 375 * pixelsPerUnit;
        o.screenHeight = 812 * pixelsPerUnit;
        o.frameSeconds = Frame;
        return o;
    }

    static void SetOnline(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
    }

    void Frames(int count) { driver.Step(count, Frame); }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / Frame))); }
    // Marks the start of a timed sequence; Until(t) steps frames until t seconds of game time have passed since.
    void Mark() { _mark = Engine::Time::ScaledTime(); }
    void Until(double seconds) {
        while (Engine::Time::ScaledTime() - _mark < seconds - Frame / 2) Frames(1);
    }

    // The centre of a rectangle in screen pixels.
    static Engine::Vector2 Centre(const Engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // A press and a release at `at`, one frame each.
    void Tap(Engine::Vector2 at) {
        Engine::PointerScript script;
        script.Press(at).Release();
        script.Run([this] { Frames(1); });
    }

    Engine::LogCapture logs;
    Engine::Testing::TestDriver driver;
    Engine::RectTransform* root = nullptr;
    bool adReady = true;

private:
    double _mark = 0;
};

}  // namespace DailyGiftViewsTest
