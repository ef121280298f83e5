// The stored asset data and the members with behaviour: fresh assets of the classes without defaults hold zeros, the
// shipped data file replaces them with the chosen values, a faulty entry is reported and skipped, the daily gift's
// window count reads at least 1, and each QA setter changes exactly the value its property reads.

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Debug.h"
#include "_Game/AnimationConstants/AnimationAssets.h"
#include "tests/game_animation/AnimationTestSupport.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace AnimationTest;

// The kind of V picks the branch at compile time: a string counts as zero when it is empty, and
// every other type when it equals its value-initialized form, such as 0, 0.0f, false or the
// enumerator with the value 0. V therefore needs an operator==.
template <class V>
bool IsZero(const V& value) {
    if constexpr (std::is_same_v<V, std::string>) {
        return value.empty();
    } else {
        return value == V{};
    }
}

// The names of the values of `asset` that do not read as zero (Unset, false, empty).
template <class T>
std::vector<std::string> NonZero(const T& asset) {
    std::vector<std::string> names;
    // VisitProperties passes values of several types, so the visitor is a generic lambda and
    // IsZero is chosen anew for each type.
    auto visit = [&](const char* name, const auto& value) {
        if (!IsZero(value)) names.push_back(name);
    };
    asset.VisitProperties(visit);
    return names;
}

// The stored value of `field` as JSON (null when there is no such field); a float keeps its single precision, so
// that it compares equal to the data file's number read as a float.
template <class T>
nlohmann::json StoredValue(T& asset, const std::string& field, const nlohmann::json& expected) {
    // A default-constructed json is null. If no visited name matches `field`, null is returned and
    // compares unequal to any number or text in the data file, so a misspelt field fails the
    // caller's check.
    nlohmann::json found;
    auto visit = [&](const char* name, const auto& value) {
        if (field != name) return;
        using V = std::decay_t<decltype(value)>;
        // The enum is turned into its number, the form in which an ease is compared with the data
        // file.
        if constexpr (std::is_same_v<V, Ease>) {
            found = static_cast<int>(value);
        } else if constexpr (std::is_same_v<V, float>) {
            // JSON numbers with a fraction are held as doubles: 0.1 in the file is not equal to
            // 0.1f widened to double. When the float matches the expected number narrowed to
            // float, the expected JSON itself is returned so that the caller's comparison holds;
            // otherwise the actual float is returned and appears in the failure message. The
            // is_number test comes first because get<float> throws on a text.
            found = expected.is_number() && value == expected.get<float>() ? expected : nlohmann::json(value);
        } else {
            found = value;
        }
    };
    asset.VisitFields(visit);
    return found;
}

// The names come from VisitFields, so they are the stored field names that serve as keys in the
// data file, not the property names that NonZero reports.
template <class T>
std::vector<std::string> StoredFieldNames(T& asset) {
    std::vector<std::string> names;
    auto visit = [&](const char* name, auto&) { names.push_back(name); };
    asset.VisitFields(visit);
    return names;
}

// The set is only constructed and no data is applied to it, so what is read here comes from the
// classes themselves. Comparing with an empty vector, instead of testing for emptiness, makes a
// failure print the names that are not zero.
TEST(AnimationStoredDataTest, ClassesWithoutDefaultsStartWithZerosOnly) {
    const AnimationConstantsSet fresh;
    EXPECT_EQ(NonZero(*fresh.Hint), std::vector<std::string>{});
    EXPECT_EQ(NonZero(*fresh.LevelNotCompleteCheck), std::vector<std::string>{});
    EXPECT_EQ(NonZero(*fresh.LevelWin), std::vector<std::string>{});
}

TEST(AnimationStoredDataTest, TheShippedDataGivesEveryChosenValue) {
    // ShippedAssets belongs to the player, so the driver is created before the first call and, as
    // an earlier local, is destroyed only after the last use of `shipped`.
    Engine::Testing::TestDriver driver;
    const std::string text = ReadFile(ResourcePath("animation/AnimationConstantsData.json"));
    const nlohmann::json data = nlohmann::json::parse(text);
    // A separate set receives the same text directly, because ApplyStoredAssetData returns its
    // problems as a list, which can be checked here entry by entry.
    AnimationConstantsSet check;
    EXPECT_EQ(ApplyStoredAssetData(check, text), std::vector<std::string>{}) << "every entry applies";

    AnimationConstantsSet& shipped = ShippedAssets();
    EXPECT_EQ(&ShippedAssets(), &shipped) << "one set per player";
    int entries = 0;
    shipped.ForEach([&](const char* className, auto& asset, AssetContexts) {
        // The check must come before data[className]: `data` is const, and operator[] on a const
        // json needs the key to exist. Classes that the file does not mention are skipped.
        if (!data.contains(className)) return;
        for (const auto& [field, entry] : data[className].items()) {
            ++entries;
            EXPECT_EQ(StoredValue(*asset, field, entry["value"]), entry["value"]) << className << "." << field;
            EXPECT_FALSE(entry.value("reason", std::string()).empty()) << className << "." << field << " has a reason";
        }
    });
    // The sum, 49, guards the loop above. A class in the file whose name ForEach does not deliver
    // would be skipped without any failure, and the count would then fall short. The last addend
    // equals the twelve language selector fields listed below. Adding or removing an entry in the
    // data file means changing this sum.
    EXPECT_EQ(entries, 9 + 6 + 22 + 12);

    // Every stored value of the three classes without defaults is chosen, and the eleven list and move values and the
    // expanded arrow angle of the language selector.
    for (const char* className :
         {"HintAnimationConstants", "LevelNotCompleteCheckAnimationConstants", "LevelWinAnimationConstants"}) {
        // A name known only at run time cannot select a type, so ForEach hands over every asset
        // and the comparison picks one. Wrapping `name` in std::string compares the text rather
        // than the pointers.
        shipped.ForEach([&](const char* name, auto& asset, AssetContexts) {
            if (std::string(name) != className) return;
            // This runs from the class to the file, opposite to the loop above: a field newly
            // added to one of the three classes fails here until the data file gives it a value.
            for (const std::string& field : StoredFieldNames(*asset)) {
                EXPECT_TRUE(data[className].contains(field)) << className << "." << field << " has no chosen value";
            }
        });
    }
    // Only these twelve fields are required of the language selector, since its other values may
    // come from the defaults of the class.
    for (const char* field : {"_moveAmount", "_showMoveDuration", "_showMoveEase", "_hideMoveDuration", "_hideMoveEase",
                              "_showDelayMultiplier", "_showButtonsDuration", "_showButtonsEase",
                              "_hideDelayMultiplier", "_hideButtonsDuration", "_hideButtonsEase",
                              "_arrowExpandedRotation"}) {
        EXPECT_TRUE(data["LanguageSelectorAnimationConstants"].contains(field)) << field << " has no chosen value";
    }
    // The collapsed angle is not among the twelve required fields and keeps its default of 90,
    // while the expanded angle is and must read 270 once the data has been applied.
    EXPECT_EQ(shipped.LanguageSelector->ArrowCollapsedRotation(), 90.0f) << "table defaults stay";
    EXPECT_EQ(shipped.LanguageSelector->ArrowExpandedRotation(), 270.0f);
}

// Each case puts one valid entry, a piece swap speed of 99, beside one faulty entry. The whole
// problem text is compared, so rewording a message in ApplyStoredAssetData means changing it here
// too.
TEST(AnimationStoredDataTest, AFaultyEntryIsReportedAndTheOthersApply) {
    const std::string good = R"("PieceSwapAnimationConstants": {"speed": {"value": 99}})";
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    // Each text is joined from an opening brace, the good entry and a raw string that ends with
    // the outer closing brace. The ease number 4294967296 is 2 to the power 32: it is a valid JSON
    // integer, but cut down to 32 bits it would become 0, so it has to be refused by range and not
    // only by kind.
    const std::vector<Case> cases = {
        {"unknown class", "{" + good + R"(, "NoSuchAnimationConstants": {}})",
         "NoSuchAnimationConstants: no such animation-constants class"},
        {"unknown field", "{" + good + R"(, "HintAnimationConstants": {"_showLetterDuration": {"value": 1}}})",
         "HintAnimationConstants._showLetterDuration: no such stored field"},
        {"text into a float", "{" + good + R"(, "HintAnimationConstants": {"showLetterDuration": {"value": "slow"}}})",
         "HintAnimationConstants.showLetterDuration: a value of another kind (\"slow\")"},
        {"fraction into an int", "{" + good + R"(, "PieceRippleAnimationConstants": {"maxActiveRings": {"value": 1.5}}})",
         "PieceRippleAnimationConstants.maxActiveRings: a value of another kind (1.5)"},
        {"ease number beyond int",
         "{" + good + R"(, "PieceRippleAnimationConstants": {"animationEase": {"value": 4294967296}}})",
         "PieceRippleAnimationConstants.animationEase: a value of another kind (4294967296)"},
        {"number into a text",
         "{" + good + R"(, "BoardToDeckHintAnimationConstants": {"_returnSortingLayerName": {"value": 5}}})",
         "BoardToDeckHintAnimationConstants._returnSortingLayerName: a value of another kind (5)"},
        {"bare value without its entry object",
         "{" + good + R"(, "DailyGiftAnimationConstants": {"_windowVisibleCount": 3}})",
         "DailyGiftAnimationConstants._windowVisibleCount: not an object with a \"value\""},
        {"class entry not an object", "{" + good + R"(, "HintAnimationConstants": [1]})",
         "HintAnimationConstants: not an object of fields"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AnimationConstantsSet set;
        // Equality with a list of one element also proves that the good entry causes no problem of
        // its own and that the fault is reported once.
        EXPECT_EQ(ApplyStoredAssetData(set, test.text), std::vector<std::string>{test.problem});
        // The speed is 1500 without any data, so 99 shows that the good entry was applied in spite
        // of the fault.
        EXPECT_EQ(set.PieceSwap->speed, 99.0f);
        // The default text must survive, above all in the case that offers the number 5 for this
        // field.
        EXPECT_EQ(set.BoardToDeckHint->ReturnSortingLayerName(), "PiecesController");
        // Several cases aim at the hint class. Its values must all still be zero, so a refused
        // value leaves nothing half written.
        EXPECT_EQ(NonZero(*set.Hint), std::vector<std::string>{});
    }
    // A lone brace does not parse, while [] parses but is an array. Both end in the same single
    // problem, and no exception reaches the caller.
    for (const char* text : {"{", "[]", ""}) {
        AnimationConstantsSet set;
        EXPECT_EQ(ApplyStoredAssetData(set, text), std::vector<std::string>{"the stored asset data is not a JSON object"})
            << text;
    }
}

TEST(AnimationStoredDataTest, APlayersDataProblemsAreLoggedAsWarnings) {
    struct Case {
        const char* name;
        const char* data;  // null: no data file
        std::vector<std::string> warnings;
        // The speed expected afterwards: 99 when the good entry was applied, 1500 when the default
        // stayed.
        float speed;
    };
    const std::vector<Case> cases = {
        {"one faulty entry",
         R"({"PieceSwapAnimationConstants": {"speed": {"value": 99}, "_speed": {"value": 1}}})",
         {"Animation constants: PieceSwapAnimationConstants._speed: no such stored field"}, 99.0f},
        {"no data file", nullptr,
         {"Animation constants: no stored asset data \"AnimationConstantsData\"; the defaults stay."}, 1500.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Testing::TempDir resources;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the driver starts. With null data the directory stays empty.
        if (test.data) std::ofstream(resources.Path() / "AnimationConstantsData.json") << test.data;
        Engine::Testing::TestDriver::Options options;
        options.resourceDirectory = resources.String();
        // Each case needs a driver of its own, because the set is kept per player; with a shared
        // one the second case would still read 99 instead of 1500.
        Engine::Testing::TestDriver driver(options);
        // The capture has to be open before ShippedAssets is called, since the warnings are logged
        // during that call.
        Engine::LogCapture log;
        AnimationConstantsSet& shipped = ShippedAssets();
        EXPECT_EQ(log.Texts(Engine::LogType::Warning), test.warnings);
        EXPECT_EQ(shipped.PieceSwap->speed, test.speed);
    }
}

TEST(AnimationStoredDataTest, WindowVisibleCountReadsAtLeastOne) {
    // Pairs of stored and read values: 0 and -3 are raised to 1, 1 is the boundary, and 2 and 4
    // pass unchanged, so there is a lower limit but none up to 4 from above.
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {0, 1}, {-3, 1}, {2, 2}, {4, 4}};
    for (const auto& [stored, read] : cases) {
        DailyGiftAnimationConstants gift;
        // The value is written by its stored field name, which places 0 and -3 in the field
        // itself; the limit is then seen to act when the property is read.
        SetStored(gift, "_windowVisibleCount", stored);
        EXPECT_EQ(gift.WindowVisibleCount(), read) << "stored " << stored;
    }
}

// Each setter changes the value its property reads next, and no other value.
template <class T>
void ExpectSettersChangeOnlyTheirValue(const std::vector<std::pair<void (T::*)(float), float (T::*)() const>>& cases) {
    const T fresh;
    std::vector<std::string> before;
    auto describe = [](const T& asset) {
        std::vector<std::string> values;
        // std::to_string takes numbers only, so T must be a class whose visited properties are all
        // numeric, and differences beyond six decimals do not show. The inner parentheses build a
        // std::string first, because a const char* cannot be added to a literal.
        auto visit = [&](const char* name, const auto& value) { values.push_back(name + ("=" + std::to_string(value))); };
        asset.VisitProperties(visit);
        return values;
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("setter " + std::to_string(i));
        // A new asset for each setter keeps one setter's changes out of the next check.
        T asset;
        // Each setter gets its own whole number, 100 for the first and 101 for the second, which a
        // float holds exactly, so the exact comparison below is sound.
        const float value = 100.0f + static_cast<float>(i);
        (asset.*cases[i].first)(value);
        EXPECT_EQ((asset.*cases[i].second)(), value);
        (asset.*cases[i].first)((fresh.*cases[i].second)());
        // Only the setter's own value has been put back. Had the setter also changed another
        // property, that change would remain and show up as a differing "name=value" text.
        EXPECT_EQ(describe(asset), describe(fresh)) << "restoring the value gives the fresh asset back";
    }
}

TEST(AnimationStoredDataTest, QaSettersChangeTheValueTheNextReadReturns) {
    using Transition = MainMenuMetaTransitionAnimationConstants;
    // The class is named explicitly because T cannot be deduced from a braced list.
    ExpectSettersChangeOnlyTheirValue<Transition>({
        {&Transition::SetHoldDuration, &Transition::HoldDuration},
        {&Transition::SetReverseZoomDuration, &Transition::ReverseZoomDuration},
    });
    using Popup = MetaPopupAnimationConstants;
    // Each setter must stand beside the getter of the same value. With seventeen pairs the values
    // tried run from 100 to 116.
    ExpectSettersChangeOnlyTheirValue<Popup>({
        {&Popup::SetParallaxMaxOffset, &Popup::ParallaxMaxOffset},
        {&Popup::SetParallaxSmoothSpeed, &Popup::ParallaxSmoothSpeed},
        {&Popup::SetParallaxScale, &Popup::ParallaxScale},
        {&Popup::SetSnapDuration, &Popup::SnapDuration},
        {&Popup::SetAutoSwipeSnapDuration, &Popup::AutoSwipeSnapDuration},
        {&Popup::SetDragThreshold, &Popup::DragThreshold},
        {&Popup::SetSnapBias, &Popup::SnapBias},
        {&Popup::SetCardGlowFlareDuration, &Popup::CardGlowFlareDuration},
        {&Popup::SetSelectScaleDuration, &Popup::SelectScaleDuration},
        {&Popup::SetSelectFadeDuration, &Popup::SelectFadeDuration},
        {&Popup::SetSelectHoldDuration, &Popup::SelectHoldDuration},
        {&Popup::SetUnlockInitialDelay, &Popup::UnlockInitialDelay},
        {&Popup::SetUnlockScrollEndDelay, &Popup::UnlockScrollEndDelay},
        {&Popup::SetUnlockPreviousCardsFadeDuration, &Popup::UnlockPreviousCardsFadeDuration},
        {&Popup::SetUnlockPauseBeforeFlip, &Popup::UnlockPauseBeforeFlip},
        {&Popup::SetUnlockFlipHalfDuration, &Popup::UnlockFlipHalfDuration},
        {&Popup::SetUnlockPauseAfterFlip, &Popup::UnlockPauseAfterFlip},
    });
}

}  // namespace
