/*
 * Flies a glowing dot from one world point to another and reports its arrival through a callback.
 * Play starts a tween along a curved or straight path, Update drops breadcrumbs on a timer
 * meanwhile, and OnArrived sets off the impact burst and either fires the callback at once or
 * starts a countdown that Update finishes. Stop resets the tween, the breadcrumbs and the
 * countdown, and runs before a new flight and on destruction. Colours come from the current place
 * and palette and are applied again on each place change and each Play.
 */
#include "_Game/HintGameplay/Trail/HintTrail.h"

#include <cstdio>
#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Core/Log.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/HintGameplay/Displacement/BoardToDeckHintPathBuilder.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Themes/PlaceThemes.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Hint {

using Engine::Color;
using Engine::Vector3;
using Utilities::MyLog;

namespace {

// Checked before the log strings are built, so their cost is paid only at verbose level.
bool VerboseColourLogs() {
    return Kovrin::Tamber::Core::Log::CompareLevel(Kovrin::Tamber::Core::LogLevel::Verbose);
}

// Channels are clamped and rounded to the nearest byte: 0.93 gives 237.65 after adding the half,
// which is cut to 237, or ED. The text needs nine characters and a terminator, within the buffer's
// 16.
std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

Engine::Image* Dot(const char* name, Engine::GameObject* parent, float size, Color color) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, Engine::RectTransform::Ensure(parent));
    rect->SetSizeDelta({size, size});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    image->SetMaterial(Engine::RoundedRectMaterial(0.5f));
    image->SetColor(color);
    return image;
}

}  // namespace

HintTrail* HintTrail::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect =
        Engine::RectTransform::Create("HintTrail", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
    rect->SetSizeDelta({0, 0});
    Engine::GameObject* object = rect->GetGameObject();
    Parts parts;
    parts.trailGlowParticle = Dot("TrailGlow", object, 96, TrailGlowColor);
    parts.trailGlowAdditiveParticle = Dot("TrailGlowAdditive", object, 60, Color{1, 0.85f, 0.4f, 0.55f});
    parts.body = Dot("TrailBody", object, 34, Color::White());
    Engine::RectTransform* crumbs = Engine::RectTransform::Create("TrailBreadcrumbs", rect);
    parts.trailParticleSystem = crumbs->GetGameObject()->AddComponent<TrailParticles>();
    parts.trailParticleSystem->GetSettings().size = 26;
    Engine::RectTransform* impact = Engine::RectTransform::Create("TrailImpact", rect);
    parts.impactParticleSystem = impact->GetGameObject()->AddComponent<TrailParticles>();
    auto& burst = parts.impactParticleSystem->GetSettings();
    burst.burstCount = 10;
    burst.size = 26;
    burst.speed = 160;
    burst.lifetime = 0.45f;
    burst.duration = 0.1f;
    // The burst object stays inactive until OnArrived switches it on.
    impact->GetGameObject()->SetActive(false);
    parts.trailBaseColors = Themes::Same(Color{1, 0.93f, 0.55f, 1});
    // Keys 0 to 7 get a colour; for another palette index ApplyMeta falls back to white.
    for (int palette = 0; palette < 8; ++palette) parts.trailGlowAdditiveColors.Set(palette, Color{1, 0.8f, 0.3f, 0.6f});
    auto* trail = object->AddComponent<HintTrail>();
    // The parts must be in place before ApplyMeta, which tints through them and replaces the
    // colours given to the dots above.
    trail->SetParts(std::move(parts));
    trail->ApplyMeta();
    return trail;
}

// An existing canvas is reused. The sorting layer is added before the canvas refers to it by name.
void HintTrail::ApplySortingOverride(Engine::GameObject* object) {
    if (!object) return;
    auto* canvas = object->GetComponent<Engine::Canvas>();
    if (!canvas) canvas = object->AddComponent<Engine::Canvas>();
    Engine::SortingLayer::Add(TRAIL_SORTING_LAYER_NAME);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(TRAIL_SORTING_LAYER_NAME);
    canvas->SetSortingOrder(0);
}

void HintTrail::Awake() {
    ApplySortingOverride(GetGameObject());
    _placeChanged = MetaContracts::MetaPlaceData::OnPlaceChanged.AddLambda([this] { ApplyMeta(); }, "HintTrail.ApplyMeta");
}

// The place-change lambda and the tween's completion both hold a raw pointer to this trail, so
// both have to be released here. Dropping the callback means a destroyed trail reports no arrival.
void HintTrail::OnDestroy() {
    Stop();
    _onArrived = nullptr;
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(_placeChanged);
}

// Leaves the arrival callback untouched and does not run it. The value -1 marks that no reveal
// countdown is running.
void HintTrail::Stop() {
    _flight.Kill();
    _breadcrumbs = false;
    _revealIn = -1;
}

void HintTrail::Play(Vector3 start, Vector3 end, const AnimationConstants::HintTrailAnimationConstants* k,
                     std::function<void()> onArrived) {
    // Without constants there is no flight: the callback runs before Play returns, and a flight
    // already under way is not touched.
    if (!k) {
        if (onArrived) onArrived();
        return;
    }
    // Stop comes before the new callback is stored. If an earlier flight had not arrived, its
    // callback is replaced here and never runs.
    Stop();
    _onArrived = std::move(onArrived);
    Engine::GameObject* self = GetGameObject();
    self->SetAsLastSibling();
    self->SetWorldPosition(start);
    _impactWorldPos = end;
    ApplyMeta();

    // The curve grows with the distance: at 500 units and a height factor of 0.2 the height passed
    // on is 100.
    const float distance = BoardToDeckHintPathBuilder::Distance(start, end);
    const auto path = BoardToDeckHintPathBuilder::BuildPath(
        start, end, distance * k->MovePathCurveHeightFactor(), distance * k->MovePathSideOffsetFactor(),
        k->MovePathSideDirection(), k->MovePathMinimumDistanceForCurve(), k->MovePathMinimumXDistanceForCurve());
    _pathPointCount = static_cast<int>(path.size());
    // A positive interval is required, because Update's loop subtracts it until the clock falls
    // below it and would never end at zero.
    if (k->TrailParticleSpawnInterval() > 0 && _parts.trailParticleSystem) {
        _breadcrumbs = true;
        _breadcrumbInterval = k->TrailParticleSpawnInterval();
        _breadcrumbClock = 0;
        // The breadcrumbs are drawn under the trail's parent, since the trail itself moves during
        // the flight.
        _parts.trailParticleSystem->SetDrawParent(self->Parent());
        _parts.trailParticleSystem->Play();
    }
    // 600 units at speed 1200 take 0.5 s. The floor of 1 keeps a zero or negative speed from
    // giving an infinite or negative duration.
    _flightDuration = distance / std::max(k->MoveSpeed(), 1.0f);
    // A curve needs three control points; with fewer, the end point alone gives a straight flight.
    std::vector<Vector3> points = path.size() < 3 ? std::vector<Vector3>{end}
                                                  : BoardToDeckHintPathBuilder::SampleQuadraticBezier(
                                                        path[0], path[1], path[2], k->MovePathResolution());
    auto progress = std::make_shared<float>(0.0f);
    Engine::WeakHandle<Engine::GameObject> handle(self);
    const float revealDelay = k->ImpactToRevealDelay();
    // The tween runs a fraction from 0 to 1, so the ease shapes progress along the path. The weak
    // handle lets a step pass harmlessly once the object is gone.
    _flight = Engine::Tweens::To([progress] { return *progress; },
                                 [progress, handle, start, points = std::move(points)](float t) {
                                     *progress = t;
                                     if (Engine::GameObject* o = handle.Get()) {
                                         o->SetWorldPosition(BoardToDeckHintPathBuilder::PointAlong(start, points, t));
                                     }
                                 },
                                 1.0f, _flightDuration)
                  .SetEase(k->MoveEase())
                  .SetTarget(static_cast<const Engine::Object*>(self))
                  .OnComplete([this, revealDelay] { OnArrived(revealDelay); });
}

void HintTrail::Update() {
    if (_breadcrumbs && _parts.trailParticleSystem) {
        _breadcrumbClock += Engine::Time::DeltaTime();
        // A long frame catches up: with an interval of 0.05 s and a clock at 0.12 s, two
        // breadcrumbs are played and 0.02 s carries over.
        while (_breadcrumbClock >= _breadcrumbInterval) {
            _breadcrumbClock -= _breadcrumbInterval;
            _parts.trailParticleSystem->Play();
        }
    }
    if (_revealIn >= 0) {
        _revealIn -= Engine::Time::DeltaTime();
        if (_revealIn <= 0) {
            // Reset before firing, so the countdown is already over if the callback starts another
            // flight.
            _revealIn = -1;
            Fire();
        }
    }
}

void HintTrail::OnArrived(float impactToRevealDelay) {
    _breadcrumbs = false;
    if (TrailParticles* impact = _parts.impactParticleSystem) {
        Engine::GameObject* object = impact->GetGameObject();
        Engine::GameObject* self = GetGameObject();
        object->SetActive(true);
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(object)) {
            // The burst moves out to the trail's parent so that it can outlive the trail; its
            // world position is then set to the stored end point.
            rect->SetParent(self->Parent(), true);
        } else {
            object->SetParent(self->Parent(), true);
        }
        object->SetWorldPosition(_impactWorldPos);
        // Outside the trail's hierarchy the burst no longer falls under the trail's canvas, so it
        // needs a sorting override of its own.
        ApplySortingOverride(object);
        impact->SetDrawParent(object);
        impact->Clear();
        impact->Play();
        Audio::EffectManager::PlayEffect(Audio::EffectTypes::HintLetterReveal);
        impact->DestroyObjectAfter(impact->TotalDuration());
        _impactObject = Engine::WeakHandle<Engine::GameObject>(object);
        // The burst object is due to be destroyed, so the pointer is dropped. A later arrival of
        // this trail skips the burst and its sound but still fires the callback.
        _parts.impactParticleSystem = nullptr;
    }
    if (impactToRevealDelay <= 0) {
        Fire();
    } else {
        _revealIn = impactToRevealDelay;
    }
}

void HintTrail::Fire() {
    // The callback is moved to a local and the member cleared before the call. It therefore runs
    // at most once per Play, and it may start a new Play without having its new callback wiped
    // afterwards.
    std::function<void()> call = std::move(_onArrived);
    _onArrived = nullptr;
    if (call) call();
}

void HintTrail::ColorParticles(TrailParticles* particles, Color color, const char* what) {
    if (!particles) {
        if (VerboseColourLogs()) MyLog::Log(std::string("[HintTrail]   [") + what + "] NULL particle reference");
        return;
    }
    const Color before = particles->StartColor();
    particles->SetStartColor(color);
    auto& settings = particles->GetSettings();
    // One alpha key or none cannot describe a fade, so a ramp from opaque to transparent is filled
    // in. Settings with two or more keys keep theirs.
    if (settings.colorOverLifetime && settings.alphaKeys.size() <= 1) settings.alphaKeys = {{0, 1}, {1, 0}};
    if (VerboseColourLogs()) {
        MyLog::Log(std::string("[HintTrail]   [") + what + "] " + particles->GetGameObject()->Name() +
                   " colorOverLifetime=" + (settings.colorOverLifetime ? "True" : "False") + " start " + Hex(before) +
                   " -> " + Hex(color));
    }
}

void HintTrail::ApplyMeta() {
    const Color base = _parts.trailBaseColors[MetaContracts::MetaPlaceData::CurrentPlaceIndex];
    const int palette = MetaContracts::MetaPlaceData::CurrentPaletteIndex;
    const Color additive = _parts.trailGlowAdditiveColors.ContainsKey(palette) ? _parts.trailGlowAdditiveColors[palette]
                                                                                : Color::White();
    if (VerboseColourLogs()) {
        Engine::GameObject* self = GetGameObject();
        MyLog::Log("[HintTrail] === ApplyMeta on " + (self ? self->Name() : std::string("?")) + " (id=" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(self)) + ") === base=" + Hex(base) +
                   " glow=" + Hex(TrailGlowColor) + " glow-add=" + Hex(additive) + " reveal=" + Hex(RevealImpactColor));
        MyLog::Log("[HintTrail] Found 2 particle systems under hierarchy");
    }
    if (_parts.body) _parts.body->SetColor(base);
    if (_parts.trailGlowParticle) {
        // The glow's own colour keeps its opacity ramp visible: the tint is the glow colour made half opaque.
        Color glow = TrailGlowColor;
        glow.a = 0.35f;
        _parts.trailGlowParticle->SetColor(glow);
    }
    if (_parts.trailGlowAdditiveParticle) _parts.trailGlowAdditiveParticle->SetColor(additive);
    ColorParticles(_parts.trailParticleSystem, base, "0");
    // After an arrival this pointer is null as a matter of course; the check keeps that from being
    // logged as a missing reference.
    if (_parts.impactParticleSystem) ColorParticles(_parts.impactParticleSystem, RevealImpactColor, "1");
}

}  // namespace Lexaline::Gameplay::Hint
