/*
 * Checks the decision logic behind the ads page without an engine: the forced-ads cycle, the
 * mediation override and the test-suite button labels. The functions get the current state as an
 * argument and return the next one, so the tests carry it from call to call themselves. Effects
 * are passed in as callbacks, which lets a test record them as text and compare their order.
 */
#include <gtest/gtest.h>

#include "Tamber/AdminPanels/MonetizationDecisions.h"

namespace {

using namespace Kovrin::Tamber::Admin;

TEST(ForcedAdsCycleTest, ThreePressesPassOnOffDashAndLeaveNoSwitch) {
    std::optional<bool> stored;
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        const ForcedAdsStep step = NextForcedAdsStep(stored);
        stored = step.next;
        texts.push_back(step.text);
        // The text for the stored value must match the one the step gave, or a reopened page would
        // show a different word than the press did.
        EXPECT_EQ(ForcedAdsText(stored), step.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"ON", "OFF", "-"}));
    EXPECT_FALSE(stored.has_value());
}

TEST(MediationOverrideTest, PressingTheShownButtonRemovesWithoutRebuildAndAnotherReplacesAndRebuilds) {
    const MediationOverride rules("{max}", "{admob}", "{both}");
    std::vector<std::string> calls;
    // Each callback appends a word to `calls`, so the final comparison covers order as well as
    // absence: no "remove" when Admob replaces Max, no "rebuild" after the removal.
    const auto apply = [&](const MediationDecision& d) {
        MediationOverride::Apply(
            d, [&](const std::string& text) { calls.push_back("set " + text); },
            [&] { calls.push_back("remove"); }, [&] { calls.push_back("rebuild"); });
    };
    MediationOverlays overlays{};
    auto d = rules.Press(MediationButton::Max, overlays);
    apply(d);
    EXPECT_EQ(d.overlays, (MediationOverlays{true, false, false}));

    d = rules.Press(MediationButton::Admob, d.overlays);
    apply(d);
    EXPECT_EQ(d.overlays, (MediationOverlays{false, true, false}));

    // Admob's overlay is on at this point, so the same button now means removal.
    d = rules.Press(MediationButton::Admob, d.overlays);
    apply(d);
    EXPECT_EQ(d.overlays, (MediationOverlays{false, false, false}));
    EXPECT_EQ(calls, (std::vector<std::string>{"set {max}", "rebuild", "set {admob}", "rebuild", "remove"}));
}

TEST(MediationOverrideTest, OverlaysFollowTheOverrideInForce) {
    const MediationOverride rules("{max}", "{admob}", "{both}");
    // Two overlays are on at once here, so the last check can tell "left as it was" from a result
    // worked out anew.
    const MediationOverlays before{true, true, false};
    EXPECT_EQ(rules.CheckButtonStatus(std::nullopt, before), (MediationOverlays{}));
    EXPECT_EQ(rules.CheckButtonStatus("{both}", before), (MediationOverlays{false, false, true}));
    EXPECT_EQ(rules.CheckButtonStatus("{max}", before), (MediationOverlays{true, false, false}));
    EXPECT_EQ(rules.CheckButtonStatus("{other}", before), before);
}

TEST(TestSuiteLabelsTest, LabelsAreCutByTheNumberOfMediations) {
    const std::vector<std::string> six{"max", "admob", "levelplay", "alpha", "bravo", "charlie"};
    // Six names give three letters and "DBG"; two names give up to five letters and "DEBUG", so
    // "levelplay" turns into "LEVEL DEBUG" and "max" stays whole.
    EXPECT_EQ(TestSuiteLabels(six), (std::vector<std::string>{"MAX DBG", "ADM DBG", "LEV DBG", "ALP DBG", "BRA DBG",
                                                               "CHA DBG"}));
    EXPECT_EQ(TestSuiteLabels({"max", "levelplay"}), (std::vector<std::string>{"MAX DEBUG", "LEVEL DEBUG"}));
    // Four names: 5 characters but the short suffix.
    EXPECT_EQ(TestSuiteLabels({"abcdefg", "b", "c", "d"})[0], "ABCDE DBG");
}

}  // namespace
