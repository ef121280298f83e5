/*
 * Tints the settings background from a colour table indexed by the current meta place, once on
 * Awake and again on each place change.
 */
#include "_Game/Settings/Background/Background.h"

#include "Engine/Core/TypeRegistry.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Settings::Background {

namespace {
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Settings.Background.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
}  // namespace

void View::Awake() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyMeta));
    ApplyMeta();
}

// The notification is static and can outlive the view, so a hook left here would call into a
// destroyed object.
void View::OnDestroy() { MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyMeta)); }

void View::ApplyMeta() {
    // Without an image or a colour table the tint is skipped.
    if (_fields.baseImage && _fields.baseImageColors) {
        _fields.baseImage->SetColor((*_fields.baseImageColors)[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
    }
}

}  // namespace Lexaline::Settings::Background
