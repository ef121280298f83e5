#include "_Game/Core/PopupScrim.h"

#include "_Game/Neighbours/Meta.h"

namespace Lexaline::Core {

Engine::Color PopupScrim::Resolve() {
    return Meta::MetaPlaceData::CurrentPlaceIndex != DefaultPlaceIndex ? MainMenuColor : DefaultColor;
}

}  // namespace Lexaline::Core
