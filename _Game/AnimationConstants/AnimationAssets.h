#pragma once
// The shipped animation-constants assets: one set per player, the constructor defaults of every class replaced where
// the stored asset data names a value, and the contexts that list each asset.
//
// The stored asset data is the resource "AnimationConstantsData" (resources/animation/AnimationConstantsData.json):
//   {"<Class>": {"<stored field>": {"value": <number | true/false | text>, "reason": "<why>"}, ...}, ...}
// keyed by the stored field names the classes list in VisitFields ("_moveAmount", or a public field's own name).
// A float takes any number, an int or an ease (its curve number) an integer, a bool true or false, a text a string.
// An entry that names no known class or field, or holds a value of another kind, is skipped and reported; the rest
// applies. A missing data file leaves the defaults (with a warning).
//
// ShippedAssets() loads the set at its first use on the current player and keeps it for the player's life, so every
// context that lists an asset installs the same instance and a value changed through a QA setter is seen by all its
// users. The contexts are filled through the context-asset registry of the installers (ContextAssets.h): each
// installed asset is registered under the template names of the contexts that list it. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "_Game/AnimationConstants/AnimationConstantsSet.h"

namespace Lexaline::AnimationConstants {

inline constexpr const char* StoredAssetDataResource = "AnimationConstantsData";

// Applies stored asset data (the text of the data file) to `set`; returns one line per entry it could not apply.
std::vector<std::string> ApplyStoredAssetData(AnimationConstantsSet& set, std::string_view text);

// The current player's shipped set (an InvalidOperationException without a player). Problems of the data are logged
// as one warning each when the set is loaded.
AnimationConstantsSet& ShippedAssets();

// The context template name of each context bit.
const char* ContextTemplateName(AssetContexts context);

}  // namespace Lexaline::AnimationConstants
