// A player's walk through the explore screen and the place popup in an SDL window (under xvfb-run), pressed through
// SDL's event queue like the mouse: a returning player whose forest places are reached opens the explore screen from
// the home meta-progress strip, picks the forest, swipes the carousel one card to the right, selects that place and
// lands on the home screen themed by it. One picture per step goes to the pictures folder.
//
//   metapopup_window_walk --data-dir DIR --pictures DIR
//
// Manual clock, 1/60 s a frame; offline. Prints "walk complete" and exits 0 when the selected place became current.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Build.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/SceneController.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/MainMenu/MetaProgress/MetaProgress.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/MetaExplore/Explore.h"
#include "_Game/MetaPopup/PopupView.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Shell/Boot.h"

namespace {

// Drives the booted game through a fixed list of steps and reports the outcome as printed lines
// and an exit code. main opens the window, builds the player on a manual clock and hands both to
// Walk, and Run then calls Walk for waits, clicks, the swipe and pictures. Game time moves only in
// Walk::Frame, so every wait is a number of frames and not real time. Pointer input goes into
// SDL's queue and reaches the game when the next Frame pumps it. Each step of Run needs the screen
// left by the one before, so the first failure ends the walk through Fail.
constexpr int Width = 540;
constexpr int Height = 1170;

class Walk {
public:
    Walk(Engine::Player& player, Engine::ManualClock& clock, Engine::Sdl::SdlBackend& window, std::string pictures)
        : _player(player), _clock(clock), _window(window), _pictures(std::move(pictures)) {}

    // Events are pumped before the step so that input queued since the last frame is seen by this
    // one. The window is drawn on each fourth frame only, 15 times per game second, while the game
    // is stepped on all of them.
    void Frame() {
        _clock.Advance(1.0 / 60.0);
        _window.PumpEvents(_player);
        _player.Step();
        if (++_frames % 4 == 0) {
            auto& renderer = Engine::Render::FrameRenderer::Of(_player);
            renderer.RenderNow();
            _window.Present(renderer.Frame());
        }
    }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole
        // number loses none: 0.35 s is 21 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
    }
    // Frames until `done` (at most `seconds`); false when it never came.
    bool Until(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no game time.
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        // One more test after the last frame, which may be the one that fulfilled the condition.
        return done();
    }

    // The screen point (pixels, origin bottom left) at the centre of the object's rectangle.
    static std::optional<Engine::Vector2> Centre(Engine::GameObject* object) {
        // Gives nothing for a null object, an object without a rectangle or a scene without a main
        // camera; callers must test the result before pressing.
        Engine::RectTransform* rect = object ? Engine::RectTransform::Of(object) : nullptr;
        if (!rect || !Engine::Camera::Main()) return std::nullopt;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        return Engine::Vector2{screen.x, screen.y};
    }
    void Mouse(Uint32 type, Engine::Vector2 at) {
        SDL_Event e{};
        // SDL counts rows from the top, the game from the bottom. With a height of 1170, y = 0
        // becomes row 1169 and y = 300 becomes row 869.
        const int x = static_cast<int>(at.x), y = _window.PixelHeight() - 1 - static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            e.type = type;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local may go out of scope. Nothing reacts
        // until the next Frame.
        SDL_PushEvent(&e);
    }
    // True says only that the press was sent, not that anything answered it; Run waits for the
    // effect with Until.
    bool Click(Engine::GameObject* object) {
        const auto at = Centre(object);
        if (!at) return false;
        Mouse(SDL_MOUSEMOTION, *at);
        Mouse(SDL_MOUSEBUTTONDOWN, *at);
        // A frame between press and release lets the game see the button held for one step.
        Frame();
        Mouse(SDL_MOUSEBUTTONUP, *at);
        Frame();
        return true;
    }
    // A finger's swipe from `from` by `dx` pixels over a quarter of a second.
    void Swipe(Engine::Vector2 from, float dx) {
        Mouse(SDL_MOUSEMOTION, from);
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        // Fifteen moves, one per frame. With dx = 189 the pointer travels 12.6 pixels a frame, so
        // the drag arrives as steady motion and not as one jump.
        for (int i = 1; i <= 15; ++i) {
            Mouse(SDL_MOUSEMOTION, {from.x + dx * static_cast<float>(i) / 15, from.y});
            Frame();
        }
        // Released where the last move ended, so the release adds no travel of its own.
        Mouse(SDL_MOUSEBUTTONUP, {from.x + dx, from.y});
        Frame();
    }
    void Picture(const std::string& name) {
        if (_pictures.empty()) return;
        const std::string path = (std::filesystem::path(_pictures) / (name + ".png")).string();
        auto& renderer = Engine::Render::FrameRenderer::Of(_player);
        // Drawn afresh because Frame draws only each fourth time, and the renderer's last frame
        // may be up to three steps old.
        renderer.RenderNow();
        if (_window.SaveScreenshot(path, renderer.Frame())) {
            std::printf("picture %s.png\n", name.c_str());
        } else {
            // A failed save does not stop the walk. WindowWalkTest searches the output for this
            // word and fails on it.
            std::printf("PROBLEM: %s: %s\n", path.c_str(), _window.Error().c_str());
        }
    }

private:
    // The player, clock and window are borrowed and must outlive the walk.
    Engine::Player& _player;
    Engine::ManualClock& _clock;
    Engine::Sdl::SdlBackend& _window;
    std::string _pictures;
    long _frames = 0;
};

template <class T>
T* Resolve() {
    // Null when the project object or its context component is not there, so Run calls this once
    // the home scene is up and checks both services.
    Engine::GameObject* project = Engine::GameObject::Find("ProjectContext");
    auto* context = project ? project->GetComponent<Kovrin::Quillon::ServiceLocator::Context>() : nullptr;
    return context ? context->Resolve<T>(nullptr, std::nullopt, false) : nullptr;
}

template <class T>
T* Find(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

int Fail(const char* step) {
    std::printf("FAILED: %s\n", step);
    return 1;
}

int Run(Walk& walk) {
    using Lexaline::Core::OpenedPopups;
    using Lexaline::Core::PopupNames;
    namespace Meta = Lexaline::Meta;
    // At most 1800 frames for the boot to reach the home scene.
    if (!walk.Until([] { return Engine::SceneManager::GetActiveScene().name == "MainMenu"; }, 30)) return Fail("home");
    auto* places = Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>();
    auto* level = Resolve<Lexaline::Player::IPlayerLevelDataSetter>();
    if (!places || !level) return Fail("project services");
    // 54 levels done: the forest's first two places reached, its second the theme.
    level->SetCurrentLevelIndex(55);
    // Refreshed after the level index is set, since the place follows from the levels done.
    places->RefreshPlace();
    const std::string today =
        Lexaline::Economy::DailyGift::Controller::FormatDate(Lexaline::Core::LocalDateUtility::Now());
    Kovrin::Tamber::Core::PersistentData::Set(
        "daily_gift_data",
        R"({"d":")" + today + R"(","c":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15],"sb":")" + today + R"("})", "Default");
    // The home scene is loaded again only now, so that it starts from the level, place and gift
    // data set above.
    Lexaline::Core::SceneController::LoadMainMenu();
    walk.Seconds(3);
    walk.Picture("meta-walk-1-home");

    // Looked up after the reload; a pointer taken earlier would belong to the previous home scene.
    auto* strip = Find<Lexaline::MainMenu::UI::MetaProgress::View>("MetaProgressView");
    if (!strip || !walk.Click(strip->GetFields().metaProgressBar->GetGameObject())) return Fail("meta-progress strip");
    if (!walk.Until([] { return OpenedPopups::IsPopupOpened(PopupNames::MetaExplore); }, 2)) return Fail("explore");
    walk.Seconds(1);
    walk.Picture("meta-walk-2-explore");

    auto* explore = Find<Meta::Explore::View>("MetaExploreView");
    if (!explore || explore->StoryItems().size() < 2 || !walk.Click(explore->StoryItems()[1]->GetGameObject())) {
        return Fail("forest tile");
    }
    if (!walk.Until([] { return OpenedPopups::IsPopupOpened(PopupNames::MetaPopup); }, 2)) return Fail("popup");
    walk.Seconds(1);
    walk.Picture("meta-walk-3-story");

    auto* popup = Find<Meta::Popup::View>("MetaPopupView");
    if (!popup) return Fail("popup view");
    // Read before the swipe, as the check below needs the page to drop by exactly one. The popup
    // must therefore open on a page that has a card before it.
    const int before = popup->CurrentPage();
    const auto centre = Walk::Centre(popup->GetParts().scrollRect->GetGameObject());
    if (!centre) return Fail("carousel");
    walk.Swipe(*centre, Width * 0.35f);  // to the right: the card before comes to the front
    walk.Seconds(1);
    if (popup->CurrentPage() != before - 1) return Fail("swipe");
    walk.Picture("meta-walk-4-swiped");

    // Worked out while the popup still exists, because selecting closes it. A page counts from the
    // story's first place: page 1 of a story starting at place 3 would be place 4.
    const int chosen = popup->StoryStartPlaceIndex() + popup->CurrentPage();
    if (!walk.Click(popup->GetParts().selectButton->GetGameObject())) return Fail("select button");
    walk.Seconds(0.35);
    walk.Picture("meta-walk-5-selecting");
    // Waits for both the popup register to be empty and the view object to be gone, so the last
    // picture shows the home screen alone.
    if (!walk.Until([] { return !OpenedPopups::IsAnyPopupOpened() && !Engine::GameObject::Find("MetaPopupView"); }, 5)) {
        return Fail("popup closed");
    }
    walk.Seconds(1.5);
    walk.Picture("meta-walk-6-home-themed");
    if (places->CurrentPlaceIndex() != chosen) return Fail("the selected place is current");
    std::printf("place %d selected, home themed by place %d\n", chosen,
                Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex);
    std::printf("walk complete\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir, pictures;
    // Arguments are read in pairs. A last flag without a value is ignored, and so is an unknown
    // pair.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--data-dir") dataDir = argv[i + 1];
        if (arg == "--pictures") pictures = argv[i + 1];
    }
    if (dataDir.empty()) {
        std::fprintf(stderr, "usage: metapopup_window_walk --data-dir DIR [--pictures DIR]\n");
        return 2;
    }
    ::setenv("LEXALINE_NTP_SERVERS", "", 1);
    ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
    Engine::BuildInfo::Current().isDevelopmentBuild = false;
    std::filesystem::create_directories(dataDir);
    if (!pictures.empty()) std::filesystem::create_directories(pictures);

    Engine::Sdl::SdlBackend window;
    if (!window.Open("Lexaline", Width, Height)) {
        std::fprintf(stderr, "metapopup_window_walk: %s\n", window.Error().c_str());
        return 1;
    }
    Engine::ManualClock clock;
    // Declared outside the block so that the result outlasts the player, which is destroyed before
    // the clock and the window it works with.
    int status = 0;
    {
        Engine::PlayerOptions options;
        options.dataDirectory = dataDir;
        options.clock = &clock;
        // The player takes the window's real pixel size, the same scale Walk::Mouse uses to turn
        // points into SDL rows.
        options.screenWidth = window.PixelWidth();
        options.screenHeight = window.PixelHeight();
        Engine::Player player(options);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // A returning player who has chosen a language: no first-run screen covers the home screen.
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
        Lexaline::Shell::RegisterBoot(player);
        player.Boot();
        Walk walk(player, clock, window, pictures);
        status = Run(walk);
        // Reached after a failed step too, since Run returns its status and never exits by itself.
        player.SetPaused(true);
        player.Shutdown();
    }
    return status;
}
