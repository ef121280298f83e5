/*
 * Picks the popup background colour by comparing the current meta place with the default index.
 */
#include "_Game/Core/PopupScrim.h"

#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Core {

Engine::Color PopupScrim::Resolve() {
    return MetaContracts::MetaPlaceData::CurrentPlaceIndex != DefaultPlaceIndex ? MainMenuColor : DefaultColor;
}

}  // namespace Lexaline::Core
