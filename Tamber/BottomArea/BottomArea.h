#pragma once
// The strip at the bottom of the screen that the banner occupies, in three pieces: the safe strip (SafeArea), which
// reserves the banner's height plus the device's bottom safe inset and can show a penalty look; the banner frame
// (BannerArea) with its background colour and a close button; and the blocked area (BlockedArea), the platform's
// native touch blocker under the banner. Every banner controller constructs one and lays it out; screens listen to
// the fraction of the screen height the strip takes, so that they keep their content above it.
//
//   BottomArea::AddPersistentListener(ENGINE_CALLBACK(this, Screen, OnStrip));   // (safe fraction, banner fraction)
//   float reserved = BottomArea::RelativeSafeHeight();                            // 0 before any bottom area
//
// The static operations act on the most recently constructed bottom area; before there is one the heights are 0
// and the close-button operations do nothing. Showing is one flag for the process: while one bottom area is active,
// activating another does nothing, and deactivating any of them clears it. The strip objects are made once per
// bottom area from the templates named in the SDK's resource record (under the SDK canvas) and only toggled after
// that. Per-scene visibility listeners are dropped at every scene unload, persistent ones are kept; every listener
// is called under guard. Geometry (W, H the screen in pixels, s the strip's world scale, i the bottom safe inset in
// pixels, for a banner of w × h): the safe strip is W ÷ w × h pixels high (its `relativeHeight` is that over H) and
// grows by i below the banner line's fraction; the banner frame likewise, or flat when h is 0. Main thread only.

#include <functional>
#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/BottomArea/PenaltyLink.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
struct Scene;
}  // namespace Engine

namespace Kovrin::Tamber::Core::Internal {
class BaseBottomAreaBlocker;
}

namespace Kovrin::Tamber::Monetization {

namespace Internal {

// Sizes one strip rectangle for a banner of `size` (w × h) as described above: scale 1, bottom edge on the anchor
// line, top edge W ÷ w × h pixels above it (none for a zero size), then the bottom safe inset added. Returns the
// banner part's height in screen pixels over the screen height.
float LayOutStrip(Engine::RectTransform& rect, Engine::Vector2 size);

// The safe strip, a component of the safe-strip template (the root), sizing the strip rectangle of the template.
class SafeArea : public Engine::Component {
public:
    float relativeHeight = 0;

    // Copies the penalty switches of the banner record's background.
    void Init();
    void SetActive(bool active);
    void SetSize(Engine::Vector2 size);
    // Red and Black: the hard look when it is on, else as Yellow; Yellow: the soft look when it is on, else none;
    // None and Green: none.
    void ChangeSkin(Tools::Penalty penalty);

    // The template's parts: the strip rectangle and the penalty look's switch (see PenaltyLink.h).
    void Wire(Engine::RectTransform* rect, Engine::Component* skin);
    Engine::RectTransform* Rect() const { return _rectTransform.Get(); }
    Engine::Component* Skin() const { return _penaltySkin.Get(); }

private:
    Engine::WeakHandle<Engine::Component> _penaltySkin;
    Engine::WeakHandle<Engine::RectTransform> _rectTransform;
    bool _softPenaltyActive = false;
    bool _hardPenaltyActive = false;
};

// The banner frame, a component of the banner-frame template (the root): the background behind the banner and the
// close button, which is visible exactly while somebody listens to it.
class BannerArea : public Engine::Component {
public:
    using CloseListener = Tools::Listener<>;

    float relativeHeight = 0;

    // Colours the background from the banner record (a colour that does not parse is transparent black) and links
    // the close button.
    void Init();
    void SetActive(bool active);
    void SetSize(Engine::Vector2 size);
    void AddCloseButtonListener(const CloseListener::Function& action);
    void RemoveCloseButtonListener(const CloseListener::Function& action);
    // The close button's press: every listener, each under guard.
    void OnCloseButtonClicked();

    void Wire(Engine::RectTransform* rect, Engine::Image* background, Engine::Button* closeButton);
    Engine::RectTransform* Rect() const { return _rectTransform.Get(); }
    Engine::Image* Background() const { return _bg.Get(); }
    Engine::GameObject* CloseButtonObject() const;

private:
    Engine::WeakHandle<Engine::Button> _closeButton;
    Engine::WeakHandle<Engine::Image> _bg;
    Engine::WeakHandle<Engine::RectTransform> _rectTransform;
    CloseListener _closeButtonPress;
};

// The platform's native touch blocker under the banner, sized by the record's blocker settings.
class BlockedArea {
public:
    // Chooses the height function by the record's blocker type and takes the platform blocker when the height is
    // above 0 now, or always for BannerRelativeRatio; otherwise there is no blocker for the rest of the run.
    void Init();
    // Create(current height) or Destroy() on the blocker; nothing without one.
    void SetActive(bool isActive);

    bool HasBlocker() const { return static_cast<bool>(_blocker); }

private:
    std::shared_ptr<Core::Internal::BaseBottomAreaBlocker> _blocker;
    std::function<int()> _getHeight;
    BlockedAreaConfig _blockedAreaConfig;
};

}  // namespace Internal

class BottomArea {
public:
    using VisibilityListener = Tools::Listener<float, float>;  // (safe fraction, banner fraction)
    using CloseButtonListener = Tools::Listener<>;

    static constexpr const char* SafeAreaTemplateName = "TamberSafeArea";
    static constexpr const char* BannerAreaTemplateName = "TamberBannerArea";

    // ---- static operations ----
    static float RelativeSafeHeight();
    static float RelativeBannerHeight();
    static void AddListener(const VisibilityListener::Function& listener);
    static void RemoveListener(const VisibilityListener::Function& listener);
    static void AddPersistentListener(const VisibilityListener::Function& listener);
    static void RemovePersistentListener(const VisibilityListener::Function& listener);
    static void AddCloseButtonListener(const CloseButtonListener::Function& action);
    static void RemoveCloseButtonListener(const CloseButtonListener::Function& action);
    // Logs "TriggerVisibilityChanged" and calls the per-scene listeners with (0, 0); not the persistent ones.
    static void TriggerVisibilityChanged();
    static bool IsActive();

    // Registers the built-in templates of the strip and the frame with the current engine (plain panels anchored to
    // the bottom edge, each on an overlay canvas of its own); construction does it when they are missing.
    static void RegisterBuiltInTemplates();

    // ---- for the banner controller ----
    // Becomes the current bottom area and makes the strip, the frame and the blocked area.
    BottomArea();
    ~BottomArea();
    BottomArea(const BottomArea&) = delete;
    BottomArea& operator=(const BottomArea&) = delete;

    // Shows the strip for a banner of `size` and tells the listeners; nothing when the strip is shown already.
    void Activate(Engine::Vector2Int size);
    // Hides the strip and tells the listeners (0, 0); nothing when it is not shown.
    void Deactivate();
    // Sizes the banner frame and switches the blocked area.
    void SetBannerArea(bool isActive, Engine::Vector2 size);

    Internal::SafeArea* GetSafeArea() const { return _safeArea.Get(); }
    Internal::BannerArea* GetBannerArea() const { return _bannerArea.Get(); }
    const Internal::BlockedArea& GetBlockedArea() const { return _blockedArea; }

    // Forgets the current bottom area, the listeners and the flag. For tests.
    static void ResetForTesting();

private:
    static void OnSceneUnloaded(const Engine::Scene& scene);
    static void FollowSceneUnloads();

    Engine::WeakHandle<Internal::SafeArea> _safeArea;
    Engine::WeakHandle<Internal::BannerArea> _bannerArea;
    Internal::BlockedArea _blockedArea;
};

}  // namespace Kovrin::Tamber::Monetization
