#pragma once
// An offer test on the booted game: the simulated store as the purchaser's store, the offers' records given as
// remote values, the current level set before the home screen loads, and the support mail's links recorded (and
// read back decoded). Helpers reach the offers' controllers, views and bars, and let the manual clock run.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/MainMenu/RateUs/RateUs.h"
#include "_Game/MainMenu/RateUs/RateUsViews.h"
#include "_Game/MainMenu/RemoveAds/RemoveAds.h"
#include "_Game/MainMenu/RemoveAds/RemoveAdsView.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/SafeAreaInfo.h"
#include "tests/game_coins/CoinsFixture.h"

namespace OffersTesting {

namespace RemoveAds = Lexaline::MainMenu::RemoveAds;
namespace RateUs = Lexaline::MainMenu::RateUs;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Lexaline::Core::MainMenuAnimationGate;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

class RecordingOpener : public Kovrin::Tamber::Support::IUrlOpener {
public:
    void OpenURL(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;
};

// A link with every %XX turned back into its byte.
inline std::string Decoded(const std::string& link) {
    std::string out;
    for (std::size_t i = 0; i < link.size(); ++i) {
        if (link[i] == '%' && i + 2 < link.size()) {
            out.push_back(static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(link[i]);
        }
    }
    return out;
}

class OffersTest : public CoinsTesting::CoinsTest {
protected:
    OffersTest() { Kovrin::Tamber::Support::MailSender::SetUrlOpener(opener); }
    ~OffersTest() override {
        Lexaline::Utilities::SafeAreaInfo::TopPush = 0;
        Kovrin::Tamber::Support::MailSender::ResetForTesting();
        Kovrin::Tamber::Support::HelpCenter::ResetForTesting();
    }

    // The remote records of both offers (applied when the home screen's contexts initialise).
    static void Remote(const std::string& key, const std::string& record) {
        RemoteConfigManager::Values[key] = record;
        if (!RemoteConfigManager::FetchStatus.has_value()) RemoteConfigManager::CompleteFetch(true);
    }
    static void NoAdsOffer(const std::string& record) { Remote("noads_offer", record); }
    static void RateUsOffer(int level) { Remote("rateus_config", "{\"offerOneTimeLevel\":" + std::to_string(level) + "}"); }

    // Boots once (the purchaser ready unless `purchaserReady` is false), then enters the home screen at `level` with
    // the SDK progress count `progress` (2 or more: no first-run welcome).
    void Enter(int level, bool purchaserReady = true, int progress = 2) {
        Boot();
        if (!purchaserReady) CoinsTesting::IAP::Purchaser::Instance().Initialized = false;
        Kovrin::Tamber::Core::UserData::SetProgress(progress);
        Child("ProjectContext")
            ->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
            ->SetCurrentLevelIndex(level);
        LoadHome();
    }

    // Boots to the project context once, online, and waits for the purchaser.
    void Boot() {
        if (booted) return;
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The daily gift would open with the offers at every entry.
        RemoteConfigManager::Values["daily_gift_config"] =
            R"({"enabled":false,"showPopupAuto":false,"defaultRewards":[{"type":"free","currency":"coin","amount":1}]})";
        BootToProject();
        for (int i = 0; i < 600 && !CoinsTesting::IAP::Purchaser::Initialized(); ++i) driver.Step();
        booted = true;
    }

    static RemoveAds::ViewController* RemoveAdsOffer() {
        return Child("RemoveAdsContext")->Resolve<RemoveAds::ViewController>(nullptr, std::nullopt, true);
    }
    static RemoveAds::Controller* RemoveAdsRules() {
        return Child("RemoveAdsContext")->Resolve<RemoveAds::Controller>(nullptr, std::nullopt, true);
    }
    static RateUs::ViewController* RateUsPopup() {
        return Child("RateUsContext")->Resolve<RateUs::ViewController>(nullptr, std::nullopt, true);
    }
    static RateUs::FeedbackViewController* Feedback() {
        return Child("RateUsContext")->Resolve<RateUs::FeedbackViewController>(nullptr, std::nullopt, true);
    }
    template <class T>
    static T* Find(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static RemoveAds::View* RemoveAdsView() { return Find<RemoveAds::View>("RemoveAdsView"); }
    static RemoveAds::SafeArea::View* RemoveAdsBar() { return Find<RemoveAds::SafeArea::View>("RemoveAdsSafeAreaView"); }
    static RateUs::View* RateUsView() { return Find<RateUs::View>("RateUsView"); }
    static RateUs::SafeArea::View* RateUsBar() { return Find<RateUs::SafeArea::View>("RateUsSafeAreaView"); }
    static RateUs::FeedbackView* FeedbackView() { return Find<RateUs::FeedbackView>("RateUsFeedbackView"); }
    static RateUs::FeedbackSafeArea::View* FeedbackBar() {
        return Find<RateUs::FeedbackSafeArea::View>("RateUsFeedbackSafeAreaView");
    }

    // Runs the clock for `seconds` of frames.
    void Run(double seconds) { driver.Step(static_cast<int>(seconds * 60 + 0.5)); }

    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    bool booted = false;
};

}  // namespace OffersTesting
