// The whole session as a program of its own, so that it can run in an SDL window (under xvfb-run) as well as headless,
// and so that another process can measure it or kill it:
//
//   whole_session [--window] [--data-dir DIR] [--pictures DIR]   the scripted session; one PNG per state in DIR. The
//                                                                first boot ends with a restart: the program runs
//                                                                itself again (--second-boot FILE, FILE holding what
//                                                                the first boot saw) on the same data folder;
//                                                                with --later-phases the second boot goes on to the
//                                                                later phases (places, the event bar, a daily quest,
//                                                                the FAQ, admin mode and its panel)
//   whole_session --simulated-ads [--window] --data-dir DIR [--pictures DIR]
//                                                                the simulated ads as a tester meets them
//                                                                (AdsSession.h): an interstitial after a win, then
//                                                                two rewarded ads; prints "ads complete"
//   whole_session --until-menu --data-dir DIR                    boots on the machine's clock and ends at the first
//                                                                frame the home screen is up (its start button built)
//   whole_session --play-level N [--deck D] --data-dir DIR       opens level N (deck type D, default 1), moves a
//                                                                deck piece into a free deck cell when the deck has
//                                                                one, then drops its deck pieces on their cells one
//                                                                by one, all but the last, printing "drop K" and
//                                                                where every piece is once each drop has settled
//   whole_session --report-level N [--deck D] --data-dir DIR     opens level N and prints where every piece is
//   whole_session --kill-test COUNT [--level N] [--deck D] [--drop-gap MS] --data-dir DIR
//                                                                COUNT times: plays level N (default 9) in a child
//                                                                on a fresh data folder, kills it with SIGKILL at a
//                                                                random moment, and checks that the restarted level
//                                                                has every piece where the last drop or the one
//                                                                before left it, never a mix; the play waits MS
//                                                                milliseconds (default 200) of real time between
//                                                                drops
//
// The session runs on a manual clock, 1/60 s a frame, so that the window and the headless run play the same frames; in
// the window the pointer events go through SDL's event queue like the mouse's. Offline: no time server or location
// service is asked. Exit status 0 when the session reached its end and the saved records are right; each problem is
// printed.

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_whole/session/AdsSession.h"
#include "tests/game_whole/session/LaterPhases.h"
#include "tests/game_whole/session/WholeSession.h"

namespace {

// The level the simulated-ads run opens: past the tutorial and the first levels' guidance.
constexpr int AdsLevel = 5;
constexpr int Width = 540;
constexpr int Height = 1170;

struct Options {
    bool window = false;
    bool untilMenu = false;
    bool laterPhases = false;
    bool simulatedAds = false;
    int playLevel = 0;
    int reportLevel = 0;
    int killCount = 0;
    int level = 9;
    int deck = 1;
    int dropGapMs = 200;
    std::string dataDir;
    std::string pictures;
    std::string secondBoot;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--window") {
            options.window = true;
        } else if (arg == "--until-menu") {
            options.untilMenu = true;
        } else if (arg == "--later-phases") {
            options.laterPhases = true;
        } else if (arg == "--simulated-ads") {
            options.simulatedAds = true;
        } else if (arg == "--play-level" || arg == "--report-level" || arg == "--kill-test" || arg == "--level" ||
                   arg == "--deck" || arg == "--drop-gap") {
            const auto v = value();
            if (!v) return std::nullopt;
            const int n = std::atoi(v->c_str());
            if (n < 1 || (arg == "--deck" && n != 1 && n != 3 && n != 4)) return std::nullopt;
            (arg == "--play-level" ? options.playLevel : arg == "--report-level" ? options.reportLevel
                                                       : arg == "--kill-test"   ? options.killCount
                                                       : arg == "--deck"        ? options.deck
                                                       : arg == "--drop-gap"    ? options.dropGapMs
                                                                                : options.level) = n;
        } else if (arg == "--data-dir" || arg == "--pictures" || arg == "--second-boot") {
            const auto v = value();
            if (!v) return std::nullopt;
            (arg == "--data-dir" ? options.dataDir : arg == "--pictures" ? options.pictures : options.secondBoot) = *v;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

class ProgramHost : public WholeSession::SessionHost {
public:
    ProgramHost(Engine::Player& player, Engine::ManualClock* clock, Engine::Sdl::SdlBackend* window,
                std::string pictures)
        : _player(player), _clock(clock), _window(window), _pictures(std::move(pictures)) {}

    void Frame() override {
        if (_clock) _clock->Advance(1.0 / 60.0);
        if (_window) _window->PumpEvents(_player);
        _player.Step();
        // Drawing is done in software: the window shows every fourth frame, which keeps a run of a few thousand
        // frames to a minute or two even with the sanitizers.
        if (_window && ++_frames % 4 == 0) {
            auto& renderer = Engine::Render::FrameRenderer::Of(_player);
            renderer.RenderNow();
            _window->Present(renderer.Frame());
        }
    }

    void Pointer(Engine::PointerEventKind kind, Engine::Vector2 screen) override {
        if (!_window) {
            Engine::Input::QueuePointer({kind, 0, screen});
            return;
        }
        // As the mouse would: window coordinates from the top left.
        SDL_Event e{};
        const int x = static_cast<int>(screen.x), y = _window->PixelHeight() - 1 - static_cast<int>(screen.y);
        if (kind == Engine::PointerEventKind::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.type = kind == Engine::PointerEventKind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = kind == Engine::PointerEventKind::Down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    bool Picture(const std::string& name) override {
        if (_pictures.empty()) return false;
        const std::string path = (std::filesystem::path(_pictures) / (name + ".png")).string();
        auto& renderer = Engine::Render::FrameRenderer::Of(_player);
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        const bool saved = _window ? _window->SaveScreenshot(path, frame)
                                   : Engine::WritePng(path, frame.width, frame.height, frame.rgba.data(), error);
        if (!saved) std::fprintf(stderr, "whole_session: %s: %s\n", path.c_str(), _window ? _window->Error().c_str() : error.c_str());
        return saved;
    }

private:
    Engine::Player& _player;
    Engine::ManualClock* _clock;
    Engine::Sdl::SdlBackend* _window;
    std::string _pictures;
    long _frames = 0;
};

// The first frame in which the home screen is up with its start button, frames paced at 60 a second as the
// executable paces them (the launch waits for its offline time request on the machine's clock).
int RunUntilMenu(Engine::Player& player) {
    for (int frame = 0; frame < 60 * 30; ++frame) {
        player.Step();
        ::usleep(1000000 / 60);
        // The home screen is built and takes input (its own, or that of a popup it opened over itself, such as the
        // daily gift of a new day).
        if (Engine::SceneManager::GetActiveScene().name == "MainMenu" && Engine::GameObject::Find("StartLevelButton")) {
            std::printf("menu interactive after %d frames\n", frame + 1);
            return 0;
        }
    }
    std::fprintf(stderr, "whole_session: the home screen never took a press\n");
    return 1;
}

// One line for a whole placement: its entries joined by "|".
std::string Joined(const std::vector<std::string>& placement) {
    std::string line;
    for (const std::string& entry : placement) line += (line.empty() ? "" : "|") + entry;
    return line;
}

// The placement with one piece moved to another holder's cell (the outcome of a drop onto an empty cell).
std::vector<std::string> Moved(std::vector<std::string> placement, int piece, const char* holder, int cell) {
    for (std::string& entry : placement) {
        if (std::atoi(entry.c_str() + 6) == piece) {
            entry = "piece " + std::to_string(piece) + " " + holder + " " + std::to_string(cell);
        }
    }
    return placement;
}

// Opens the level (the player past the tutorial), moves the first deck piece into the deck's last free cell when
// there is one, then drops the deck pieces on their cells but the last, one every fifth of a second of real time, so
// that each drop's saving is under way before the next. Before each drop its outcome is announced ("next"), after
// it the placement it left ("drop").
int PlayLevel(WholeSession::Script& script, int deckType, int dropGapMs) {
    if (!script.WaitFor("the level", WholeSession::LevelOpen, 30)) {
        std::printf("FAILED: %s\n", script.Current().failure.c_str());
        return 1;
    }
    script.Wait(1.0);
    std::printf("playing\n");
    std::printf("opened %s\n", Joined(WholeSession::Placement()).c_str());
    std::fflush(stdout);
    int drops = 0;
    auto announce = [](const std::vector<std::string>& next) {
        // A drop is complete at its release, before the settling this program waits for: announced first, so that
        // a kill between the release and the "drop" line is seen as that drop.
        std::printf("next %s\n", Joined(next).c_str());
        std::fflush(stdout);
    };
    auto settled = [&drops, dropGapMs] {
        std::printf("drop %d %s\n", ++drops, Joined(WholeSession::Placement()).c_str());
        std::fflush(stdout);
        ::usleep(static_cast<useconds_t>(dropGapMs) * 1000);
    };
    auto deck = WholeSession::DeckPieces();
    // A free cell the finger reaches: any of the full deck, one of the first four columns of the others.
    const int rows = deckType == 1 ? 0 : (deck.size() < 5 ? 1 : 2);
    std::vector<int> free;
    for (int cell : WholeSession::EmptyDeckCells()) {
        if (rows == 0 || cell / rows < 4) free.push_back(cell);
    }
    if (!deck.empty() && !free.empty()) {
        Lexaline::GameplayContracts::IPiece* piece = deck.front();
        announce(Moved(WholeSession::Placement(), piece->SolutionIndex(), "deck", free.back()));
        script.DragToDeckCell(piece, free.back());
        if (piece->GetPositionState() == Lexaline::GameplayContracts::PositionState::InDeck) settled();
    }
    deck = WholeSession::DeckPieces();
    for (std::size_t k = 0; k + 1 < deck.size(); ++k) {
        Lexaline::GameplayContracts::IPiece* piece = deck[k];
        announce(Moved(WholeSession::Placement(), piece->SolutionIndex(), "board", piece->SolutionIndex()));
        script.DragToCell(piece, piece->SolutionIndex());
        if (piece->GetPositionState() != Lexaline::GameplayContracts::PositionState::PlacedOnBoard) continue;
        settled();
    }
    std::printf("done\n");
    return 0;
}

int ReportLevel(WholeSession::Script& script) {
    if (!script.WaitFor("the level", WholeSession::LevelOpen, 30)) {
        std::printf("FAILED: %s\n", script.Current().failure.c_str());
        return 1;
    }
    script.Wait(1.0);
    std::printf("placement %s\n", Joined(WholeSession::Placement()).c_str());
    std::printf("end\n");
    return 0;
}

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads the child's lines until `stop` says so or `deadline` (milliseconds from now, negative: none) passes.
void ReadLines(Child& child, std::vector<std::string>& lines, std::string& partial, int deadlineMs,
               const std::function<bool()>& stop) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs < 0 ? 600000 : deadlineMs);
    char buffer[1024];
    while (!stop()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd fd{child.out, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return;
        const ssize_t n = ::read(child.out, buffer, sizeof buffer);
        if (n <= 0) return;
        partial.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t at; (at = partial.find('\n')) != std::string::npos; partial.erase(0, at + 1)) {
            lines.push_back(partial.substr(0, at));
        }
    }
}

// The scrollable deck packs its rows to the left whenever it is laid out, as after a restore: a placement with each
// deck row's pieces moved left in their order (`rows`: the deck's row count), the board untouched.
std::string PackedRows(const std::string& line, int rows) {
    std::vector<std::string> entries;
    std::vector<std::vector<std::pair<int, std::size_t>>> byRow(static_cast<std::size_t>(rows));
    std::size_t start = 0;
    for (std::size_t bar; start <= line.size(); start = bar + 1) {
        bar = line.find('|', start);
        if (bar == std::string::npos) bar = line.size();
        entries.push_back(line.substr(start, bar - start));
        const std::string& entry = entries.back();
        const std::size_t deck = entry.find(" deck ");
        if (deck != std::string::npos) {
            const int cell = std::atoi(entry.c_str() + deck + 6);
            byRow[static_cast<std::size_t>(cell % rows)].emplace_back(cell, entries.size() - 1);
        }
    }
    for (std::size_t row = 0; row < byRow.size(); ++row) {
        std::sort(byRow[row].begin(), byRow[row].end());
        for (std::size_t column = 0; column < byRow[row].size(); ++column) {
            std::string& entry = entries[byRow[row][column].second];
            entry = entry.substr(0, entry.find(" deck ") + 6) +
                    std::to_string(static_cast<int>(row) + static_cast<int>(column) * rows);
        }
    }
    std::string packed;
    for (const std::string& entry : entries) packed += (packed.empty() ? "" : "|") + entry;
    return packed;
}

int KillTest(const Options& options) {
    std::mt19937 random(std::random_device{}());
    int exact = 0, earlier = 0, wrong = 0;
    const std::string level = std::to_string(options.level), deck = std::to_string(options.deck);
    for (int run = 0; run < options.killCount; ++run) {
        const std::string dir = (std::filesystem::path(options.dataDir) / ("run-" + std::to_string(run))).string();
        std::filesystem::remove_all(dir);
        Child play = Spawn({"whole_session", "--play-level", level, "--deck", deck, "--drop-gap",
                            std::to_string(options.dropGapMs), "--data-dir", dir});
        std::vector<std::string> lines;
        std::string partial;
        auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
        ReadLines(play, lines, partial, 120000, [&] { return has("playing") || has("done"); });
        // Anywhere from the level's first frames to a little after its last drop.
        ReadLines(play, lines, partial, std::uniform_int_distribution<int>(0, 2500)(random), [&] { return has("done"); });
        ::kill(play.pid, SIGKILL);
        int status = 0;
        ::waitpid(play.pid, &status, 0);
        ::close(play.out);

        // The placements after 0, 1, 2 ... drops (the first one as the level opened), and the announced outcome of
        // the drop under way when it has no "drop" line.
        std::vector<std::string> states;
        std::string underWay;
        for (const std::string& line : lines) {
            if (line.rfind("opened ", 0) == 0) {
                states.push_back(line.substr(7));
            } else if (line.rfind("next ", 0) == 0) {
                underWay = line.substr(5);
            } else if (line.rfind("drop ", 0) == 0) {
                states.push_back(line.substr(line.find(' ', 5) + 1));
                underWay.clear();
            }
        }
        Child report = Spawn({"whole_session", "--report-level", level, "--deck", deck, "--data-dir", dir});
        std::vector<std::string> shownLines;
        std::string rest;
        ReadLines(report, shownLines, rest, 120000, [&] {
            return std::find(shownLines.begin(), shownLines.end(), "end") != shownLines.end();
        });
        ::waitpid(report.pid, &status, 0);
        ::close(report.out);
        std::optional<std::string> shown;
        for (const std::string& line : shownLines) {
            if (line.rfind("placement ", 0) == 0) shown = line.substr(10);
        }
        // Killed before the level opened: a fresh level, which no drop has changed.
        if (states.empty()) states.push_back(shown ? *shown : "");
        if (options.deck == 4) {
            std::size_t deckPieces = 0;
            for (std::size_t at = 0; (at = states.front().find(" deck ", at)) != std::string::npos; ++at) ++deckPieces;
            const int rows = deckPieces < 5 ? 1 : 2;
            for (std::string& state : states) state = PackedRows(state, rows);
            if (!underWay.empty()) underWay = PackedRows(underWay, rows);
            if (shown) shown = PackedRows(*shown, rows);
        }
        const std::size_t k = states.size() - 1;
        const char* verdict = "WRONG";
        if (shown && *shown == states[k]) {
            ++exact;
            verdict = "last drop";
        } else if (shown && k > 0 && *shown == states[k - 1]) {
            ++earlier;
            verdict = "one drop earlier";
        } else if (shown && !underWay.empty() && *shown == underWay) {
            ++exact;
            verdict = "last drop (released, not yet settled)";
        } else {
            ++wrong;
        }
        std::printf("run %d: killed after %zu drops; the restart shows the %s\n", run, k, verdict);
        if (std::string(verdict) == "WRONG") {
            std::printf("  shown: %s\n", shown ? shown->c_str() : "(nothing)");
            std::printf("  last:  %s\n", states[k].c_str());
            if (!underWay.empty()) std::printf("  next:  %s\n", underWay.c_str());
        }
        std::fflush(stdout);
        std::filesystem::remove_all(dir);
    }
    std::printf("kills %d: last drop %d, one drop earlier %d, wrong %d\n", options.killCount, exact, earlier, wrong);
    return wrong == 0 ? 0 : 1;
}

// What a boot of the session ends with: on a failure, the journal and the failure; after the second boot, the
// journal, the pictures and the saved records (the program has quit, so they are what the data folder holds).
int Report(const WholeSession::Result& result, bool last, bool laterPhases) {
    if (!result.ok || last) {
        for (const std::string& line : result.journal) std::printf("%s\n", line.c_str());
        for (const std::string& line : result.languages) std::printf("language %s\n", line.c_str());
        for (const std::string& picture : result.pictures) std::printf("picture %s.png\n", picture.c_str());
    }
    if (!result.ok) {
        std::printf("FAILED: %s\n", result.failure.c_str());
        return 1;
    }
    if (!last) return 0;
    int status = 0;
    std::vector<std::string> problems = WholeSession::CheckSavedRecords(result);
    if (laterPhases) {
        for (std::string& problem : WholeSession::LaterPhases::CheckRecords(result)) {
            problems.push_back(std::move(problem));
        }
    }
    for (const std::string& problem : problems) {
        std::printf("PROBLEM: %s\n", problem.c_str());
        status = 1;
    }
    if (status == 0) std::printf("session complete\n");
    return status;
}

// Hands the first boot's result to this program run again with --second-boot; returns only when that fails.
int SecondBoot(int argc, char** argv, const WholeSession::Result& result) {
    std::string file = (std::filesystem::temp_directory_path() / "whole-session-XXXXXX").string();
    const int fd = ::mkstemp(file.data());
    if (fd < 0) {
        std::perror("whole_session: the restart's state file");
        return 1;
    }
    const std::string text = WholeSession::SaveResult(result);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) {
        std::perror("whole_session: the restart's state file");
        return 1;
    }
    std::printf("restart\n");
    std::fflush(stdout);
    std::vector<std::string> args(argv, argv + argc);
    args.insert(args.end(), {"--second-boot", file});
    std::vector<char*> raw;
    for (std::string& arg : args) raw.push_back(arg.data());
    raw.push_back(nullptr);
    ::execv("/proc/self/exe", raw.data());
    std::perror("whole_session: the restart");
    std::filesystem::remove(file);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options || options->dataDir.empty()) {
        std::fprintf(stderr,
                     "usage: whole_session [--window] [--later-phases] [--until-menu] --data-dir DIR [--pictures DIR]\n");
        return 2;
    }
    // Offline: the launch's time request and the location look-up fail at once instead of asking a server.
    ::setenv("LEXALINE_NTP_SERVERS", "", 1);
    ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
    Engine::BuildInfo::Current().isDevelopmentBuild = false;
    std::filesystem::create_directories(options->dataDir);
    if (!options->pictures.empty()) std::filesystem::create_directories(options->pictures);

    if (options->killCount > 0) return KillTest(*options);

    std::optional<Engine::Sdl::SdlBackend> window;
    if (options->window) {
        window.emplace();
        if (!window->Open("Lexaline", Width, Height)) {
            std::fprintf(stderr, "whole_session: %s\n", window->Error().c_str());
            return 1;
        }
    }
    std::unique_ptr<Engine::ManualClock> clock;
    if (!options->untilMenu) clock = std::make_unique<Engine::ManualClock>();

    WholeSession::Result earlier;
    if (!options->secondBoot.empty()) {
        std::ifstream in(options->secondBoot);
        earlier = WholeSession::LoadResult(std::string(std::istreambuf_iterator<char>(in), {}));
        std::filesystem::remove(options->secondBoot);
    }
    WholeSession::Result result;
    int status = 0;
    {
        Engine::PlayerOptions playerOptions;
        playerOptions.dataDirectory = options->dataDir;
        playerOptions.clock = clock.get();
        playerOptions.screenWidth = window ? window->PixelWidth() : Width;
        playerOptions.screenHeight = window ? window->PixelHeight() : Height;
        Engine::Player player(playerOptions);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        const int openLevel = options->playLevel ? options->playLevel : options->reportLevel;
        if (openLevel) {
            // The launch takes the deck type from the remote configuration.
            Kovrin::Tamber::Core::RemoteConfigManager::Values["deck_type"] = std::to_string(options->deck);
            // A player past the first level, straight into the level.
            if (Kovrin::Tamber::Core::UserData::GetProgress() < 2) Kovrin::Tamber::Core::UserData::SetProgress(2);
            Lexaline::GameplaySession::SetStartLevel(openLevel);
        }
        if (options->simulatedAds) WholeSession::AdsSession::PrepareBoot(AdsLevel);
        if (!openLevel && !options->untilMenu) WholeSession::FeedbackLog::Install();
        const bool laterPhases =
            options->laterPhases && !options->secondBoot.empty() && !openLevel && !options->untilMenu;
        if (laterPhases) WholeSession::LaterPhases::PrepareBoot();
        Lexaline::Shell::RegisterBoot(player);
        player.Boot();

        if (options->simulatedAds) {
            ProgramHost host(player, clock.get(), window ? &*window : nullptr, options->pictures);
            WholeSession::Script script(host);
            const bool ok = WholeSession::AdsSession::Run(script);
            for (const std::string& line : script.Current().journal) std::printf("%s\n", line.c_str());
            for (const std::string& picture : script.Current().pictures) std::printf("picture %s.png\n", picture.c_str());
            if (ok) {
                std::printf("ads complete\n");
            } else {
                std::printf("FAILED: %s\n", script.Current().failure.c_str());
                status = 1;
            }
        } else if (options->untilMenu) {
            status = RunUntilMenu(player);
        } else if (openLevel) {
            ProgramHost host(player, clock.get(), nullptr, "");
            WholeSession::Script script(host);
            status = options->playLevel ? PlayLevel(script, options->deck, options->dropGapMs) : ReportLevel(script);
        } else {
            ProgramHost host(player, clock.get(), window ? &*window : nullptr, options->pictures);
            WholeSession::Script script(host, earlier);
            if (laterPhases) WholeSession::LaterPhases::Register(script);
            result = options->secondBoot.empty() ? script.RunFirstBoot() : script.RunAfterRestart();
        }
        player.SetPaused(true);
        player.Shutdown();
        if (!options->untilMenu && !openLevel && !options->simulatedAds) {
            status = Report(result, !options->secondBoot.empty(), laterPhases);
        }
    }
    if (status == 0 && !options->untilMenu && !options->playLevel && !options->reportLevel && !options->simulatedAds &&
        options->secondBoot.empty()) {
        // The restart: this program again, as a new process on the same data folder.
        window.reset();
        return SecondBoot(argc, argv, result);
    }
    return status;
}
