// The game in an SDL window with the simulated ad network serving the banner: `banner_window FILE [LEVEL]` starts
// the game as the executable does, with the simulated network registered under its own mediation name, the mediation
// rules naming it for banners and the banner record's gate at level 0 (remote overrides, as the admin panel would
// set them), opens LEVEL (1 by default) as soon as the game has started, and saves the window's picture to FILE
// once the banner has been shown. Run it under a virtual display (xvfb-run). Exit 0 when the picture was saved, 1
// when the window, the banner or the picture fails, 2 for a bad command line.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/SimAds/SimAds.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/Shell/Boot.h"
#include "tests/support/TestDriver.h"

namespace {

namespace Ad = Kovrin::Tamber::Monetization;

constexpr int Width = 450;
constexpr int Height = 800;
constexpr std::int64_t FrameLimit = 60 * 30;  // 30 s of frames at most
constexpr std::int64_t FramesAfterShown = 30;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: banner_window FILE [LEVEL]\n");
        return 2;
    }
    const std::string file = argv[1];
    int level = 1;
    if (argc == 3) {
        const std::string_view text = argv[2];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
        if (ec != std::errc() || end != text.data() + text.size() || level <= 0) return 2;
    }

    Engine::Sdl::SdlBackend window;
    if (!window.Open("Lexaline: simulated banner", Width, Height)) {
        std::fprintf(stderr, "banner_window: %s\n", window.Error().c_str());
        return 1;
    }
    Engine::Testing::TempDir data;
    Engine::PlayerOptions options;
    options.dataDirectory = data.String();
    options.screenWidth = window.PixelWidth();
    options.screenHeight = window.PixelHeight();
    int status = 1;
    {
        Engine::Player player(options);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Time::SetTargetFrameRate(60);
        Lexaline::Shell::RegisterBoot(player);
        Lexaline::GameplaySession::SetStartLevel(level);
        Ad::Internal::SimAds::Register();
        Kovrin::Tamber::Core::RemoteConfigManager::Values["DUZ_mediation_rules"] = R"({"b":[{"n":"simads"}]})";
        Kovrin::Tamber::Core::RemoteConfigManager::Values["DUZ_banner_config"] = R"({"min_level":0})";
        Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(player);
        frame.Enable();
        player.Boot();
        std::int64_t shownAt = -1;
        player.Run(
            FrameLimit, [&] { window.PumpEvents(player); },
            [&] {
                const auto banner = Ad::Ads::Banner();
                if (shownAt < 0 && banner && banner->OnScreen()) {
                    shownAt = player.FramesRun();
                    std::printf("banner shown at frame %lld\n", static_cast<long long>(shownAt));
                }
                if (shownAt >= 0 && player.FramesRun() == shownAt + FramesAfterShown && status != 0) {
                    if (window.SaveScreenshot(file, frame.Frame())) {
                        status = 0;
                        Engine::Application::Quit();
                    } else {
                        std::fprintf(stderr, "banner_window: %s\n", window.Error().c_str());
                    }
                    return;
                }
                window.Present(frame.Frame());
            });
        player.SetPaused(true);
        player.Shutdown();
        // The managers and their controllers go while the services they follow are still there (the registry was
        // made before them, by the registration above, so it would otherwise outlive them).
        Ad::Ads::ResetForTesting();
        if (shownAt < 0) std::fprintf(stderr, "banner_window: the banner was never shown\n");
    }
    return status;
}
