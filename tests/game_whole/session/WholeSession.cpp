#include "tests/game_whole/session/WholeSession.h"

#include <algorithm>
#include <cmath>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/Persistence/PersistentData.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/DailyGift/NotificationScheduler.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/GameplayContracts/ITutorialStateProvider.h"
#include "_Game/GameplayScreens/Win/Win.h"
#include "_Game/Hint/Data.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Themes/PlaceThemes.h"
#include "Engine/Graphics/Graphic.h"

namespace WholeSession {

namespace {

using namespace Lexaline::GameplayContracts;
using Kovrin::Tamber::Core::PersistentData;

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr const char* Default = "Default";
constexpr const char* InLevel = "InLevelData";

template <class T>
T* FindInScene() {
    auto* scene = Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext();
    return scene ? scene->Resolve<T>(nullptr, std::nullopt, false) : nullptr;
}

IPiecesController* Pieces() { return ActiveSceneName() == "Gameplay" ? FindInScene<IPiecesController>() : nullptr; }

Engine::Vector2 ScreenOf(Engine::Vector3 world) {
    const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

Engine::Vector3 CentreOf(Engine::GameObject* object) {
    const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

int PiecesInDeck() {
    int count = 0;
    if (IPiecesController* pieces = Pieces()) {
        for (IPiece* piece : pieces->GetAllPieces()) count += piece->GetPositionState() == PositionState::InDeck;
    }
    return count;
}

int Coins() {
    using Coin = Lexaline::Economy::Coin::Data;
    return PersistentData::Get<Coin::SaveableData>(Coin::SAVE_KEY, Coin::SaveableData{}, Default)._coinAmount;
}

bool InLevelDataEmpty() {
    for (const char* key : {"PiecesControllerData", "GameplayTimerSecondsData", "HintControllerData_InLevel"}) {
        if (PersistentData::Has(key, InLevel)) return false;
    }
    return true;
}

}  // namespace

std::string ActiveSceneName() { return Engine::SceneManager::GetActiveScene().name; }

Engine::GameObject* Visible(const std::string& name) { return Visible(Engine::GameObject::Find(name)); }

Engine::GameObject* Visible(Engine::GameObject* object) {
    if (!object || !Engine::RectTransform::Of(object)) return nullptr;
    // Hidden behind a group faded out, it cannot be meant.
    for (Engine::GameObject* at = object; at; at = at->Parent()) {
        auto* group = at->GetComponent<Engine::CanvasGroup>();
        if (group && group->Alpha() < 0.05f) return nullptr;
    }
    return object;
}

namespace {
// Where an object stands: missing, or its path with the opacity of every group on it.
std::string Describe(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    if (!object) return name + ": not active";
    std::string path;
    for (Engine::GameObject* at = object; at; at = at->Parent()) {
        auto* group = at->GetComponent<Engine::CanvasGroup>();
        path = "/" + at->Name() + (group ? "(" + std::to_string(group->Alpha()).substr(0, 4) + ")" : "") + path;
    }
    return path;
}
}  // namespace

Engine::GameObject* VisibleIn(const std::string& container, const std::string& name) {
    for (Engine::RectTransform* rect : Engine::GameObject::FindObjectsOfType<Engine::RectTransform>()) {
        Engine::GameObject* object = rect->GetGameObject();
        if (object->Name() != name) continue;
        for (Engine::GameObject* at = object->Parent(); at; at = at->Parent()) {
            if (at->Name() == container) return Visible(object) ? object : nullptr;
        }
    }
    return nullptr;
}

float Opacity(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    float opacity = object ? 1.0f : 0.0f;
    for (Engine::GameObject* at = object; at; at = at->Parent()) {
        if (auto* group = at->GetComponent<Engine::CanvasGroup>()) opacity *= group->Alpha();
    }
    return opacity;
}

bool Script::Fail(const std::string& why) {
    if (_result.failure.empty()) {
        _result.failure = why + " (scene " + ActiveSceneName() + ", home covers " +
                          std::to_string(Lexaline::Core::MainMenuAnimationGate::HideOwnerCount()) + ", popups";
        for (auto name : Lexaline::Core::OpenedPopups::OpenedPopupNames) {
            _result.failure += " " + std::to_string(static_cast<int>(name));
        }
        _result.failure += ")";
        for (const char* name : {"StartLevelButton", "PlaySecondLevelView", "ClaimButton", "CloseButton"}) {
            _result.failure += "\n  " + Describe(name);
        }
    }
    return false;
}

bool Script::WaitFor(const std::string& what, const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / FrameSeconds));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        _host.Frame();
    }
    return done() || Fail("waited " + std::to_string(static_cast<int>(seconds)) + " s in vain for " + what);
}

void Script::Wait(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
    for (int i = 0; i < frames; ++i) _host.Frame();
}

void Script::Click(Engine::GameObject* object) {
    if (!object || !Engine::RectTransform::Of(object)) {
        Fail("nothing to click");
        return;
    }
    const Engine::Vector2 at = ScreenOf(CentreOf(object));
    _host.Pointer(Engine::PointerEventKind::Down, at);
    _host.Frame();
    _host.Pointer(Engine::PointerEventKind::Up, at);
    _host.Frame();
}

void Script::TapScreen(float x, float y) {
    _host.Pointer(Engine::PointerEventKind::Down, {x, y});
    _host.Frame();
    _host.Pointer(Engine::PointerEventKind::Up, {x, y});
    _host.Frame();
}

void Script::DragToCell(IPiece* piece, int cell) {
    auto* board = FindInScene<IBoardController>();
    if (!board) return;
    auto centre = [piece] { return ScreenOf(piece->CenterTransform()->WorldPosition()); };
    Engine::Vector2 finger = centre();
    _host.Pointer(Engine::PointerEventKind::Down, finger);
    _host.Frame();
    const Engine::Vector2 goal = ScreenOf(board->GetCellWorldPosition(cell));
    const Engine::Vector2 start = finger;
    for (int step = 1; step <= 12; ++step) {
        const float t = static_cast<float>(step) / 12.0f;
        finger = {start.x + (goal.x - start.x) * t, start.y + (goal.y - start.y) * t};
        _host.Pointer(Engine::PointerEventKind::Move, finger);
        _host.Frame();
    }
    for (int round = 0; round < 4; ++round) {  // the piece leads the finger a little: steer it onto the cell
        const Engine::Vector2 at = centre();
        finger = {finger.x + (goal.x - at.x), finger.y + (goal.y - at.y)};
        _host.Pointer(Engine::PointerEventKind::Move, finger);
        _host.Frame();
    }
    _host.Pointer(Engine::PointerEventKind::Up, finger);
    _host.Frame();
    Wait(0.6);
}

bool Script::SolveLevel() {
    for (int attempt = 0; attempt < 40 && PiecesInDeck() > 0; ++attempt) {
        IPiecesController* pieces = Pieces();
        auto* tutorial = FindInScene<ITutorialStateProvider>();
        const int required = tutorial && tutorial->IsTutorialActive() ? tutorial->CurrentRequiredSolutionIndex() : -1;
        IPiece* next = nullptr;
        for (IPiece* piece : pieces->GetAllPieces()) {
            if (piece->GetPositionState() != PositionState::InDeck) continue;
            if (required < 0 || piece->SolutionIndex() == required) {
                next = piece;
                break;
            }
        }
        if (!next) return Fail("no deck piece to drop (required " + std::to_string(required) + ")");
        const int before = PiecesInDeck();
        DragToCell(next, next->SolutionIndex());
        Note("dropped piece " + std::to_string(next->SolutionIndex()) +
             (PiecesInDeck() < before ? " on its cell" : " and it came back"));
    }
    return PiecesInDeck() == 0 || Fail("pieces left in the deck after 40 drags");
}

void Script::Shot(const std::string& name) {
    ++_shots;
    const std::string file = (_shots < 10 ? "0" : "") + std::to_string(_shots) + "-" + name;
    if (_host.Picture(file)) _result.pictures.push_back(file);
}

Result Script::Run() {
    const auto listener = Engine::SceneManager::SceneLoaded().AddLambda(
        [this](const Engine::Scene& scene, Engine::LoadSceneMode) {
            _result.scenes.push_back(scene.name);
            Note("scene " + scene.name);
        },
        "WholeSessionScenes");
    if (!ActiveSceneName().empty()) _result.scenes.push_back(ActiveSceneName());
    _result.ok = FirstLaunchToLevelOne() && WinAndGoHome() && HomeToLevelTwoAndBack() && ClaimDailyGift();
    Engine::SceneManager::SceneLoaded().Remove(listener);
    if (!_result.ok) Shot("failure");
    return _result;
}

bool Script::FirstLaunchToLevelOne() {
    if (!WaitFor("the home scene", [] { return ActiveSceneName() == "MainMenu"; }, 15)) return false;
    // Offline nothing matches the device language with a country, so a first launch asks for the language.
    if (WaitFor("the language selector", [] { return Visible("LanguageSelectorView") != nullptr; }, 3)) {
        Wait(1.0);
        Note("language selector");
        Shot("language");
        Engine::GameObject* proceed = Visible("ContinueButton");
        if (!proceed) return Fail("the language selector has no continue button");
        Click(proceed);
    } else {
        _result.failure.clear();
    }
    if (!WaitFor("the welcome", [] { return Visible("WelcomeView") != nullptr; }, 5)) return false;
    // Half its fade-in; the level may be loading under it already.
    Wait(0.3);
    Note("welcome");
    Shot("welcome");
    if (!WaitFor("level 1", [] { return Pieces() != nullptr; }, 10)) return false;
    Wait(1.5);  // entry animations, the first tutorial message
    Note("level 1");
    Shot("tutorial-level-1");
    return true;
}

bool Script::WinAndGoHome() {
    if (!SolveLevel()) return false;
    using WinView = Lexaline::Gameplay::Win::View;
    if (!WaitFor("the win popup to take a tap",
                 [] {
                     auto* win = Engine::GameObject::FindObjectOfType<WinView>();
                     return win && win->CanSkip();
                 },
                 20)) {
        return false;
    }
    Note("win popup");
    Shot("win");
    // The level's saved state is gone with the win.
    _result.inLevelDataEmptyAfterWin = InLevelDataEmpty();
    TapScreen(static_cast<float>(Engine::Screen::Width()) * 0.5f, static_cast<float>(Engine::Screen::Height()) * 0.5f);
    return WaitFor("the home scene after the win", [] { return ActiveSceneName() == "MainMenu"; }, 10);
}

bool Script::HomeToLevelTwoAndBack() {
    if (!WaitFor("the second-level prompt", [] { return Visible("PlaySecondLevelView") != nullptr; }, 5)) return false;
    Wait(1.0);
    Note("second-level prompt");
    Shot("home-after-win");
    // The daily gift opens by itself over the home screen once the first level is behind the player.
    if (Visible("ClaimButton") && !ClaimDailyGift()) return false;
    if (Visible("PlaySecondLevelView")) Click(Visible("PlaySecondLevelView"));
    if (!WaitFor("the prompt to close", [] { return Visible("PlaySecondLevelView") == nullptr; }, 3)) return false;
    if (!WaitFor("the greeting", [] { return Visible("CommunicationView") != nullptr; }, 3)) return false;
    Note("greeting");
    if (!WaitFor("the start button", [] { return Visible("StartLevelButton") != nullptr; }, 3)) return false;
    Wait(1.0);
    Note("start button");
    Shot("home");
    if (AtRest) AtRest("home");
    Click(Visible("StartLevelButton"));
    if (!WaitFor("level 2", [] { return Pieces() != nullptr; }, 10)) return false;
    Wait(1.5);
    Note("level 2");
    Shot("level-2");
    if (AtRest) AtRest("level 2");
    // Back to the menu through the top bar's settings.
    if (!WaitFor("the settings button", [] { return Visible("SettingsButton") != nullptr; }, 3)) return false;
    Click(Visible("SettingsButton"));
    if (!WaitFor("the back-to-menu button", [] { return Visible("BackToMenuButton") != nullptr; }, 3)) return false;
    Wait(0.8);
    Shot("level-2-settings");
    Click(Visible("BackToMenuButton"));
    return WaitFor("the home scene after level 2", [] { return ActiveSceneName() == "MainMenu"; }, 10);
}

bool Script::ClaimDailyGift() {
    if (_result.coinsAfterGift >= 0) return true;
    if (!WaitFor("the daily gift", [] { return Visible("ClaimButton") != nullptr; }, 8)) return false;
    Wait(1.0);
    Note("daily gift");
    Shot("daily-gift");
    _result.coinsBeforeGift = Coins();
    Click(Visible("ClaimButton"));
    if (!WaitFor("the gift's coins", [this] { return Coins() > _result.coinsBeforeGift; }, 5)) return false;
    _result.coinsAfterGift = Coins();
    Wait(2.0);
    Note("daily gift claimed");
    Shot("daily-gift-claimed");
    // The window of the other gifts comes next; the close button of its top bar gives the home screen back.
    auto close = [] { return VisibleIn("DailyGiftSafeAreaView", "Close"); };
    if (!WaitFor("the gift window's close button", [&] { return close() != nullptr; }, 5)) return false;
    Wait(0.5);
    Shot("daily-gift-window");
    Click(close());
    return WaitFor("the gift window to close", [] { return !Lexaline::Core::OpenedPopups::IsAnyPopupOpened(); }, 3);
}

std::vector<std::string> PlacedPieces() {
    std::vector<std::pair<int, int>> placed;
    if (IPiecesController* pieces = Pieces()) {
        for (IPiece* piece : pieces->GetAllPieces()) {
            if (piece->GetPositionState() == PositionState::PlacedOnBoard) {
                placed.emplace_back(piece->SolutionIndex(), piece->BoardPlacedIndex());
            }
        }
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> lines;
    for (const auto& [piece, cell] : placed) {
        lines.push_back("piece " + std::to_string(piece) + " cell " + std::to_string(cell));
    }
    return lines;
}

std::vector<IPiece*> DeckPieces() {
    std::vector<IPiece*> deck;
    if (IPiecesController* pieces = Pieces()) {
        for (IPiece* piece : pieces->GetAllPieces()) {
            if (piece->GetPositionState() == PositionState::InDeck) deck.push_back(piece);
        }
    }
    std::sort(deck.begin(), deck.end(), [](IPiece* a, IPiece* b) { return a->SolutionIndex() < b->SolutionIndex(); });
    return deck;
}

bool LevelOpen() { return Pieces() != nullptr; }

std::vector<std::string> UnthemedGraphics(int place) {
    using Place = Lexaline::MetaContracts::MetaPlaceData;
    const int current = Place::CurrentPlaceIndex;
    Place::CurrentPlaceIndex = place;
    Place::OnPlaceChanged.Invoke();
    std::vector<std::string> found;
    const Engine::Color pink = Lexaline::Art::PlaceIndexColorDict::UnmappedColor;
    for (Engine::Graphic* graphic : Engine::GameObject::FindObjectsOfType<Engine::Graphic>()) {
        const Engine::Color c = graphic->GetColor();
        if (std::abs(c.r - pink.r) + std::abs(c.g - pink.g) + std::abs(c.b - pink.b) > 0.01f) continue;
        std::string path;
        for (Engine::GameObject* at = graphic->GetGameObject(); at; at = at->Parent()) path = "/" + at->Name() + path;
        found.push_back(path);
    }
    Place::CurrentPlaceIndex = current;
    Place::OnPlaceChanged.Invoke();
    return found;
}

int LastPlace() { return Lexaline::Themes::LastPlace(); }

std::vector<std::string> CheckSavedRecords(const Result& result) {
    std::vector<std::string> problems;
    auto expect = [&](bool fact, const std::string& what) {
        if (!fact) problems.push_back(what);
    };
    const std::vector<std::string> scenes = {"Launch", "MainMenu", "Gameplay", "MainMenu", "Gameplay", "MainMenu"};
    expect(result.scenes == scenes, "the scenes were not launch, home, level 1, home, level 2, home");
    expect(result.inLevelDataEmptyAfterWin, "\"InLevelData\" was not empty after the win");

    using Coin = Lexaline::Economy::Coin::Data;
    const auto coins = PersistentData::Get<Coin::SaveableData>(Coin::SAVE_KEY, Coin::SaveableData{}, Default);
    expect(coins._initialClaimApplied, "\"CoinData\" has not applied the starting coins");
    expect(coins._coinAmount == result.coinsAfterGift && result.coinsAfterGift > result.coinsBeforeGift,
           "\"CoinData\" does not hold the coins of the gift");

    using Hint = Lexaline::Gameplay::Hint::Data;
    expect(PersistentData::Has(Hint::SAVE_KEY, Default), "no \"HintControllerData\"");
    const auto hints = PersistentData::Get<Hint::SaveableData>(Hint::SAVE_KEY, Hint::SaveableData{}, Default);
    expect(hints._initialApplied && hints._hintAmount > 0, "\"HintControllerData\" has not applied the starting hints");

    expect(PersistentData::Get<bool>("welcome_screen_shown", false, Default), "no \"welcome_screen_shown\"");
    expect(PersistentData::Get<bool>("play_second_level_shown", false, Default), "no \"play_second_level_shown\"");
    expect(PersistentData::Has("level_2_message_shown", Default), "no greeting flag \"level_2_message_shown\"");

    using Gift = Lexaline::Economy::DailyGift::Controller;
    auto gift = PersistentData::Get<Gift::SaveableData>(Gift::SAVE_KEY, Gift::SaveableData{}, Default);
    const std::string today = Gift::FormatDate(Lexaline::Core::LocalDateUtility::Now());
    expect(gift._lastClaimedLocalDate == today, "\"daily_gift_data\" is not dated today");
    expect(gift.ClaimedIndices() == std::vector<int>{0}, "\"daily_gift_data\" does not hold the first claim only");

    using Reminder = Lexaline::Economy::DailyGift::NotificationScheduler;
    expect(PersistentData::Has(Reminder::SAVE_KEY, Default), "no \"daily_gift_notification\"");
    return problems;
}

}  // namespace WholeSession
