#pragma once
// The launch screen: the logo and a loading text over the background of the player's meta place. It runs before the
// project context exists, so it reads the stored meta record and the meta configuration itself.
//
// Initialize (run by the view factory's context once the view is made): the saved place is the pending unlock when
// above 0, else the chosen place (-1 without a record). Its background "Backgrounds/<bn>" shows when the view has a
// background image, the index is above 0, the configuration names a non-empty background for it and that sprite
// exists; HasMetaBackground() tells whether it did. The loading text takes the colour of that place when the
// background showed, else of place 0. Then the logo is filled for the current language, the logo and the loading
// text each get a canvas group at opacity 1, and the tint is applied at its present opacity. Without a meta
// background the tint image is disabled. Every missing piece (record, configuration, place, sprite, image) leaves the
// plain launch background. Main thread.

#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Logo/Logo.h"

namespace Lexaline::Launch {

class IView {
public:
    virtual ~IView() = default;
    virtual bool HasMetaBackground() const = 0;
    virtual void SetTintAlpha(float opacity) = 0;
    virtual void PlayContentFadeOut(float duration, Engine::Ease ease) = 0;
};

class View : public Engine::Component, public IView, public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    static constexpr float VisibleOpacity = 1;
    static constexpr float HiddenOpacity = 0;
    static constexpr const char* BackgroundFolder = "Backgrounds";
    static constexpr int PlaceholderPlaceIndex = 0;
    static constexpr int MissingPlaceIndex = -1;

    // The editor fields.
    struct Fields {
        Engine::Image* backgroundImage = nullptr;
        Engine::Image* backgroundTintImage = nullptr;
        MainMenu::Background::Logo* logo = nullptr;
        BetterComponents::MyText* loadingText = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> loadingTextColors;
    };

    View() = default;
    explicit View(const Fields& fields);

    void Initialize() override;
    bool HasMetaBackground() const override { return _hasMetaBackground; }
    void SetTintAlpha(float opacity) override;
    void PlayContentFadeOut(float duration, Engine::Ease ease) override;

    // The place whose background the launch shows: the stored pending unlock when above 0, else the chosen place.
    static int SavedPlaceIndex();
    // The background sprite name of a place in the meta configuration text; none when the text, its stories or the
    // place are missing (a place may name an empty background).
    static std::optional<std::string> BackgroundName(const std::string& configText, int placeIndex);

protected:
    void OnDestroy() override;

private:
    bool TryApplySavedBackground(int placeIndex);
    void PrepareCanvasGroups();

    Engine::WeakHandle<Engine::Image> _backgroundImage;
    Engine::WeakHandle<Engine::Image> _backgroundTintImage;
    Engine::WeakHandle<MainMenu::Background::Logo> _logo;
    Engine::WeakHandle<BetterComponents::MyText> _loadingText;
    std::shared_ptr<Art::PlaceIndexColorDict> _loadingTextColors;

    Engine::WeakHandle<Engine::CanvasGroup> _logoGroup;
    Engine::WeakHandle<Engine::CanvasGroup> _loadingTextGroup;
    Engine::Tween _logoFade;
    Engine::Tween _loadingTextFade;
    bool _hasMetaBackground = false;
};

}  // namespace Lexaline::Launch
