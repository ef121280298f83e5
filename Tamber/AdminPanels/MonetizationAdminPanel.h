#pragma once
// The admin panel's ads page on the engine widgets, over the decisions of MonetizationDecisions.h. Its buttons force
// a mediation (through the "DUZ_mediation_rules" override, rebuilding the ad managers when one is set), cycle the
// forced-ads switch, switch the no-ads and pro rights, add test revenue and progress, drive the banner, show an
// interstitial or a rewarded ad ("Admin"), open each mediation's test suite and switch the screenshot button. Each
// time it is shown it refreshes the statistics, then the status texts, then the mediation overlays.

#include <array>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Tamber/AdminPanels/MonetizationDecisions.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Admin {

class MonetizationAdminPanel : public Engine::Component {
public:
    // The JSON texts of the three mediation buttons, from the ad flow's sample configurations.
    static MediationOverride Mediations();

    void BuildWidgets();

    void ActivateMediation(MediationButton button);
    void CycleAdStatus();
    void SwitchNoAds();
    void SwitchPro();
    // Flips the admin mode's simulated purchase outcome between Succeeded ("BUY") and Unknown ("FAIL").
    void SwitchPurchaseResult();
    static std::string PurchaseResultText();
    void AddAdRevenue();
    void AddPurchaseRevenue();
    void AddProgress();
    void ShowInterstitial();
    void ShowRewarded();
    void SwitchScreenshotButton();
    // Statistics, status texts, overlays.
    void Refresh();

    Engine::Button* MediationButtonOf(MediationButton button) const { return _mediationButtons[Index(button)]; }
    const MediationOverlays& Overlays() const { return _overlays; }
    const std::vector<Engine::Button*>& TestSuiteButtons() const { return _testSuiteButtons; }

    Engine::Button* _adStatusButton = nullptr;
    Engine::Text* _adStatusText = nullptr;
    Engine::Text* _noAdsText = nullptr;
    Engine::Text* _proText = nullptr;
    Engine::Text* _purchaseResultText = nullptr;
    Engine::Text* _adRevenueText = nullptr;
    Engine::Text* _purchaseRevenueText = nullptr;
    Engine::Text* _progressText = nullptr;
    Engine::Text* _statisticsText = nullptr;
    Engine::Text* _screenshotText = nullptr;

protected:
    void Start() override;
    void OnEnable() override;

private:
    static std::size_t Index(MediationButton button) { return static_cast<std::size_t>(button); }
    void ShowOverlays();
    void RefreshStatistics();
    void RefreshStatus();

    std::array<Engine::Button*, 3> _mediationButtons{};
    std::array<Engine::GameObject*, 3> _overlayObjects{};
    MediationOverlays _overlays{};
    std::vector<Engine::Button*> _testSuiteButtons;
    bool _started = false;
};

}  // namespace Kovrin::Tamber::Admin
