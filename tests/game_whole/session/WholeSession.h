#pragma once
// The scripted whole session: a new player's first launch played through the real program with pointer input only,
// from the language choice and the welcome, through the guided first level won by drags, the win popup, the home
// screen with its second-level prompt, greeting and start button, level 2 and the way back to the menu, to the claim
// of the daily gift. The same script runs headless on the test driver and in an SDL window: a SessionHost gives it
// frames (1/60 s of game time each), pointer events in screen pixels (origin bottom left) and pictures.
//
// Every wait is bounded in frames; a wait that runs out ends the script with a failure naming what it waited for and
// the active scene. The script notes what it saw in its journal ("scene MainMenu", "win popup", ...) and, when the
// host takes pictures, saves one per state.
//
//   WholeSession::Script script(host);
//   WholeSession::Result result = script.Run();   // result.ok, result.failure, result.journal, result.scenes
//   std::vector<std::string> problems = WholeSession::CheckSavedRecords(result);

#include <functional>
#include <string>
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
    std::vector<std::string> pictures;
};

class Script {
public:
    explicit Script(SessionHost& host) : _host(host) {}
    // Boots are the host's business: the script starts with a booted player.
    Result Run();

    // Steps, each a part of Run, usable on their own by other scripts over the same host.
    // Waits up to `seconds` of game time for `done`; false (and a failure) when it never comes.
    bool WaitFor(const std::string& what, const std::function<bool()>& done, double seconds);
    void Wait(double seconds);
    // A press and release at the centre of the object's rectangle.
    void Click(Engine::GameObject* object);
    void TapScreen(float x, float y);
    // Drags the piece so that its centre comes over the board cell, steering the finger as a player would.
    void DragToCell(Lexaline::GameplayContracts::IPiece* piece, int cell);
    // Drops every piece still in the deck on its own cell (the tutorial's required piece first).
    bool SolveLevel();
    void Shot(const std::string& name);
    void Note(const std::string& line) { _result.journal.push_back(line); }
    bool Fail(const std::string& why);
    Result& Current() { return _result; }
    // Called on the home screen and in level 2, once each is at rest ("home", "level 2").
    std::function<void(const std::string& where)> AtRest;

private:
    bool FirstLaunchToLevelOne();
    bool WinAndGoHome();
    bool HomeToLevelTwoAndBack();
    bool ClaimDailyGift();

    SessionHost& _host;
    Result _result;
    int _shots = 0;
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
