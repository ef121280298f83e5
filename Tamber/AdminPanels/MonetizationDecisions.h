#pragma once
// The ads page's decisions, apart from its buttons and texts.
// - The forced-ads cycle: no switch -> on ("ON") -> off ("OFF") -> no switch ("-").
// - The mediation overlays: three buttons (single MAX, single AdMob, both) each force a mediation by overriding the
//   remote value "DUZ_mediation_rules" with its JSON text. Pressing the button whose overlay is shown removes the
//   override and leaves the ad managers alone; pressing another replaces the override, shows only its overlay and
//   asks for the ad managers to be rebuilt. When the page is shown, the overlays follow the override in force.
// - The test-suite labels: one per mediation name, cut to 5 characters when there are fewer than 5 names and to 3
//   otherwise, upper case, then " DBG" with more than 3 names and " DEBUG" with 3 or fewer.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kovrin::Tamber::Admin {

struct ForcedAdsStep {
    std::optional<bool> next;  // the switch to store; nullopt: revoke it
    std::string text;          // "ON", "OFF" or "-"
};
// The step after the current switch (nullopt: none stored).
ForcedAdsStep NextForcedAdsStep(std::optional<bool> current);
// The status word of a switch.
std::string ForcedAdsText(std::optional<bool> current);

enum class MediationButton { Max = 0, Admob = 1, Both = 2 };
using MediationOverlays = std::array<bool, 3>;  // indexed by MediationButton

struct MediationDecision {
    std::optional<std::string> overrideText;  // nullopt: remove the override
    bool rebuildAdManagers = false;
    MediationOverlays overlays{};
};

class MediationOverride {
public:
    static constexpr const char* KEY = "DUZ_mediation_rules";

    // The JSON texts of the three buttons: single MAX, single AdMob, MAX then AdMob.
    MediationOverride(std::string maxJson, std::string admobJson, std::string bothJson);

    MediationDecision Press(MediationButton button, const MediationOverlays& overlays) const;
    // The overlays for the override in force (nullopt: none): all hidden without one; only the matching one for a
    // known text; unchanged for any other text.
    MediationOverlays CheckButtonStatus(const std::optional<std::string>& current,
                                        const MediationOverlays& overlays) const;

    // Applies a decision: the override through `set`/`remove`, then the rebuild.
    static void Apply(const MediationDecision& decision, const std::function<void(const std::string&)>& set,
                      const std::function<void()>& remove, const std::function<void()>& rebuild);

private:
    std::array<std::string, 3> _json;
};

std::vector<std::string> TestSuiteLabels(const std::vector<std::string>& mediationOrder);

}  // namespace Kovrin::Tamber::Admin
