#pragma once
// The scripted whole session: a new player's first launch played through the real program with pointer input only,
// over two boots of the program on one data folder.
//
// The first boot goes from the language choice and the welcome, through the guided first level won by drags, the win
// popup, the home screen with its second-level prompt, greeting and start button, level 2 and the way back to the
// menu, to the claim of the daily gift; then the home settings are opened and music, sound effects and haptics are
// switched off. The host then restarts the program (a second boot over the same data folder: a new player in the test,
// a new process in the window program). The second boot finds the three switches still off and nothing played while
// they are off (no music started, no sound effect, no haptic pulse through clicks, a level entered and a piece dropped),
// switches them on again (the home music starts, the next click sounds and pulses), and then changes the language
// seven times from the settings' language selector (Turkish, Spanish, Russian, German, Italian, French and back to
// English), each time after leaving a level in progress: the level set of the new language is loaded, the level in
// progress ("InLevelData") is gone, and the home screen shows its texts in that language. Phases added with AddPhase
// run after that, on the home screen at rest, in English.
//
// The same script runs headless on the test driver and in an SDL window: a SessionHost gives it frames (1/60 s of
// game time each), pointer events in screen pixels (origin bottom left) and pictures. FeedbackLog records what the
// sound and haptic layers were asked to play; the host installs it before each boot.
//
// Every wait is bounded in frames; a wait that runs out ends the script with a failure naming what it waited for and
// the active scene. The script notes what it saw in its journal ("scene MainMenu", "win popup", ...) and, when the
// host takes pictures, saves one per state.
//
//   WholeSession::FeedbackLog::Install();                    // then boot
//   WholeSession::Script first(host);
//   WholeSession::Result result = first.RunFirstBoot();      // result.ok, result.failure, result.journal, ...
//   // restart: quit, a new player (or process) on the same data folder, FeedbackLog::Install(), boot
//   WholeSession::Script second(host, result);
//   result = second.RunAfterRestart();
//   std::vector<std::string> problems = WholeSession::CheckSavedRecords(result);

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Input.h"

namespace Engine {
class GameObject;
}

namespace Lexaline::GameplayContracts {
class IPiece;
}

namespace WholeSession {

// What runs the player for the script.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    // One frame, after moving the clock by 1/60 s.
    virtual void Frame() = 0;
    virtual void Pointer(Engine::PointerEventKind kind, Engine::Vector2 screen) = 0;
    // Saves the frame drawn last under `name` (no extension); false when this host takes no pictures.
    virtual bool Picture(const std::string& name) = 0;
};

struct Result {
    bool ok = false;
    std::string failure;
    std::vector<std::string> journal;
    // The scenes in the order they were loaded.
    std::vector<std::string> scenes;
    // Facts looked at on the way, for the checks of the saved records.
    bool inLevelDataEmptyAfterWin = false;
    int coinsBeforeGift = -1;
    int coinsAfterGift = -1;
    // The coins at the end of the second boot, which the saved record must hold.
    int coinsAtEnd = -1;
    std::vector<std::string> pictures;

    // The switches: off as the second boot showed them; what played while they were off (from the second boot to
    // their switching on: the home at rest, the settings' clicks, a level entered, a piece dropped, the way back); and
    // whether the home music started, a click sounded and a click pulsed once they were on again.
    bool switchesOffAfterRestart = false;
    int musicWhileOff = -1;
    int soundsWhileOff = -1;
    int pulsesWhileOff = -1;
    bool musicAfterOn = false;
    bool soundAfterOn = false;
    bool pulseAfterOn = false;
    // One line per language change, in order: "TR set TR_LevelCollection_1 in-level-before 1 in-level-after 0
    // own-words 1 strip-changed 1 start Seviye 2" (the language's code, the level set loaded, whether "InLevelData"
    // held the level in progress before and after the change, whether the home's start button shows the language's
    // own words, whether the meta-progress strip's text changed with the language, and the start button's label).
    std::vector<std::string> languages;
    // Facts of the phases added with AddPhase, by name.
    std::map<std::string, std::string> facts;
};

// The two boots' shared result across a restart by a new process, as text.
std::string SaveResult(const Result& result);
Result LoadResult(const std::string& text);

// What the sound and haptic layers were asked to play since Install: a recording audio back-end and a recording
// haptics back-end in place of the real ones (they play nothing). Install before each boot; Uninstall puts the
// defaults back.
class FeedbackLog {
public:
    static void Install();
    static void Uninstall();
    // Clips started on a music source.
    static int MusicStarts();
    // Sound effects: one-shots and clips started on the sound-effect source.
    static int Sounds();
    // Haptic pulses of any kind.
    static int Pulses();
};

class Script {
public:
    // `earlier`: the result of the first boot, for the script of the second.
    explicit Script(SessionHost& host, Result earlier = {}) : _host(host), _result(std::move(earlier)) {
        _shots = static_cast<int>(_result.pictures.size());
    }
    // Boots are the host's business: each run starts with a booted player and ends on the home screen.
    // From the first launch to the switches turned off.
    Result RunFirstBoot();
    // From the restart to the last phase added.
    Result RunAfterRestart();
    // A phase of the second boot after the language round: true when it went through, else the failure (Fail).
    void AddPhase(std::string name, std::function<bool(Script&)> phase) {
        _phases.emplace_back(std::move(name), std::move(phase));
    }

    // Steps, each a part of Run, usable on their own by other scripts over the same host.
    // Waits up to `seconds` of game time for `done`; false (and a failure) when it never comes.
    bool WaitFor(const std::string& what, const std::function<bool()>& done, double seconds);
    void Wait(double seconds);
    // A press and release at the centre of the object's rectangle.
    void Click(Engine::GameObject* object);
    void TapScreen(float x, float y);
    // A tap on the object: on a screen-overlay canvas its world corners are screen pixels already; anything else goes
    // through Click, which maps it by the camera. A missing object or rectangle is a failure.
    void Tap(Engine::GameObject* object);
    // One raw pointer event through the host (the caller steps the frames).
    void Pointer(Engine::PointerEventKind kind, Engine::Vector2 screen) { _host.Pointer(kind, screen); }
    // Drags the piece so that its centre comes over the board cell, steering the finger as a player would.
    void DragToCell(Lexaline::GameplayContracts::IPiece* piece, int cell);
    // The same onto a deck cell.
    void DragToDeckCell(Lexaline::GameplayContracts::IPiece* piece, int cell);
    // The same onto a world position.
    void DragTo(Lexaline::GameplayContracts::IPiece* piece, Engine::Vector3 target);
    // Drops every piece still in the deck on its own cell (the tutorial's required piece first).
    bool SolveLevel();
    // Waits for the home screen at rest: its start button up and no popup open.
    bool HomeAtRest(const std::string& what);
    // Home settings opened by their button, and closed by the close overlay's button.
    bool OpenHomeSettings();
    bool CloseHomeSettings();
    // From the home screen: the start button, the level, its first deck piece dropped on its cell, and back to the
    // menu through the top bar's settings.
    bool LeaveALevelInProgress();
    // Draws the frame and keeps, as the fact "letters.<language code>", how the level's letters were drawn.
    void NoteDrawnLetters();
    void Shot(const std::string& name);
    void Note(const std::string& line) { _result.journal.push_back(line); }
    bool Fail(const std::string& why);
    Result& Current() { return _result; }
    // Called on the home screen and in level 2, once each is at rest ("home", "level 2").
    std::function<void(const std::string& where)> AtRest;
    // Whether the second boot goes round the seven languages before its phases (it needs English to start from).
    bool languageRound = true;

private:
    bool FirstLaunchToLevelOne();
    bool WinAndGoHome();
    bool HomeToLevelTwoAndBack();
    bool ClaimDailyGift();
    // Music, sound effects and haptics clicked in turn in the open home settings, each checked to be `on` after.
    bool FlipSwitches(bool on);
    bool SwitchesOff();
    bool SilentWhileOff();
    bool SwitchesOn();
    bool LanguageRound();
    bool SwitchLanguage(int language);
    // Runs the steps with the scene loads noted.
    Result Play(const std::function<bool()>& steps);

    SessionHost& _host;
    Result _result;
    int _shots = 0;
    std::vector<std::pair<std::string, std::function<bool(Script&)>>> _phases;
};

// The active object of that name whose rectangle is on screen, or null.
Engine::GameObject* Visible(const std::string& name);
Engine::GameObject* Visible(Engine::GameObject* object);
// The visible object of that name inside the active object named `container`, or null.
Engine::GameObject* VisibleIn(const std::string& container, const std::string& name);
std::string ActiveSceneName();
// The product of the group opacities over the active object of that name (0 when there is none).
float Opacity(const std::string& name);

// The pieces on the board that the player put there, as "piece P cell C" lines in piece order; empty when no level
// is open.
std::vector<std::string> PlacedPieces();
// Where every piece of the open level is, as "piece P board C" or "piece P deck C" lines in piece order.
std::vector<std::string> Placement();
// The empty cells of the open level's deck, column-major.
std::vector<int> EmptyDeckCells();
// The deck pieces of the open level, in piece order.
std::vector<Lexaline::GameplayContracts::IPiece*> DeckPieces();
bool LevelOpen();

// The active graphics showing the colour a per-place table gives for a place it does not know, with every themed
// widget told that the current place is `place` (the place is put back afterwards).
std::vector<std::string> UnthemedGraphics(int place);
// The highest place index of the shipped place list.
int LastPlace();

// The saved records of the session as a player's data folder holds them after it ("Default" and "InLevelData"),
// compared with what the session saw; empty when all is right.
std::vector<std::string> CheckSavedRecords(const Result& result);

}  // namespace WholeSession
