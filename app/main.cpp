// The lexaline executable: reads the command line, picks the backend (a window, or headless) and runs the player.
//
// Exit codes: 0 after a normal run, 1 when the run cannot start or fails (no display, unwritable folders, a
// screenshot that could not be saved), 2 for a bad command line.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/DeepLink.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Quillon/Views/SafeAreaAdjuster.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/FaqViews/FaqPanel.h"
#include "Tamber/WebPayments/DeviceBrowser.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/Mediation/MediationModules.h"
#include "Tamber/SimAds/SimAdPanel.h"
#include "_Game/Shell/Boot.h"
#include "app/Content.h"
#include "app/GuardedHook.h"
#include "app/LinkStart.h"

#ifndef LEXALINE_VERSION
// Used when the build passes no version of its own. It must stay a string literal, since
// `--version` prints it with `%s` and main copies it into the build info.
#define LEXALINE_VERSION "0.0.0"
#endif

namespace {

// A second start returns the answer of HandOffToRunningGame() unchanged as its exit code, so 0 and
// 1 here must keep the meanings that function gives them.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Window size in screen points: a portrait phone shape.
constexpr int WindowWidth = 450;
// A headless run does not use these two: without --screen-size it keeps the screen size
// PlayerOptions starts with.
constexpr int WindowHeight = 800;
// Without --frames, the screenshot is taken after this many frames.
constexpr std::int64_t ScreenshotFrame = 5;

// Built during static initialisation, so ActionNames() runs before main. It must not depend on an
// object that another source file initialises at run time, as the order between source files is
// not fixed.
const std::string Usage = std::string() +
    "Usage: lexaline [OPTION]... [LINK]\n"
    "Play Lexaline, the word-puzzle game, in a window.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR      keep saved data (and the log) in DIR instead of\n"
    "                      $XDG_DATA_HOME/lexaline (~/.local/share/lexaline)\n"
    "  --headless          run without a window\n"
    "  --frames N          run N frames, then exit\n"
    "  --screenshot FILE   save a PNG picture of the screen after the first frames\n"
    "                      (after the last frame when --frames is given); with\n"
    "                      --headless the run then ends\n"
    "  --screen-size WxH   the screen in pixels: the window's size, or the headless\n"
    "                      screen (default 450x800 window, 1080x1920 headless)\n"
    "  --safe-area X,Y,W,H simulate a safe area in pixels, from the bottom-left corner\n"
    "                      (default: the whole screen)\n"
    "  --dpi N             the screen's dots per inch (default 160)\n"
    "  --simulate-device NAME  develop for a device with a notch or rounded corners:\n"
    "                      its screen size (portrait, or landscape with --screen-size\n"
    "                      HxW) and safe area, which the views' safe-area fitting\n"
    "                      takes from the device table; NAME is one of IPhoneXAndXs,\n"
    "                      IPhoneXR, IPhoneXsMax, IPadPro11, IPadPro1293Rd\n"
    "  --level N           open level N (counted from 1) as soon as the game has\n"
    "                      started, instead of the main menu\n"
    "  --scene NAME        run the scene NAME instead of the game; NAME is examples\n"
    "                      (the application framework's samples)\n"
    "  --admin             development builds only: turn the admin mode on and open\n"
    "                      the admin panel once the launch is over\n"
    "  --simulated-ads     development builds only: the mediation adapters run on\n"
    "                      the simulated ad SDKs, which fill every ad request\n"
    "  --sample-faq        support requests open the FAQ help centre over built-in\n"
    "                      sample articles (no network) instead of a support mail\n"
    "  --action NAME       start with one of the desktop entry's actions (NAME is\n"
    "                      one of: " + Lexaline::App::ActionNames() + ")\n"
    "  --version           print the version and exit\n"
    "  --help              print this help and exit\n"
    "\n"
    "\n"
    "LINK is a lexaline: link, which the desktop passes when one is opened. When the\n"
    "game runs already, the link (or the action) goes to it and this start ends.\n"
    "\n"
    "Exit status: 0 on success, 1 when the game cannot run, 2 for a bad command line.\n";

// What Parse() read, with the defaults of options not given. An empty string means "not given" for
// the text options, which is why Parse() refuses an empty folder or file name instead of storing
// it. The optional members keep "not given" apart from every value a user can type.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::string dataDir;
    std::string screenshot;
    std::optional<std::pair<int, int>> screenSize;
    std::optional<Engine::Rect> safeArea;
    std::optional<float> dpi;
    // Not owned: it is the pointer FindDevice() answered, and nothing here frees it. After
    // parsing, main only tests it for null, because Parse() has already turned the device into
    // `screenSize` and `safeArea`.
    const Kovrin::Quillon::View::SimulatedDevice* device = nullptr;
    std::string scene;
    bool admin = false;
    bool simulatedAds = false;
    bool sampleFaq = false;
    std::optional<int> level;
    // A link from the command line, or the link of --action.
    std::string link;
};

// Reads `count` numbers separated by `separator`; false unless the whole text is that.
template <class T>
bool ParseNumbers(std::string_view text, char separator, std::size_t count, T* out) {
    // For "450x800" with 'x' and a count of 2, the first pass reads "450" and leaves "800", and
    // the second reads the rest. The last number takes all the remaining text, so "1x2x3" fails:
    // its last part is "2x3" and reading stops at the 'x'. On failure `out` may already hold the
    // earlier numbers, so callers must not use it then.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = i + 1 < count ? text.find(separator) : text.size();
        if (end == std::string_view::npos) return false;
        const std::string_view part = text.substr(0, end);
        const auto [stop, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        // std::from_chars succeeds on a number followed by other text, so the end position has to
        // be compared too. It skips no leading spaces and takes no plus sign, so " 5" and "+5" are
        // refused.
        if (part.empty() || ec != std::errc() || stop != part.data() + part.size()) return false;
        // `end + 1` is at most the text's length, so substr() cannot throw. "450x" leaves an empty
        // text, which the next pass refuses.
        text = i + 1 < count ? text.substr(end + 1) : std::string_view{};
    }
    return true;
}

// Bounds each side given to --screen-size. The error message and its "1 to 16384" spell the number
// out, so change them together.
constexpr int LargestScreenSide = 16384;

struct UsageError {
    std::string message;
};

// Answers the first error found, or none when `out` is complete. After an error `out` is partly
// filled and must not be used. An option given twice keeps its last value, except for links and
// actions, where a second one is an error. The checks between options wait until the loop is over,
// so the order on the command line does not matter to them.
std::optional<UsageError> Parse(const std::vector<std::string_view>& args, Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only arguments starting with "--" are split, so a link with a '=' in its query stays
        // whole. The split is at the first '=', so "--data-dir=/a=b" gives the folder "/a=b".
        if (arg.substr(0, 2) == "--") {
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Call it at most once for an option: without an inline value it moves `i` on to the next
        // argument, which the loop then skips. That argument is taken whatever it looks like, even
        // with a leading dash. "--frames=" gives an empty value, not none, so the callers have to
        // deal with empty text as well.
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Keeps a switch from being turned on by text that says otherwise: "--headless=no" is an
        // error, not a headless run.
        auto noValue = [&]() -> std::optional<UsageError> {
            if (inlineValue) return UsageError{"option '" + std::string(arg) + "' takes no value"};
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            if (auto e = noValue()) return e;
            out.help = true;
        } else if (arg == "--version") {
            if (auto e = noValue()) return e;
            out.version = true;
        } else if (arg == "--headless") {
            if (auto e = noValue()) return e;
            out.headless = true;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return UsageError{"option '--data-dir' needs a folder"};
            out.dataDir = std::string(*v);
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return UsageError{"option '--screenshot' needs a file name"};
            out.screenshot = std::string(*v);
        } else if (arg == "--frames") {
            auto v = value();
            if (!v) return UsageError{"option '--frames' needs a number"};
            std::int64_t n = 0;
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // Reading accepts a minus sign, hence the test against zero. Empty text and a number
            // too large for 64 bits come back as an error code, and "10x" is caught by the end
            // position.
            if (ec != std::errc() || end != v->data() + v->size() || n <= 0) {
                return UsageError{"option '--frames' needs a positive whole number, not '" + std::string(*v) + "'"};
            }
            out.frames = n;
        } else if (arg == "--screen-size") {
            auto v = value();
            int size[2] = {0, 0};
            // The sides are looked at only after ParseNumbers() succeeded, so a half-read pair
            // never counts. The upper bound also keeps the later conversions to float exact.
            if (!v || !ParseNumbers(*v, 'x', 2, size) || size[0] <= 0 || size[1] <= 0 ||
                size[0] > LargestScreenSide || size[1] > LargestScreenSide) {
                return UsageError{"option '--screen-size' needs WIDTHxHEIGHT in pixels (1 to 16384), not '" +
                                  std::string(v.value_or("")) + "'"};
            }
            out.screenSize = std::pair{size[0], size[1]};
        } else if (arg == "--safe-area") {
            auto v = value();
            float area[4] = {0, 0, 0, 0};
            // The comparisons are written as `!(x >= 0)` and not as `x < 0` because the number
            // reader accepts "nan". Every comparison with NaN is false, so `x < 0` would let it
            // through, while the negated form refuses it.
            if (!v || !ParseNumbers(*v, ',', 4, area) || !(area[0] >= 0) || !(area[1] >= 0) || !(area[2] > 0) ||
                !(area[3] > 0)) {
                return UsageError{"option '--safe-area' needs X,Y,WIDTH,HEIGHT in pixels, not '" +
                                  std::string(v.value_or("")) + "'"};
            }
            out.safeArea = Engine::Rect{area[0], area[1], area[2], area[3]};
        } else if (arg == "--dpi") {
            auto v = value();
            float dpi = 0;
            // A list of one number never looks for its separator, so the ',' has no effect here:
            // "160,5" fails because reading stops at the comma. `!(dpi > 0)` refuses NaN and the
            // upper limit refuses infinity.
            if (!v || !ParseNumbers(*v, ',', 1, &dpi) || !(dpi > 0) || dpi > 10000) {
                return UsageError{"option '--dpi' needs a positive number, not '" + std::string(v.value_or("")) +
                                  "'"};
            }
            out.dpi = dpi;
        } else if (arg == "--level") {
            auto v = value();
            int n = 0;
            const auto [end, ec] = v ? std::from_chars(v->data(), v->data() + v->size(), n) : std::from_chars_result{};
            if (!v || v->empty() || ec != std::errc() || end != v->data() + v->size() || n <= 0) {
                return UsageError{"option '--level' needs a positive whole number, not '" + std::string(v.value_or("")) +
                                  "'"};
            }
            out.level = n;
        } else if (arg == "--admin") {
            if (auto e = noValue()) return e;
            out.admin = true;
        } else if (arg == "--simulated-ads") {
            if (auto e = noValue()) return e;
            out.simulatedAds = true;
        } else if (arg == "--sample-faq") {
            if (auto e = noValue()) return e;
            out.sampleFaq = true;
        } else if (arg == "--scene") {
            auto v = value();
            if (!v || !Lexaline::App::IsContentScene(*v)) {
                return UsageError{"option '--scene' needs one of " + std::string(Lexaline::App::ContentSceneNames) +
                                  ", not '" + std::string(v.value_or("")) + "'"};
            }
            out.scene = std::string(*v);
        } else if (arg == "--simulate-device") {
            auto v = value();
            // An unknown name and a missing value both end as null, so one test covers them. The
            // message lists the names from the same class that does the lookup.
            out.device = v ? Kovrin::Quillon::View::SafeAreaAdjuster::FindDevice(*v) : nullptr;
            if (!out.device) {
                return UsageError{"option '--simulate-device' needs one of " +
                                  Kovrin::Quillon::View::SafeAreaAdjuster::DeviceNames() + ", not '" +
                                  std::string(v.value_or("")) + "'"};
            }
        } else if (arg == "--action") {
            auto v = value();
            const auto link = v ? Lexaline::App::ActionLink(*v) : std::nullopt;
            if (!link) {
                return UsageError{"option '--action' needs one of " + Lexaline::App::ActionNames() + ", not '" +
                                  std::string(v.value_or("")) + "'"};
            }
            // An action and a link share `out.link`, so either one after the other is refused here
            // or in the branch below, in place of silently dropping the first.
            if (!out.link.empty()) return UsageError{"only one link or action at a time"};
            out.link = *link;
        } else if (arg.substr(0, 1) != "-") {
            // Checked while parsing, before main looks for a running game, so a refused link ends
            // with exit code 2 whether or not a game is running.
            if (const auto refused = Lexaline::App::LinkRefusal(arg)) {
                return UsageError{"the link is refused: " + *refused};
            }
            if (!out.link.empty()) return UsageError{"only one link or action at a time"};
            out.link = std::string(arg);
        } else {
            // Shows `args[i]` and not `arg`, which has lost its "=value" part by now. `i` still
            // points at this argument, as no branch has taken a value.
            return UsageError{"unknown option '" + std::string(args[i]) + "'"};
        }
    }
    // A simulated device is its screen size and safe area.
    if (const auto* device = out.device) {
        // Both options would set `out.safeArea`. The test must come before the device's own area
        // is stored below, or it would always fail.
        if (out.safeArea) return UsageError{"options '--simulate-device' and '--safe-area' do not go together"};
        const std::pair portrait{device->resolution.x, device->resolution.y};
        const std::pair landscape{device->resolution.y, device->resolution.x};
        // Without --screen-size the device is held upright. A given size must match the device
        // exactly, upright or turned: a device of 1000x2000 takes 1000x2000 or 2000x1000 and
        // nothing else.
        if (!out.screenSize) out.screenSize = portrait;
        if (*out.screenSize != portrait && *out.screenSize != landscape) {
            return UsageError{std::string("the screen of '--simulate-device ") + device->name + "' is " +
                              std::to_string(portrait.first) + "x" + std::to_string(portrait.second) + " or " +
                              std::to_string(landscape.first) + "x" + std::to_string(landscape.second)};
        }
        // The size is now known to be one of the two, so a single comparison picks the safe area
        // of the same orientation.
        out.safeArea = *out.screenSize == portrait ? device->portraitSafeArea : device->landscapeSafeArea;
    }
    return std::nullopt;
}

// An interrupt or termination request ends the run after the current frame, so that the pause and the quit sequence
// (and with them the saving of preferences) still run.
std::atomic<bool> g_stopRequested{false};
// Only stores a flag, since little else is allowed inside a signal handler. The frame loop reads
// the flag and makes the quit request from ordinary code.
extern "C" void OnStopSignal(int) { g_stopRequested = true; }

// Creates missing parent folders too. A folder that is already there makes create_directories()
// answer false without an error, so success is judged by the error code and not by the return
// value.
bool MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        std::fprintf(stderr, "lexaline: cannot create the folder '%s': %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// A data folder that exists but cannot be written would lose every save of the run without a word.
bool CanWrite(const std::string& path) {
    const std::string probe = (std::filesystem::path(path) / ".lexaline-write-check").string();
    // Really creates a file, which also finds a read-only file system or a full quota of files,
    // where permission bits alone would look fine. O_TRUNC lets a probe file left by an
    // interrupted start be used again.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "lexaline: cannot write in the folder '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

// The order of the steps matters. Parsing, help and version touch nothing on disk, and a link is
// handed over before any folder, log or window is made. The folders and the log come before the
// window, so its drawing line can be logged, and the window before the player, which needs the
// real pixel size. An early return is possible up to the player's creation; from there on failures
// are gathered in `status`, so the shutdown runs.
int main(int argc, char** argv) {
    // Installed first, so a request during start-up is remembered and takes effect at the first
    // frame.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // The views point into argv, which lives as long as the process; Parse() copies the text it
    // keeps.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    Options options;
    if (auto error = Parse(args, options)) {
        std::fprintf(stderr, "lexaline: %s\nTry 'lexaline --help' for more information.\n", error->message.c_str());
        return ExitUsage;
    }
    // Reached only when the whole command line was valid, so "--help --nonsense" reports the
    // unknown option.
    if (options.help) {
        std::fputs(Usage.c_str(), stdout);
        return ExitOk;
    }
    if (options.version) {
        std::printf("lexaline %s\n", LEXALINE_VERSION);
        return ExitOk;
    }

    // A game running already takes the link and this start ends.
    if (!options.link.empty()) {
        // The condition tests whether there is an answer, not its value: an answer of 0 (the link
        // was taken) ends this start too.
        if (const auto handedOff = Lexaline::App::HandOffToRunningGame(options.link)) return *handedOff;
    }

    Engine::BuildInfo& build = Engine::BuildInfo::Current();
#ifdef NDEBUG
    // Release builds stop here, before a window or folder is made, so the code for these two
    // options further down takes effect in development builds only.
    if (options.admin) {
        std::fprintf(stderr, "lexaline: option '--admin' is only in development builds\n");
        return ExitUsage;
    }
    if (options.simulatedAds) {
        std::fprintf(stderr, "lexaline: option '--simulated-ads' is only in development builds\n");
        return ExitUsage;
    }
#endif
    build.version = LEXALINE_VERSION;
#ifdef NDEBUG
    build.isDevelopmentBuild = false;
#else
    build.isDevelopmentBuild = true;
#endif
    // Debug lines (every drag, drop and haptic) only in a development build.
    Engine::Debug::SetDebugEnabled(build.isDevelopmentBuild);
    // An icon the font does not draw would show as a blank: a development build refuses to start with one.
    if (build.isDevelopmentBuild) {
        if (const std::vector<std::string> missing = Engine::Icons::Verify(); !missing.empty()) {
            std::string names;
            // The separator goes in front of every name but the first, giving "a, b, c".
            for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "lexaline: the icon font '%s' does not draw the icons %s\n",
                         Engine::Icons::IconFont()->File(Engine::FontStyle::Normal).c_str(), names.c_str());
            return ExitFailure;
        }
    }

    // Saved data and the log: --data-dir holds both; otherwise the XDG data and state folders.
    std::string dataDir = options.dataDir;
    // With --data-dir both folders are the same one, so a single option moves everything a run
    // writes.
    std::string stateDir = options.dataDir;
    if (dataDir.empty()) {
        dataDir = Engine::DefaultDataDirectory();
        stateDir = Engine::DefaultStateDirectory();
    }
    // No data folder ends the start, while an empty state folder only means that no log file is
    // opened.
    if (dataDir.empty()) {
        std::fprintf(stderr, "lexaline: no home folder to keep saved data in; give one with --data-dir DIR\n");
        return ExitFailure;
    }
    // The order matters: the write check needs the folder to exist. The state folder gets no write
    // check, because a log that cannot be opened is only warned about below and the game still
    // runs.
    if (!MakeFolder(dataDir) || !CanWrite(dataDir) || (!stateDir.empty() && !MakeFolder(stateDir))) return ExitFailure;
    if (!stateDir.empty()) {
        const std::string logPath = (std::filesystem::path(stateDir) / "lexaline.log").string();
        if (!Engine::Debug::OpenLogFile(logPath)) {
            std::fprintf(stderr, "lexaline: cannot write the log file '%s'\n", logPath.c_str());
        }
    }

    // Empty in a headless run, and tested as the sign of one from here on. Declared outside the
    // player's block so that it outlives the player and the hooks that use it.
    std::optional<Engine::Sdl::SdlBackend> window;
    Engine::PlayerOptions playerOptions;
    playerOptions.dataDirectory = dataDir;
    // In a headless run these sizes are final; with a window they are replaced by the window's own
    // pixel size below.
    if (options.screenSize) {
        playerOptions.screenWidth = options.screenSize->first;
        playerOptions.screenHeight = options.screenSize->second;
    }
    if (options.dpi) playerOptions.dpi = *options.dpi;
    if (!options.headless) {
        window.emplace();
        const int width = options.screenSize ? options.screenSize->first : WindowWidth;
        const int height = options.screenSize ? options.screenSize->second : WindowHeight;
        if (!window->Open(build.productName, width, height)) {
            std::fprintf(stderr, "lexaline: %s.\nThe window needs a display; use --headless to run without one.\n",
                         window->Error().c_str());
            return ExitFailure;
        }
        Engine::Debug::Log("Window drawing: " + window->RendererName() +
                           (window->Accelerated() ? ", accelerated" : ", software"));
        // The window was asked for in points, and the display's scale may give it another number
        // of pixels: 450x800 at a scale of 2 is 900x1600. The player and the safe-area test need
        // the real size.
        playerOptions.screenWidth = window->PixelWidth();
        playerOptions.screenHeight = window->PixelHeight();
    }
    // Can only be tested now that the final pixel size is known. On a screen 450 wide, an area 400
    // wide starting at 60 ends at 460 and is refused.
    if (const auto& area = options.safeArea;
        area && (area->xMax() > static_cast<float>(playerOptions.screenWidth) ||
                 area->yMax() > static_cast<float>(playerOptions.screenHeight))) {
        std::fprintf(stderr, "lexaline: the safe area does not fit the %dx%d screen\n", playerOptions.screenWidth,
                     playerOptions.screenHeight);
        return ExitUsage;
    }

    // Lives outside the block because the player must be gone before main returns it. The hooks
    // and the checks after the run write to it.
    int status = ExitOk;
    {
        Engine::Player player(playerOptions);
        // Sound only in the window: headless runs never touch the sound hardware.
        if (window) Engine::AudioDevice::OpenWindowAudio();
        // Web pages (a payment's confirmation) and support mails open with the desktop's opener in the window only.
        if (window) Kovrin::Tamber::Tools::DeviceBrowser::UseDesktopOpener = true;
        if (window) Kovrin::Tamber::Support::MailLinkOpener::UseDesktopOpener = true;
        Engine::Application::SetInternetReachability(Engine::ProbeInternetReachability());
        Engine::Time::SetTargetFrameRate(60);
        // Without the option the mediation adapters run on the placeholder interpreters: no ad is ever ready.
        Kovrin::Tamber::Monetization::Mediation::MediationModules::SimulatedSdks = options.simulatedAds;
        // In the window a simulated fullscreen ad shows as a panel the tester closes; headless runs keep its timing.
        Kovrin::Tamber::Monetization::Internal::SimAdPanel::Enabled = options.simulatedAds && window;
        // Has to come before Boot(). An empty scene name stands for the game itself.
        Lexaline::App::RegisterContent(player, options.scene, options.level);
        // The FAQ over the in-memory help centre with sample articles, in place of the build's empty settings.
        if (options.sampleFaq) Kovrin::Tamber::Support::Faq::UseSampleHelpCenter();
        Engine::Debug::Log("Lexaline " + build.version + (options.headless ? " (headless)" : "") + ", data in " +
                           dataDir + ", resources in " + Engine::Resources::Root());
        // Set before the line below is logged, so the log shows the area in effect. A simulated
        // device arrives here as well, since Parse() stored its area in the same option.
        if (options.safeArea) Engine::Screen::SetSafeArea(*options.safeArea);
        Kovrin::Quillon::View::SafeAreaAdjuster::SetDeviceSimulation(options.device != nullptr);
        const Engine::Rect safe = Engine::Screen::SafeArea();
        char screenLine[160];
        std::snprintf(screenLine, sizeof screenLine, "Screen %dx%d pixels, safe area %g,%g,%g,%g, %g dpi%s",
                      Engine::Screen::Width(), Engine::Screen::Height(), safe.x, safe.y, safe.width, safe.height,
                      Engine::Screen::Dpi(), Engine::Screen::IsTablet() ? ", tablet" : "");
        Engine::Debug::Log(screenLine);
        // Links from a second start, and the one this start came with.
        const std::unique_ptr<Engine::LinkReceiver> links = Lexaline::App::ListenForLinks();
        // Set before Boot(), so the link is already there when the game's start-up looks for one.
        if (!options.link.empty()) Engine::DeepLink::SetLaunchLink(options.link);
        // The window and a screenshot show the frame the draw pass makes at the end of every frame.
        Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(player);
        // Frames are drawn only when something reads them: the window at each presentation, or the
        // screenshot. Other headless runs skip the drawing.
        if (window || !options.screenshot.empty()) frame.Enable();
        // The admin mode of a development run, as the SDK's start-up would set it, with the admin panel opened once
        // the first scene after the launch has loaded; later scene loads leave it as the tester left it.
        auto openAdminPanel = std::make_shared<bool>(false);
        if (options.admin) {
            Kovrin::Tamber::Core::DevelopmentFlag::IsDebug = true;
            auto opened = std::make_shared<bool>(false);
            // The listener only sets a flag, and the panel is opened at the start of a later
            // frame, outside the scene-loading event. The flags are shared pointers held by value
            // because the listener may outlive this block.
            Engine::SceneManager::SceneLoaded().AddLambda(
                [openAdminPanel, opened](const Engine::Scene& scene, Engine::LoadSceneMode) {
                    if (*opened || scene.name == Lexaline::Shell::LaunchSceneName) return;
                    *opened = true;
                    *openAdminPanel = true;
                });
        }
        // Everything the first scene may need or report to must be in place by now: the content,
        // the launch link and the admin listener.
        player.Boot();
        if (options.scene.empty()) Lexaline::App::LogDeepLinks();

        // With --frames 100 the shot is taken at frame 100 and the run ends there. With only
        // --screenshot the shot is at frame 5, and a headless run ends with it. In all other cases
        // the limit below is 0, which lets the run go on until something quits it.
        const std::int64_t shotFrame = options.frames ? *options.frames : ScreenshotFrame;
        // Headless, a screenshot is what the run is for: it ends there.
        const std::int64_t limit = options.frames.value_or(!window && !options.screenshot.empty() ? shotFrame : 0);
        bool shotTaken = false;
        // Both hooks capture by reference, so what they use must stay alive until Run() returns.
        const auto beforeFrame = [&] {
            if (window) window->PumpEvents(player);
            Lexaline::App::DeliverLinks(*links);
            // The flag is never cleared, so the request is repeated each frame until the run ends.
            if (g_stopRequested) Engine::Application::Quit();
            if (*openAdminPanel) {
                *openAdminPanel = false;
                Lexaline::App::OpenAdminPanel(options.scene);
            }
        };
        const auto afterFrame = [&] {
            // Uses `>=` and not `==`, so a frame count that skips the exact number still gives a
            // shot; `shotTaken` keeps it to one.
            if (!options.screenshot.empty() && !shotTaken && player.FramesRun() >= shotFrame) {
                // Set before saving, so a failed save is neither tried again each frame nor
                // reported after the run as a shot that was never taken.
                shotTaken = true;
                std::string error;
                const Engine::Render::Surface& shot = frame.Frame();
                // The two ways of saving report their reason in different places, the window in
                // Error() and the PNG writer in `error`, so the message below has to choose by the
                // same condition.
                const bool saved = window ? window->SaveScreenshot(options.screenshot, shot)
                                          : Engine::WritePng(options.screenshot, shot.width, shot.height,
                                                             shot.rgba.data(), error);
                if (!saved) {
                    std::fprintf(stderr, "lexaline: cannot save the screenshot: %s\n",
                                 window ? window->Error().c_str() : error.c_str());
                    status = ExitFailure;
                }
                return;
            }
            if (window) window->Present(frame.Frame(), frame.LastStats().redrawn);
        };
        // A failure escaping a hook ends the run like a quit request, with exit 1 and the reason.
        const auto failed = [&status] { status = ExitFailure; };
        // Returns only when the run is over. The third argument is called when a hook fails, which
        // is how a failure inside a frame reaches the exit code.
        player.Run(limit, Lexaline::App::GuardedHook("the frame's start", beforeFrame, failed),
                   Lexaline::App::GuardedHook("the frame's end", afterFrame, failed));
        // However the run ends (the window closed, an interrupt or termination request, the frame limit), the app
        // is paused before it quits, as a phone pauses an app before ending it: what is saved at a pause (the
        // session's end time, the stored domains) is saved here too.
        player.SetPaused(true);
        player.Shutdown();
        // Happens when the run is quit early, for example when the window is closed at frame 3
        // while the shot was due at frame 5.
        if (!options.screenshot.empty() && !shotTaken) {
            std::fprintf(stderr, "lexaline: the run ended before the screenshot could be taken\n");
            status = ExitFailure;
        }
        // Asked only after the run, because the level is opened once the game has started. This
        // comes last, so its exit code 2 replaces a failure noted earlier.
        if (const auto refused = Lexaline::App::StartLevelRefusal()) {
            std::fprintf(stderr, "lexaline: option '--level': %s\n", refused->c_str());
            status = ExitUsage;
        }
    }
    // Comes after the block, so lines written by the player's shutdown and destruction still go to
    // the log file.
    Engine::Debug::OpenLogFile("");
    return status;
}
