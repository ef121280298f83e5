/*
 * Turns the screen's pixel safe area into four shared insets, which stay 0 until Initialize has
 * run.
 */
#include "_Game/Utilities/SafeAreaInfo.h"

#include <algorithm>

#include "Engine/Runtime/Application.h"
#include "Tamber/Tools/NativeData.h"

namespace Lexaline::Utilities {

namespace {
// Gives the hook one plain function to name, since Initialize is overloaded.
void InitializeSafeAreaInfo() { SafeAreaInfo::Initialize(); }
}  // namespace

void SafeAreaInfo::Initialize() {
    using Kovrin::Tamber::Tools::NativeData;
    Initialize(NativeData::ScreenSize(), NativeData::SafeArea());
}

void SafeAreaInfo::Initialize(Engine::Vector2Int screenSize, Engine::Rect safeArea) {
    const float width = static_cast<float>(screenSize.x);
    const float height = static_cast<float>(screenSize.y);
    const float scale = std::min(width / CANVAS_REFERENCE_WIDTH, height / CANVAS_REFERENCE_HEIGHT);
    if (!(scale > 0)) {
        // No screen to measure (a window not yet sized): no inset rather than infinite ones.
        TopPush = BottomPush = LeftPush = RightPush = 0;
        return;
    }
    // A 1125 x 2436 screen has scale 3. A safe area with y 102 and height 2202 ends at 2304, so
    // the top inset is 132 / 3 = 44 and the bottom one 102 / 3 = 34.
    TopPush = (height - (safeArea.y + safeArea.height)) / scale;
    BottomPush = safeArea.y / scale;
    LeftPush = safeArea.x / scale;
    RightPush = (width - (safeArea.x + safeArea.width)) / scale;
}

void SafeAreaInfo::AddLoadHook() {
    Engine::Application::LoadHooks(Engine::LoadPhase::AfterSceneLoad)
        .Add(ENGINE_STATIC_CALLBACK(InitializeSafeAreaInfo));
}

}  // namespace Lexaline::Utilities
