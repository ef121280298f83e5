/*
 * Loads one set of animation constants per player and overlays the JSON asset data on its
 * constructor defaults. Control runs from ShippedAssets to the ShippedSet constructor, then
 * through ApplyStoredAssetData and ApplyClass to the Assign overload matching each field's type.
 * Problems travel back as lines of text, so one bad entry does not stop the others. Values are
 * written into the assets in place.
 */
#include "_Game/AnimationConstants/AnimationAssets.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Resources.h"

namespace Lexaline::AnimationConstants {
namespace {

using Json = nlohmann::json;

// Writes one stored value into a field of its kind; false when the value is of another kind.
bool Assign(float& field, const Json& value) {
    // Each Assign overload checks the kind before it writes, so a refused value leaves the field
    // at its default. Whole numbers pass here too, but true and false do not count as numbers.
    if (!value.is_number()) return false;
    field = value.get<float>();
    return true;
}
bool IntegerInRange(const Json& value) {
    // The parser stores non-negative integers as unsigned, so they are compared here and negative
    // ones below. 3000000000 is refused instead of wrapping when narrowed to int, and 3.0 is
    // refused because it is stored as a floating-point number.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}
bool Assign(int& field, const Json& value) {
    if (!IntegerInRange(value)) return false;
    field = static_cast<int>(value.get<std::int64_t>());
    return true;
}
bool Assign(Engine::Ease& field, const Json& value) {
    if (!IntegerInRange(value)) return false;
    // Only the int range is checked, so a number without a named curve is kept as it is.
    field = static_cast<Engine::Ease>(value.get<std::int64_t>());
    return true;
}
bool Assign(bool& field, const Json& value) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
}
bool Assign(std::string& field, const Json& value) {
    if (!value.is_string()) return false;
    field = value.get<std::string>();
    return true;
}

// Applies the entries of one class to its asset.
template <class T>
void ApplyClass(const std::string& className, T& asset, const Json& entries, std::vector<std::string>& problems) {
    if (!entries.is_object()) {
        problems.push_back(className + ": not an object of fields");
        return;
    }
    for (const auto& [fieldName, entry] : entries.items()) {
        const std::string where = className + "." + fieldName;
        // The const operator[] used below requires the key to exist, so entries without "value"
        // must be skipped before the visit.
        if (!entry.is_object() || !entry.contains("value")) {
            problems.push_back(where + ": not an object with a \"value\"");
            continue;
        }
        bool found = false;
        bool applied = false;
        // The generic lambda is instantiated per field type, which is how the right Assign is
        // picked. Two flags are needed to tell an unknown name from a known field whose value was
        // refused.
        auto visit = [&](const char* name, auto& field) {
            if (found || fieldName != name) return;
            found = true;
            applied = Assign(field, entry["value"]);
        };
        asset.VisitFields(visit);
        if (!found) {
            problems.push_back(where + ": no such stored field");
        } else if (!applied) {
            problems.push_back(where + ": a value of another kind (" + entry["value"].dump() + ")");
        }
    }
}

// The player's set, made at its first use.
struct ShippedSet {
    ShippedSet() {
        auto text = Engine::Resources::LoadText(StoredAssetDataResource);
        if (!text) {
            Engine::Debug::LogWarning(std::string("Animation constants: no stored asset data \"") +
                                      StoredAssetDataResource + "\"; the defaults stay.");
            return;
        }
        for (const std::string& problem : ApplyStoredAssetData(set, text->text)) {
            Engine::Debug::LogWarning(std::string("Animation constants: ") + problem);
        }
    }
    AnimationConstantsSet set;
};

}  // namespace

std::vector<std::string> ApplyStoredAssetData(AnimationConstantsSet& set, std::string_view text) {
    std::vector<std::string> problems;
    // With exceptions turned off, malformed text comes back as a discarded value and is reported
    // like any other root that is not an object.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back("the stored asset data is not a JSON object");
        return problems;
    }
    // The default JSON object keeps its keys sorted, so problems are listed by class and field
    // name, not in file order.
    for (const auto& [className, entries] : root.items()) {
        bool known = false;
        set.ForEach([&](const char* name, auto& asset, AssetContexts) {
            if (known || className != name) return;
            known = true;
            ApplyClass(className, *asset, entries, problems);
        });
        if (!known) problems.push_back(className + ": no such animation-constants class");
    }
    return problems;
}

AnimationConstantsSet& ShippedAssets() {
    Engine::Player* player = Engine::Player::Current();
    // The set lives in a player's extension, so there is nothing to return a reference to without
    // a player.
    if (!player) throw Engine::InvalidOperationException("The animation constants are loaded by a player.");
    return player->Extension<ShippedSet>().set;
}

const char* ContextTemplateName(AssetContexts context) {
    // Expects a single context bit. A combination such as ProjectContext | LaunchContext matches
    // no case and gives the empty name, so callers split the mask first, as ContextRegistration
    // does.
    switch (context) {
        case ProjectContext: return "ProjectContext";
        case LaunchContext: return "LaunchContext";
        case MainMenuContext: return "MainMenuContext";
        case GameplayContext: return "GameplayContext";
        default: return "";
    }
}

}  // namespace Lexaline::AnimationConstants
