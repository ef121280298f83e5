#pragma once
// The app's life-cycle component, on the persistent bootstrap object from before the launch scene until the app
// ends. When made it becomes Instance and sets the engine's target frame rate to 60; when the app quits it calls the
// ApplicationQuit listeners (each guarded). Main thread.

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Lexaline::Core {

class AppLifeCycle : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

    // The live component, or null.
    static AppLifeCycle* Instance() { return _instance.Get(); }

    Kovrin::Quillon::ListenerList<> ApplicationQuit;

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    static inline Engine::WeakHandle<AppLifeCycle> _instance;
};

}  // namespace Lexaline::Core
