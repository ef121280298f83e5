#pragma once
// The cap on the top safe-area inset of some screens. A view controller whose screen takes the cap implements
// ISafeAreaTopLimited and answers true; at the end of its build step it calls TryApplyTopLimit(this, view), which
// moves the view's rectangle up by whatever the top inset exceeds 35 reference units, so such a screen gives back all
// but 35 units of a tall notch. Screens of other controllers, views without a rectangle and devices whose top inset
// is at most 35 are left as they are. Main thread only.

#include <type_traits>

#include "Engine/Runtime/Component.h"

namespace Lexaline::Utilities {

class ISafeAreaTopLimited {
public:
    virtual ~ISafeAreaTopLimited() = default;
    virtual bool IsTopPushLimited() const = 0;
};

class SafeAreaLimiter {
public:
    static constexpr float TOP_PUSH_LIMIT = 35;

    // Any controller and any view: the controller is looked at as ISafeAreaTopLimited and the view as a component.
    template <class TController, class TView>
    static void TryApplyTopLimit(const TController* viewController, TView* view) {
        ApplyTopLimit(As<const ISafeAreaTopLimited>(viewController), As<Engine::Component>(view));
    }

    // The rule itself; a null controller or view does nothing.
    static void ApplyTopLimit(const ISafeAreaTopLimited* viewController, Engine::Component* view);

private:
    template <class I, class T>
    static I* As(T* object) {
        if constexpr (std::is_convertible_v<T*, I*>) {
            return object;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<I*>(object);
        } else {
            return nullptr;
        }
    }
};

}  // namespace Lexaline::Utilities
