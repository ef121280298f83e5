#pragma once
// The place popup's shipped templates: the view (the carousel tree with the popup's View on its root) and the close
// layer (a round close button at the top left of the safe area), and the view sources the home row installs from
// them together with the select transition's context. Main thread.

#include "Engine/Runtime/Template.h"
#include "_Game/MetaPopup/MetaPopup.h"

namespace Lexaline::Meta::Popup {

Engine::TemplatePtr MetaPopupViewTemplate();
Engine::TemplatePtr MetaPopupSafeAreaViewTemplate();
MetaPopupComponentInstaller::ViewSources ShippedViewSources();

}  // namespace Lexaline::Meta::Popup
