// The defaults of every animation-constants class, read through the classes' own properties (or public fields),
// against the table extracted from the design document: a wrong extraction, a wrong generator or a hand edit of a
// generated class fails here.

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/game_animation/AnimationTestSupport.h"

namespace {

using namespace AnimationTest;

// The curve names in number order, built from the rule (Unset, Linear, then In/Out/InOut of each family).
std::vector<std::string> EaseNames() {
    // The place in this list is the number of the curve: Unset is 0, Linear 1, and the family at
    // place f with form k (In 0, Out 1, InOut 2) has 2 + 3f + k. Back is family 8, so OutBack is 2
    // + 24 + 1 = 27; reordering either list shifts the numbers.
    std::vector<std::string> names = {"Unset", "Linear"};
    for (const char* curve : {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Elastic", "Back", "Bounce"}) {
        for (const char* form : {"In", "Out", "InOut"}) names.push_back(std::string(form) + curve);
    }
    return names;
}

int EaseNumber(const std::string& name) {
    static const std::vector<std::string> names = EaseNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "unknown ease name " << name;
    // No name has the number -1, so the caller's comparison fails too, unless the value itself is
    // -1.
    return -1;
}

// Checks one property against its table row: the kind, then the value ("none" reads as the kind's zero).
template <class V>
void ExpectDefault(const std::string& where, const V& value, const TableRow& row) {
    // Adds the class and member to each failure below, as the checks themselves print only values.
    SCOPED_TRACE(where);
    const bool none = row.value == "none";
    // The C++ type of the property picks the branch. The type in the row is asserted first,
    // because that leaves the function before std::stof or std::stoi could throw on a text of
    // another kind.
    if constexpr (std::is_same_v<V, float>) {
        ASSERT_EQ(row.type, "float");
        EXPECT_EQ(value, none ? 0.0f : std::stof(row.value));
    } else if constexpr (std::is_same_v<V, int>) {
        ASSERT_EQ(row.type, "int");
        EXPECT_EQ(value, none ? 0 : std::stoi(row.value));
    } else if constexpr (std::is_same_v<V, Ease>) {
        ASSERT_EQ(row.type, "ease");
        EXPECT_EQ(static_cast<int>(value), none ? 0 : EaseNumber(row.value));
    } else if constexpr (std::is_same_v<V, bool>) {
        ASSERT_EQ(row.type, "bool");
        // Only the exact text "true" counts as true; other texts read as false.
        EXPECT_EQ(value, !none && row.value == "true");
    } else {
        // A property of a further type stops the build here instead of going unchecked.
        static_assert(std::is_same_v<V, std::string>, "a value is a float, int, ease, bool or text");
        ASSERT_EQ(row.type, "text");
        EXPECT_EQ(value, none ? std::string() : row.value);
    }
}

TEST(AnimationDefaultsTest, EveryValueOfEveryFreshAssetIsTheExtractedDefault) {
    // The map below points into this vector, so the rows must outlive it and must not move.
    const std::vector<TableRow> rows = ReadDefaultsTable();
    std::map<std::pair<std::string, std::string>, const TableRow*> byKey;
    for (const TableRow& row : rows) {
        EXPECT_TRUE(byKey.emplace(std::make_pair(row.className, row.member), &row).second)
            << "listed twice: " << row.className << "." << row.member;
    }
    // A table file that can't be opened reads as empty text and gives no rows. The test then stops
    // here instead of reporting each property as absent.
    ASSERT_GT(rows.size(), 400u);

    std::set<std::string> classes;
    std::set<std::pair<std::string, std::string>> read;
    // A newly built set, not the shipped one, so that stored asset data can't hide a wrong
    // default.
    const AnimationConstantsSet fresh;
    fresh.ForEach([&](const char* className, const auto& asset, AssetContexts) {
        classes.insert(className);
        auto visit = [&](const char* member, const auto& value) {
            const auto key = std::make_pair(std::string(className), std::string(member));
            const auto found = byKey.find(key);
            if (found == byKey.end()) {
                ADD_FAILURE() << className << "." << member << " is not in the table";
                return;
            }
            // A second insert of the same key means that a class offers two properties under one
            // name.
            EXPECT_TRUE(read.insert(key).second) << className << "." << member << " read twice";
            ExpectDefault(key.first + "." + key.second, value, *found->second);
        };
        asset->VisitProperties(visit);
    });
    EXPECT_EQ(classes.size(), 38u);
    EXPECT_EQ(static_cast<int>(classes.size()), AnimationConstantsClassCount);
    // The other direction: the visit above finds properties without a row, this loop finds rows
    // that no property has read.
    for (const auto& [key, row] : byKey) {
        EXPECT_TRUE(read.count(key)) << key.first << "." << key.second << " has no property or field";
    }
}

TEST(AnimationDefaultsTest, BothPieceLayersDefaultToThePiecesControllerLayer) {
    const AnimationConstantsSet fresh;
    // Compared with the literal text, so a table and a class that are wrong in the same way still
    // fail here.
    EXPECT_EQ(fresh.BoardToDeckHint->ReturnSortingLayerName(), "PiecesController");
    EXPECT_EQ(fresh.PieceSwap->sortingLayerName, "PiecesController");
}

TEST(AnimationDefaultsTest, PlaceCardBorderDefaultsAreItsNamedConstants) {
    using Border = MetaPlaceCardBorderAnimationConstants;
    const Border fresh;
    const std::vector<std::pair<float, float>> cases = {
        {Border::DEFAULT_CORNER_RADIUS, fresh.CornerRadius()},   {Border::DEFAULT_BORDER_WIDTH, fresh.BorderWidth()},
        {Border::DEFAULT_BORDER_INSET, fresh.BorderInset()},     {Border::DEFAULT_GLOW_SOFTNESS, fresh.GlowSoftness()},
        {Border::DEFAULT_CYCLE_DURATION, fresh.CycleDuration()}, {Border::DEFAULT_BASE_ALPHA, fresh.BaseAlpha()},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The number is the place in the list above, counted from 0: "constant 3" is the glow
        // softness.
        EXPECT_EQ(cases[i].first, cases[i].second) << "constant " << i;
    }
}

}  // namespace
