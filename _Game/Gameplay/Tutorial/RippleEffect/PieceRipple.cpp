/*
 * Draws growing, fading rings around a target by cycling pooled objects. The controller's Advance
 * accumulates time and calls SpawnRing, which takes a ring, hands it the constants, records it and
 * starts its animation; the completion callback then removes the record and returns the ring.
 * Pausing or stopping returns the recorded rings early through DespawnAll. The list _activeRings
 * is what both return paths share, and it decides which of them gives a ring back.
 */
#include "_Game/Gameplay/Tutorial/RippleEffect/PieceRipple.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"

namespace Lexaline::Gameplay::Tutorial {

namespace {

namespace Pool = Kovrin::Quillon::Pool;
namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<RippleRing, Engine::Component, Pool::ISpawnable, Pool::IDespawnable> ringType{
    "Lexaline.Gameplay.Tutorial.RippleRing", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<PieceRippleEffectController> controllerType{
    "Lexaline.Gameplay.Tutorial.PieceRippleEffectController", "Lexaline"};
const Engine::TypeRegistrar<RippleRingPool> poolType{"Lexaline.Gameplay.Tutorial.RippleRingPool", "Lexaline"};

// One shared instance that lives until the program ends, so a ring can keep a pointer to it.
const AnimationConstants::PieceRippleAnimationConstants& Defaults() {
    static const AnimationConstants::PieceRippleAnimationConstants defaults;
    return defaults;
}

}  // namespace

// ---- ring ----

Engine::TemplatePtr RippleRing::CreateTemplate() {
    return Engine::MakeTemplate("RippleRing", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect =
            Engine::RectTransform::Create("RippleRing", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        Engine::GameObject* object = rect->GetGameObject();
        auto* image = object->AddComponent<Engine::Image>();
        // The ring covers the piece, so it must not catch the touches meant for it.
        image->SetRaycastTarget(false);
        image->SetColor(Engine::Color{1, 1, 1, 1});
        image->SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName)));
        object->AddComponent<RippleRing>();
        return object;
    });
}

const AnimationConstants::PieceRippleAnimationConstants* RippleRing::Constants() const {
    return _constants ? _constants : &Defaults();
}

Engine::Image* RippleRing::GetImage() const { return GetGameObject()->GetComponent<Engine::Image>(); }

Engine::RectTransform* RippleRing::Rect() const { return Engine::RectTransform::Ensure(GetGameObject()); }

void RippleRing::OnSpawn() {
    // SpawnRing calls Use after it has taken the ring from the pool, so these values may come from
    // the defaults or an earlier use. PlayAnimation sets scale and alpha again from the current
    // constants.
    const float scale = Constants()->scaleStart;
    Rect()->SetLocalScale({scale, scale, scale});
    if (Engine::Image* image = GetImage()) image->SetAlpha(Constants()->alphaStart);
}

void RippleRing::OnDespawn() {
    // Ends the growth and drops the callback together, so a ring returned early cannot report
    // completion during a later use.
    _sequence.Kill();
    _onComplete = nullptr;
}

void RippleRing::OnDestroy() { _sequence.Kill(); }

namespace {

// The largest scale (from `wanted` down to `least`) at which a ring over the whole of `target` stays on the screen:
// a piece at the tray's edge gets smaller rings rather than rings cut by the screen's edge.
float ScaleInsideScreen(const Engine::RectTransform* target, float wanted, float least) {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    if (!target || width <= 0 || height <= 0) return wanted;
    const Engine::Rect r = target->GetRect();
    const Engine::Affine2D map = Engine::RectToScreen(target->GetGameObject());
    const Engine::Vector2 centre = map.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    const Engine::Vector2 corner = map.Apply({r.xMax(), r.yMax()});
    // A piece not on the screen (not laid out on a canvas yet) has nothing to keep inside.
    if (centre.x <= 0 || centre.y <= 0 || centre.x >= width || centre.y >= height) return wanted;
    // Half the piece's size in screen units, measured from its mapped centre to its mapped corner,
    // so canvas scaling is already included.
    const float halfWidth = std::abs(corner.x - centre.x), halfHeight = std::abs(corner.y - centre.y);
    float scale = wanted;
    // The nearer screen edge sets the limit. With a screen 1000 wide, a centre at x = 60 and a
    // half width of 50, the limit is 60 / 50 = 1.2, so a wanted 1.8 becomes 1.2.
    if (halfWidth > 0) scale = std::min(scale, std::min(centre.x, width - centre.x) / halfWidth);
    if (halfHeight > 0) scale = std::min(scale, std::min(centre.y, height - centre.y) / halfHeight);
    // The lower bound is applied last and wins over the screen limit: a limit of 0.6 with a least
    // scale of 1 gives 1.
    return std::max(scale, least);
}

}  // namespace

void RippleRing::PlayAnimation(Engine::RectTransform* target, std::function<void()> onComplete) {
    const auto& c = *Constants();
    _onComplete = std::move(onComplete);
    Engine::RectTransform* rect = Rect();
    if (target) {
        // As a child of the target the ring follows the piece; sibling index 0 puts it behind the
        // other children.
        rect->SetParent(target, false);
        rect->SetSiblingIndex(0);
    }
    // Anchors are relative to the parent, so the stretch comes after the parenting. Zero offsets
    // make the ring exactly the target's size at scale 1, whatever layout its last use left.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalPosition({0, 0, 0});
    rect->SetLocalScale({c.scaleStart, c.scaleStart, c.scaleStart});
    Engine::Image* image = GetImage();
    if (image && image->HasOwnMaterial()) {
        // Works on a copy, so that setting the corner radius does not change a material other
        // images may share.
        auto material = std::make_shared<Engine::Material>(*image->GetMaterial());
        material->SetFloat(CornerRadiusProperty, CornerRadius);
        image->SetMaterial(material);
    }
    if (image) image->SetAlpha(c.alphaStart);
    _sequence.Kill();
    _sequence = Engine::Tweens::NewSequence();
    // Passing scaleStart as the least scale keeps a ring near the edge from shrinking below its
    // starting size.
    const float scaleEnd = ScaleInsideScreen(target, c.scaleEnd, c.scaleStart);
    _sequence.Append(Engine::TweenLocalScale(rect, scaleEnd, c.animationDuration).SetEase(c.animationEase));
    // Joined to the growth with the same duration, so the ring reaches its final alpha and its
    // final scale together.
    if (image) _sequence.Join(Engine::TweenAlpha(image, c.alphaEnd, c.animationDuration).SetEase(c.animationEase));
    _sequence.OnComplete([this] {
        // The callback is moved out before it runs because it returns the ring to the pool, and
        // OnDespawn clears _onComplete; otherwise the function could be destroyed while executing.
        if (auto done = std::move(_onComplete)) done();
    });
}

// ---- controller ----

PieceRippleEffectController::~PieceRippleEffectController() { DespawnAll(); }

const AnimationConstants::PieceRippleAnimationConstants& PieceRippleEffectController::Constants() const {
    return _constants ? *_constants : Defaults();
}

void PieceRippleEffectController::StartEffect(Engine::RectTransform* target) {
    // Asking again for the same target neither restarts the rings nor lifts a pause.
    if (_isActive && target == _currentTarget.Get()) return;
    StopEffect();
    _currentTarget = Engine::WeakHandle<Engine::RectTransform>(target);
    _isActive = true;
    _isPaused = false;
    // Starts with a full interval, so the first ring appears on the next Advance instead of one
    // interval later.
    _timeSinceLastSpawn = Constants().spawnInterval;
}

void PieceRippleEffectController::PauseEffect() {
    _isPaused = true;
    // The target and _isActive are kept, which lets ResumeEffect carry on with the same piece.
    DespawnAll();
}

void PieceRippleEffectController::ResumeEffect() {
    if (!_isActive) return;
    _isPaused = false;
    _timeSinceLastSpawn = Constants().spawnInterval;
}

void PieceRippleEffectController::StopEffect() {
    _currentTarget = {};
    _isActive = false;
    _isPaused = false;
    DespawnAll();
}

void PieceRippleEffectController::Advance(float deltaSeconds) {
    if (!_isActive || _isPaused || !_currentTarget.Get()) return;
    _timeSinceLastSpawn += deltaSeconds;
    // While the ring limit is reached the timer keeps growing, so a new ring follows as soon as a
    // place is free.
    if (_timeSinceLastSpawn >= Constants().spawnInterval &&
        static_cast<int>(_activeRings.size()) < Constants().maxActiveRings) {
        SpawnRing();
        // Reset to zero, not reduced by the interval: one long frame of 1 s at a 0.3 s interval
        // gives one ring, not a burst of three.
        _timeSinceLastSpawn = 0;
    }
}

void PieceRippleEffectController::SpawnRing() {
    if (!_pool) return;
    Engine::RectTransform* target = _currentTarget.Get();
    RippleRing* ring = _pool->Spawn(target->GetGameObject());
    if (!ring) return;
    ring->Use(&Constants());
    // Recorded before the animation starts, because the completion callback looks the ring up in
    // this list.
    _activeRings.emplace_back(ring);
    ring->PlayAnimation(target, [this, ring] {
        const auto found = std::find_if(_activeRings.begin(), _activeRings.end(),
                                        [ring](const Engine::WeakHandle<RippleRing>& h) { return h.Get() == ring; });
        // A ring no longer listed has already been handed back by DespawnAll; returning here
        // avoids giving it to the pool twice.
        if (found == _activeRings.end()) return;
        _activeRings.erase(found);
        _pool->Despawn(ring);
    });
}

void PieceRippleEffectController::DespawnAll() {
    std::vector<Engine::WeakHandle<RippleRing>> rings;
    // The list is emptied before the first Despawn, so a completion arriving during the loop finds
    // nothing to return.
    rings.swap(_activeRings);
    if (!_pool) return;
    for (const auto& handle : rings) {
        if (RippleRing* ring = handle.Get()) _pool->Despawn(ring);
    }
}

}  // namespace Lexaline::Gameplay::Tutorial
