/*
 * Shows the launch screen and picks its background from the saved meta place. Initialize sets the
 * flag _hasMetaBackground first, and the text colour, the tint and the answer given to the launch
 * controller all follow from it. The canvas groups are found or made on demand and shared by the
 * initial display and the later fade-out. Components are held through weak handles and tested at
 * each use, so a missing one skips its own step and leaves the rest working.
 */
#include "_Game/Launch/LaunchView.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Tween/UiTweens.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Launch/LaunchRecords.h"

namespace Lexaline::Launch {

namespace {

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Launch.View", "Lexaline",
                                                              Engine::TypeFlags::Component};

// Reuses a canvas group already on the object and adds one only when there is none; a null
// component gives null.
Engine::CanvasGroup* GroupOf(Engine::Component* component) {
    if (!component) return nullptr;
    Engine::GameObject* object = component->GetGameObject();
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

}  // namespace

View::View(const Fields& fields)
    : _backgroundImage(fields.backgroundImage),
      _backgroundTintImage(fields.backgroundTintImage),
      _logo(fields.logo),
      _loadingText(fields.loadingText),
      _loadingTextColors(fields.loadingTextColors) {}

int View::SavedPlaceIndex() {
    using MetaContracts::MetaRecordKeys;
    // Tested before the read so that a player without a record gets -1, which
    // TryApplySavedBackground refuses.
    if (!Core::PersistentDataService::DataExists(MetaRecordKeys::SaveKey, MetaRecordKeys::Domain)) {
        return MissingPlaceIndex;
    }
    const auto saved =
        Core::PersistentDataService::GetData<MetaSaveableData>(MetaRecordKeys::SaveKey, MetaRecordKeys::Domain);
    // With a pending unlock of 3 and a chosen place of 2 the result is 3; with a pending 0 or -1
    // it is 2.
    return saved.PendingUnlockIndex > 0 ? saved.PendingUnlockIndex : saved.ChosenPlaceIndex;
}

// Searches the stories in order and returns the first place with a matching index, so an index
// repeated in a later story has no effect. Null stories and places are skipped.
std::optional<std::string> View::BackgroundName(const std::string& configText, int placeIndex) {
    MetaStoryConfig config;
    try {
        config = Kovrin::Tamber::Tools::TamberJson::Deserialize<MetaStoryConfig>(configText);
    } catch (const std::exception& failure) {
        // Unreadable text costs only the meta background: the failure is logged and the launch
        // goes on.
        Engine::Debug::LogWarning(std::string("[Launch] the meta configuration cannot be read: ") + failure.what());
        return std::nullopt;
    }
    if (!config.Stories) return std::nullopt;
    for (const auto& story : *config.Stories) {
        if (!story || !story->Places) continue;
        for (const auto& place : *story->Places) {
            if (place && place->Index == placeIndex) return place->BackgroundName;
        }
    }
    return std::nullopt;
}

// Each check returns before the image is touched, so a failure at any step keeps the sprite it
// had. Index 0 is the placeholder and is refused before the configuration is loaded.
bool View::TryApplySavedBackground(int placeIndex) {
    Engine::Image* background = _backgroundImage.Get();
    if (!background || placeIndex <= PlaceholderPlaceIndex) return false;
    const auto config = Engine::Resources::LoadText(MetaContracts::MetaConfigKeys::ResourceName);
    if (!config) return false;
    const std::optional<std::string> name = BackgroundName(config->text, placeIndex);
    if (!name || name->empty()) return false;
    Engine::SpritePtr sprite = Engine::Resources::Load<Engine::Sprite>(std::string(BackgroundFolder) + "/" + *name);
    if (!sprite) return false;
    background->SetSprite(std::move(sprite));
    return true;
}

void View::Initialize() {
    const int placeIndex = SavedPlaceIndex();
    _hasMetaBackground = TryApplySavedBackground(placeIndex);
    if (BetterComponents::MyText* text = _loadingText.Get(); text && _loadingTextColors) {
        // The saved index is used only after its background was applied, so it is above 0 here;
        // otherwise the colour of place 0 matches the plain background.
        text->SetColor((*_loadingTextColors)[_hasMetaBackground ? placeIndex : PlaceholderPlaceIndex], 0);
    }
    if (MainMenu::Background::Logo* logo = _logo.Get()) logo->UpdateLogoView();
    PrepareCanvasGroups();
    if (Engine::CanvasGroup* group = _logoGroup.Get()) group->SetAlpha(VisibleOpacity);
    if (Engine::CanvasGroup* group = _loadingTextGroup.Get()) group->SetAlpha(VisibleOpacity);
    // Passing the tint its own opacity looks idle, but the call also enables or disables the image
    // according to the flag set above.
    if (Engine::Image* tint = _backgroundTintImage.Get()) SetTintAlpha(tint->GetColor().a);
}

void View::SetTintAlpha(float opacity) {
    Engine::Image* tint = _backgroundTintImage.Get();
    if (!tint) return;
    // Depends on Initialize having run: before that the flag is false, so the image is disabled
    // and the given opacity is not stored.
    if (!_hasMetaBackground) {
        tint->SetEnabled(false);
        return;
    }
    Engine::Color color = tint->GetColor();
    color.a = opacity;
    tint->SetColor(color);
    tint->SetEnabled(true);
}

// Safe to repeat: a group that is still alive is kept, and one that is unset or gone is looked up
// again.
void View::PrepareCanvasGroups() {
    if (!_logoGroup.Get()) _logoGroup = Engine::WeakHandle<Engine::CanvasGroup>(GroupOf(_logo.Get()));
    if (!_loadingTextGroup.Get()) {
        _loadingTextGroup = Engine::WeakHandle<Engine::CanvasGroup>(GroupOf(_loadingText.Get()));
    }
}

void View::PlayContentFadeOut(float duration, Engine::Ease ease) {
    PrepareCanvasGroups();
    // Earlier fades are stopped first, so a second call does not leave two tweens driving the same
    // opacity. The new fade starts from wherever the old one had got to.
    _logoFade.Kill();
    _loadingTextFade.Kill();
    if (Engine::CanvasGroup* group = _logoGroup.Get()) {
        _logoFade = Engine::TweenAlpha(group, HiddenOpacity, duration).SetEase(ease);
    }
    if (Engine::CanvasGroup* group = _loadingTextGroup.Get()) {
        _loadingTextFade = Engine::TweenAlpha(group, HiddenOpacity, duration).SetEase(ease);
    }
}

// Stops both fades so that they do not run on after the view is destroyed.
void View::OnDestroy() {
    _logoFade.Kill();
    _loadingTextFade.Kill();
}

}  // namespace Lexaline::Launch
