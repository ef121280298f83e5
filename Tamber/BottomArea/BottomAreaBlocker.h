#pragma once
// The platform's native touch blocker: a strip at the bottom of the screen, under the banner, that swallows touches
// so that they never reach the game below it. The bottom area's blocked area drives it through the platform service
// locator (ReflectionHelper::GetServiceInstance<BaseBottomAreaBlocker>()). No native side is built for this platform:
// the locator maps the service to BottomAreaBlockerPlaceholder, which does nothing (there is no native view to block
// here; the engine's own canvas receives every touch).

namespace Kovrin::Tamber::Core::Internal {

class BaseBottomAreaBlocker {
public:
    virtual ~BaseBottomAreaBlocker() = default;
    virtual void Create(float height) = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// This platform's blocker; registered as "Kovrin.Tamber.Core.Internal.BottomAreaBlockerPlaceholder".
class BottomAreaBlockerPlaceholder : public BaseBottomAreaBlocker {
public:
    void Create(float height) override { (void)height; }
    void Destroy() override {}
    void Show() override {}
    void Hide() override {}
};

}  // namespace Kovrin::Tamber::Core::Internal
