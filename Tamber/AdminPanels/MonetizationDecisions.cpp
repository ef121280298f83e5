/*
 * Works out what a press should change and hands it back as plain values, without touching the
 * engine or any stored state. The caller passes the current state in, and a mediation decision
 * takes effect only through the functions given to Apply.
 */
#include "Tamber/AdminPanels/MonetizationDecisions.h"

#include <cctype>

namespace Kovrin::Tamber::Admin {

ForcedAdsStep NextForcedAdsStep(std::optional<bool> current) {
    if (!current) return {true, "ON"};
    if (*current) return {false, "OFF"};
    return {std::nullopt, "-"};
}

std::string ForcedAdsText(std::optional<bool> current) {
    if (!current) return "-";
    return *current ? "ON" : "OFF";
}

MediationOverride::MediationOverride(std::string maxJson, std::string admobJson, std::string bothJson)
    : _json{std::move(maxJson), std::move(admobJson), std::move(bothJson)} {}

MediationDecision MediationOverride::Press(MediationButton button, const MediationOverlays& overlays) const {
    const auto index = static_cast<std::size_t>(button);
    MediationDecision decision;
    decision.overlays = overlays;
    // The flags passed in decide this, not the override in force. The decision keeps no text,
    // which Apply takes as a removal.
    if (overlays[index]) {
        decision.overlays[index] = false;
        return decision;
    }
    decision.overlays = {};
    decision.overlays[index] = true;
    decision.overrideText = _json[index];
    decision.rebuildAdManagers = true;
    return decision;
}

MediationOverlays MediationOverride::CheckButtonStatus(const std::optional<std::string>& current,
                                                       const MediationOverlays& overlays) const {
    if (!current) return {};
    for (std::size_t i = 0; i < _json.size(); ++i) {
        // The whole text must match; a difference in spacing alone makes it an unknown override.
        if (*current != _json[i]) continue;
        MediationOverlays shown{};
        shown[i] = true;
        return shown;
    }
    return overlays;
}

void MediationOverride::Apply(const MediationDecision& decision, const std::function<void(const std::string&)>& set,
                              const std::function<void()>& remove, const std::function<void()>& rebuild) {
    // The override changes before the rebuild, so the rebuild can see it. An empty rebuild is
    // skipped, but set and remove are called unchecked and must be callable.
    if (decision.overrideText) {
        set(*decision.overrideText);
    } else {
        remove();
    }
    if (decision.rebuildAdManagers && rebuild) rebuild();
}

std::vector<std::string> TestSuiteLabels(const std::vector<std::string>& mediationOrder) {
    const std::size_t count = mediationOrder.size();
    // "admob" becomes "ADMOB DEBUG" among two names, "ADMOB DBG" among four and "ADM DBG" among
    // five.
    const std::size_t length = count < 5 ? 5 : 3;
    const char* suffix = count > 3 ? " DBG" : " DEBUG";
    std::vector<std::string> labels;
    for (const std::string& name : mediationOrder) {
        std::string label = name.substr(0, length);
        // toupper is undefined for negative values, hence the unsigned char.
        for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        labels.push_back(label + suffix);
    }
    return labels;
}

}  // namespace Kovrin::Tamber::Admin
