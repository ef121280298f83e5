/*
 * Plays a player's session against the running game and then checks the saved records against what
 * was seen. Script's steps block: they send pointer input through the host, ask it for frames, and
 * return false on a failure, which stops the chain in Play. What they see gathers in one Result,
 * which SaveResult and LoadResult turn into text and back. The game's state is read through
 * helpers that look objects up anew on each call, because scene changes replace them, while the
 * back-ends set by FeedbackLog count music, sounds and pulses. RunFirstBoot comes before
 * RunAfterRestart, and CheckSavedRecords reads a Result that has been through both.
 */
#include "tests/game_whole/session/WholeSession.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/UserData/UserData.h"
#include "Vibe/Vibrations/VibrationManager.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/DailyGift/NotificationScheduler.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/GameplayContracts/ITutorialStateProvider.h"
#include "_Game/GameplayScreens/Win/Win.h"
#include "_Game/Hint/Data.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/MainMenu/LanguageSelector/LanguageSelector.h"
#include "_Game/Meta/Data.h"
#include "_Game/Player/PreferencesData.h"
#include "_Game/ProgressiveEvent/Data.h"
#include "_Game/DailyQuest/Controller.h"
#include "_Game/Settings/Base/CloseOverlay.h"
#include "_Game/Settings/MainMenu/MainMenuSettings.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Themes/PlaceThemes.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "tests/support/DrawnLetters.h"

namespace WholeSession {

namespace {

using namespace Lexaline::GameplayContracts;
using Kovrin::Tamber::Core::PersistentData;

// Waits are given in seconds but carried out as host frames, and this is the time one frame stands
// for: Wait(0.3) is 0.3 * 60 = 18 frames. A host that steps the game by another amount would
// stretch or shrink the waits by the same ratio.
constexpr double FrameSeconds = 1.0 / 60.0;
constexpr const char* Default = "Default";
// The container of the level in progress, apart from "Default", which holds the lasting records. A
// win and a language change are both expected to clear its keys, see InLevelDataEmpty.
constexpr const char* InLevel = "InLevelData";

// Null where there is no scene context. Callers fetch the service again for each use and do not
// keep it, so no pointer is carried over into the next scene.
template <class T>
T* FindInScene() {
    auto* scene = Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext();
    return scene ? scene->Resolve<T>(nullptr, std::nullopt, false) : nullptr;
}

// Doubles as the test that a level is open. The scene name is compared first, so outside
// "Gameplay" the answer is null without asking the context.
IPiecesController* Pieces() { return ActiveSceneName() == "Gameplay" ? FindInScene<IPiecesController>() : nullptr; }

// Projects through the main camera, so one must exist. Objects of an overlay canvas do not go this
// way, see Tap.
Engine::Vector2 ScreenOf(Engine::Vector3 world) {
    const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the middle of the rectangle
// wherever its pivot sits: (10, 20) and (30, 60) give (20, 40).
Engine::Vector3 CentreOf(Engine::GameObject* object) {
    const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// Zero both when no piece is left in the deck and when no level is open, so SolveLevel counts on
// the level being open when it starts.
int PiecesInDeck() {
    int count = 0;
    if (IPiecesController* pieces = Pieces()) {
        for (IPiece* piece : pieces->GetAllPieces()) count += piece->GetPositionState() == PositionState::InDeck;
    }
    return count;
}

// Reads the saved record and not the figure on the screen, so a wait on it ends once the new
// amount has been stored. Without a record the amount is that of a default SaveableData.
int Coins() {
    using Coin = Lexaline::Economy::Coin::Data;
    return PersistentData::Get<Coin::SaveableData>(Coin::SAVE_KEY, Coin::SaveableData{}, Default)._coinAmount;
}

using Kovrin::Tamber::Tools::Language;

// The round of the language change: each of the other six, then back to English.
const std::vector<Language>& LanguageOrder() {
    // CheckSavedRecords derives the expected scenes, language lines and letter facts from the
    // positions in this list, so a change here changes what it demands. English has to stay last:
    // the round starts in English, the first entry must therefore be another language, and the
    // phases after the round are played in English.
    static const std::vector<Language> order{Language::Turkish, Language::Spanish, Language::Russian, Language::German,
                                             Language::Italian, Language::French,  Language::English};
    return order;
}

// Null while the view is missing or faded out. FlipSwitches and SilentWhileOff use the result
// unchecked, so they run after OpenHomeSettings has succeeded.
Lexaline::Settings::MainMenu::View* HomeSettingsView() {
    Engine::GameObject* object = Visible("MainMenuSettingsView");
    return object ? object->GetComponent<Lexaline::Settings::MainMenu::View>() : nullptr;
}

Lexaline::Player::IPreferencesDataProvider* Preferences() {
    return FindInScene<Lexaline::Player::IPreferencesDataProvider>();
}

// The start button's label, and what it reads in `language` for the level number it shows.
struct StartLabel {
    std::string shown, wanted;
};
// The first text on the visible object of that name or under it; empty when there is none.
std::string TextUnder(const std::string& name) {
    Engine::GameObject* object = Visible(name);
    for (Engine::Text* text : Engine::GameObject::FindObjectsOfType<Engine::Text>()) {
        // Climbs from each text towards the root until it meets the object, so a text at any depth
        // below it counts, as does one on the object itself. With several texts the first one the
        // engine lists wins. A null object ends the climb at once and leads to the empty string.
        for (Engine::GameObject* at = text->GetGameObject(); object && at; at = at->Parent()) {
            if (at == object) return text->GetText();
        }
    }
    return "";
}

// Takes the digits out of the label on the screen and puts them into the language's own template.
// A label "Level 3" gives the number "3", the template "Level <number>" becomes "Level 3", and the
// two match. The comparison therefore tests the words and not which level comes next.
StartLabel StartButtonLabel(Language language) {
    using Lexaline::Core::LocalizationController;
    StartLabel label;
    label.shown = TextUnder("StartLevelButton");
    std::string number;
    for (char c : label.shown) {
        // The cast matters because labels hold bytes above 127, as in Russian, which may be
        // negative as plain char, and std::isdigit is undefined for such values.
        if (std::isdigit(static_cast<unsigned char>(c))) number += c;
    }
    auto fill = [&number](std::string text) {
        const std::size_t at = text.find("<number>");
        // 8 is the length of "<number>". A text without the placeholder is returned as it is.
        return at == std::string::npos ? text : text.replace(at, 8, number);
    };
    const char* key = "lexaline_startlevelbutton_level";
    label.wanted = fill(LocalizationController::GetLocalizedText(key, language));
    return label;
}

// The haptics back-end of FeedbackLog: counts the pulses and plays none.
class CountingVibrations : public Kovrin::Vibrations::BaseVibrationManager {
public:
    void Haptic(Kovrin::Vibrations::VibrationPreset) override { ++pulses; }
    void HapticCustom(float, float) override { ++pulses; }
    void HapticCustomWithDuration(float, float, float) override { ++pulses; }
    void HapticClip(const Kovrin::Vibrations::LibraryClip&, float) override { ++pulses; }
    void HapticCustomAlternating(const Kovrin::Vibrations::HapticCurve&, const Kovrin::Vibrations::HapticCurve&,
                                 float) override {
        ++pulses;
    }
    // A running total that starts at zero with each Install and is not reset in between. To learn
    // whether one action pulsed, compare a reading from before it with one from after, as
    // SwitchesOn does.
    int pulses = 0;
};

// Borrowed pointers: Install hands the objects themselves to AudioDevice and VibrationManager.
// They are set between Install and Uninstall and null otherwise, when the counts read as zero.
Engine::RecordingAudioBackend* recordedAudio = nullptr;
CountingVibrations* countedPulses = nullptr;

// Empty means here that none of these three keys is stored; the container is not asked for other
// keys.
bool InLevelDataEmpty() {
    for (const char* key : {"PiecesControllerData", "GameplayTimerSecondsData", "HintControllerData_InLevel"}) {
        if (PersistentData::Has(key, InLevel)) return false;
    }
    return true;
}

}  // namespace

std::string ActiveSceneName() { return Engine::SceneManager::GetActiveScene().name; }

Engine::GameObject* Visible(const std::string& name) { return Visible(Engine::GameObject::Find(name)); }

// Looks at each group by itself and not at their product: two nested groups at 0.2 leave the
// object at 0.04 on the screen, yet it passes. During a fade-in the answer turns from null to the
// object at 5 % opacity, which is why callers add a Wait or test Opacity before they press
// something. Null is accepted and handed back, so the result of a search can be passed straight
// in.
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
        // Puts each parent in front, so the path reads from the root down. Opacities are cut to
        // four characters: 0.5 prints as "0.500000" and becomes "(0.50)", as in
        // "/Canvas/Popup(0.50)/CloseButton".
        path = "/" + at->Name() + (group ? "(" + std::to_string(group->Alpha()).substr(0, 4) + ")" : "") + path;
    }
    return path;
}
}  // namespace

// For names that occur in more than one place, such as a close button: the container may be any
// ancestor, not just the parent. The first match under it decides, so if that one is faded out the
// result is null even when another would be visible.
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

// The product of the groups on the way to the root, so 0.5 inside 0.8 gives 0.4. A missing object
// counts as 0, which lets a wait for "> 0.99" simply go on until the object exists and has faded
// in.
float Opacity(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    float opacity = object ? 1.0f : 0.0f;
    for (Engine::GameObject* at = object; at; at = at->Parent()) {
        if (auto* group = at->GetComponent<Engine::CanvasGroup>()) opacity *= group->Alpha();
    }
    return opacity;
}

void FeedbackLog::Install() {
    auto audio = std::make_unique<Engine::RecordingAudioBackend>();
    // Taken before the move, because the unique_ptr is null afterwards. The haptics below follow
    // the same order. What sounds before this call is not counted.
    recordedAudio = audio.get();
    Engine::AudioDevice::SetBackend(std::move(audio));
    auto haptics = std::make_unique<CountingVibrations>();
    countedPulses = haptics.get();
    Kovrin::Vibrations::VibrationManager::SetInstance(std::move(haptics));
}

void FeedbackLog::Uninstall() {
    // The borrowed pointers go first, so that no count can read a back-end that the calls below
    // have let go of.
    recordedAudio = nullptr;
    countedPulses = nullptr;
    Engine::AudioDevice::SetBackend(nullptr);
    Kovrin::Vibrations::VibrationManager::SetInstance(nullptr);
}

// Counts starts and not playing time: one Play event on either music source is one start, however
// long the music runs.
int FeedbackLog::MusicStarts() {
    using Kind = Engine::RecordingAudioBackend::Kind;
    if (!recordedAudio) return 0;
    return static_cast<int>(recordedAudio->EventsOf("HomeMusicSource", Kind::Play).size() +
                            recordedAudio->EventsOf("GameplayMusicSource", Kind::Play).size());
}

int FeedbackLog::Sounds() {
    using Kind = Engine::RecordingAudioBackend::Kind;
    if (!recordedAudio) return 0;
    int sounds = 0;
    for (const auto& event : recordedAudio->Events()) {
        // The bool adds 0 or 1. One-shots count from whatever source, but a Play event only on
        // "SfxSource", so a music start does not appear among the sounds.
        sounds += event.kind == Kind::OneShot || (event.kind == Kind::Play && event.source == "SfxSource");
    }
    return sounds;
}

int FeedbackLog::Pulses() { return countedPulses ? countedPulses->pulses : 0; }

// One "key value" line per fact; lists repeat their key, in order.
std::string SaveResult(const Result& result) {
    // LoadResult reads this line by line, so no value may contain a line break and no fact name a
    // space. Fields that are not written here, such as the failure text, the languages and the
    // switch readings, come back with their default values.
    std::ostringstream out;
    out << "ok " << result.ok << "\ninLevelDataEmptyAfterWin " << result.inLevelDataEmptyAfterWin
        << "\ncoinsBeforeGift " << result.coinsBeforeGift << "\ncoinsAfterGift " << result.coinsAfterGift << "\n";
    auto list = [&out](const char* key, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) out << key << " " << line << "\n";
    };
    list("journal", result.journal);
    list("scene", result.scenes);
    list("picture", result.pictures);
    for (const auto& [name, value] : result.facts) out << "fact " << name << " " << value << "\n";
    return out.str();
}

Result LoadResult(const std::string& text) {
    Result result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Cuts at the first space only, so the value keeps its own spaces. "fact dq.rows 3 of 4"
        // gives the key "fact" and the value "dq.rows 3 of 4", which is cut once more into the
        // name "dq.rows" and "3 of 4". A line without a space is a key with an empty value, and an
        // unknown key is skipped.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "ok") result.ok = value == "1";
        if (key == "inLevelDataEmptyAfterWin") result.inLevelDataEmptyAfterWin = value == "1";
        if (key == "coinsBeforeGift") result.coinsBeforeGift = std::atoi(value.c_str());
        if (key == "coinsAfterGift") result.coinsAfterGift = std::atoi(value.c_str());
        if (key == "journal") result.journal.push_back(value);
        if (key == "scene") result.scenes.push_back(value);
        if (key == "picture") result.pictures.push_back(value);
        if (key == "fact") {
            const std::size_t split = value.find(' ');
            result.facts[value.substr(0, split)] = split == std::string::npos ? "" : value.substr(split + 1);
        }
    }
    return result;
}

// Keeps the first reason: callers further up report a failure of their own when a step returns
// false, and that must not cover the cause. The scene, the open popups and the state of some usual
// buttons are added at that moment, before anything moves on. Returns false so that it can end a
// step as "return Fail(...)" or stand behind "||".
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

// Tests before it asks for a frame, so a condition that already holds costs no time, and tests
// once more after the last frame. Three seconds are about 180 frames of game time, however long
// they take to run. Running out records a failure, so a caller for whom that is acceptable has to
// clear it, as FirstLaunchToLevelOne does.
bool Script::WaitFor(const std::string& what, const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / FrameSeconds));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        _host.Frame();
    }
    return done() || Fail("waited " + std::to_string(static_cast<int>(seconds)) + " s in vain for " + what);
}

// Runs its frames without testing anything. It mostly follows a WaitFor, whose condition may
// already hold while an animation is still under way.
void Script::Wait(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
    for (int i = 0; i < frames; ++i) _host.Frame();
}

// Press and release get a frame each, so the game handles them one after the other. Both use the
// position from before the press, so an object that moves in between is released where it was.
// With nothing to click the failure is recorded but the step is not stopped, as there is no return
// value; it carries on to its next wait.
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

void Script::Tap(Engine::GameObject* object) {
    auto* rect = object ? Engine::RectTransform::Of(object) : nullptr;
    if (!rect) {
        Fail("nothing to tap");
        return;
    }
    Engine::Canvas* canvas = nullptr;
    // The nearest canvas may be a nested one, so its root is asked for the render mode. On an
    // overlay canvas the world corners already are screen pixels and projecting them through the
    // camera would miss the object; for other modes, or without a canvas, Click does the
    // projection.
    for (Engine::GameObject* at = object; at && !canvas; at = at->Parent()) canvas = at->GetComponent<Engine::Canvas>();
    if (canvas) canvas = canvas->RootCanvas();
    if (!canvas || canvas->GetRenderMode() != Engine::RenderMode::ScreenSpaceOverlay) {
        Click(object);
        return;
    }
    const auto corners = rect->GetWorldCorners();
    TapScreen((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

// Without a board nothing is dragged and no failure is recorded. Callers learn the outcome from
// the piece's position state afterwards.
void Script::DragToCell(IPiece* piece, int cell) {
    if (auto* board = FindInScene<IBoardController>()) DragTo(piece, board->GetCellWorldPosition(cell));
}

void Script::DragToDeckCell(IPiece* piece, int cell) {
    if (auto* deck = FindInScene<Lexaline::GameplayContracts::IDeckController>()) {
        DragTo(piece, deck->GetCellWorldPosition(cell));
    }
}

// Moves in two stages: twelve even steps towards the target, then twelve corrections by where the
// piece really is. The target is projected after the press, and the finger starts on the centre of
// the piece.
void Script::DragTo(IPiece* piece, Engine::Vector3 target) {
    auto centre = [piece] { return ScreenOf(piece->CenterTransform()->WorldPosition()); };
    Engine::Vector2 finger = centre();
    _host.Pointer(Engine::PointerEventKind::Down, finger);
    _host.Frame();
    const Engine::Vector2 goal = ScreenOf(target);
    const Engine::Vector2 start = finger;
    for (int step = 1; step <= 12; ++step) {
        // Runs from 1/12 to 1, as the press has already been sent at the start. From x = 100 to x
        // = 500, step 3 has t = 0.25 and puts the finger at 200.
        const float t = static_cast<float>(step) / 12.0f;
        finger = {start.x + (goal.x - start.x) * t, start.y + (goal.y - start.y) * t};
        _host.Pointer(Engine::PointerEventKind::Move, finger);
        _host.Frame();
    }
    for (int round = 0; round < 12; ++round) {  // the piece leads the finger a little: steer it onto the cell
        const Engine::Vector2 at = centre();
        // Shifts the finger by what the piece still lacks, not by what the finger lacks. With the
        // goal at x = 500, the finger on it and the piece at 520, the finger goes to 480.
        // Repeating this lets a piece that follows with a delay settle on the cell before the
        // release.
        finger = {finger.x + (goal.x - at.x), finger.y + (goal.y - at.y)};
        _host.Pointer(Engine::PointerEventKind::Move, finger);
        _host.Frame();
    }
    _host.Pointer(Engine::PointerEventKind::Up, finger);
    _host.Frame();
    // Lets the drop play out, 36 frames, because callers read the piece's state straight after
    // this.
    Wait(0.6);
}

bool Script::SolveLevel() {
    // The limit ends the loop when pieces keep coming back to the deck, since each failed drop
    // uses up an attempt. A count above zero also proves that a level is open, so the pieces
    // fetched next are not null.
    for (int attempt = 0; attempt < 40 && PiecesInDeck() > 0; ++attempt) {
        IPiecesController* pieces = Pieces();
        auto* tutorial = FindInScene<ITutorialStateProvider>();
        // Asked anew before each drop, because the piece a tutorial requires can change after one.
        // -1 means that no particular piece is required, and the first one in the deck is taken.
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
    // Counts up even when the host takes no picture, so the number marks the place in the session
    // and not in the list of pictures. The third call with "home" is "03-home".
    ++_shots;
    const std::string file = (_shots < 10 ? "0" : "") + std::to_string(_shots) + "-" + name;
    if (_host.Picture(file)) _result.pictures.push_back(file);
}

Result Script::Play(const std::function<bool()>& steps) {
    // The lambda holds this Script, so the listener is removed below as soon as the steps are
    // over, whether they succeeded or not.
    const auto listener = Engine::SceneManager::SceneLoaded().AddLambda(
        [this](const Engine::Scene& scene, Engine::LoadSceneMode) {
            _result.scenes.push_back(scene.name);
            Note("scene " + scene.name);
        },
        "WholeSessionScenes");
    // A scene that was active before the listener was added sends no event to it, so it is entered
    // by hand. With no scene yet the name is empty and nothing is entered.
    if (!ActiveSceneName().empty()) _result.scenes.push_back(ActiveSceneName());
    _result.ok = steps();
    Engine::SceneManager::SceneLoaded().Remove(listener);
    if (!_result.ok) Shot("failure");
    return _result;
}

// Each step starts on the screen the one before it leaves, so the order is fixed. The daily gift
// may already have been claimed during HomeToLevelTwoAndBack, in which case ClaimDailyGift returns
// true at once.
Result Script::RunFirstBoot() {
    return Play([this] {
        return FirstLaunchToLevelOne() && WinAndGoHome() && HomeToLevelTwoAndBack() && ClaimDailyGift() &&
               SwitchesOff();
    });
}

Result Script::RunAfterRestart() {
    if (!_result.ok) return _result;  // the first boot failed: nothing to go on from
    _result.scenes.push_back("restart");
    Note("restart");
    return Play([this] {
        // SwitchesOn compares its counts with those SilentWhileOff stored, and the language round
        // begins by deleting the level SilentWhileOff left in progress, so neither can run first.
        if (!SilentWhileOff() || !SwitchesOn() || (languageRound && !LanguageRound())) return false;
        for (auto& [name, phase] : _phases) {
            Note("phase " + name);
            // A phase that returns false without a reason of its own still gets one here; a reason
            // it has recorded stays, as Fail keeps the first.
            if (!phase(*this)) return Fail("phase " + name + " failed");
            if (!HomeAtRest("the home screen after the phase " + name)) return false;
        }
        // Read after the last phase, because coins earned or spent on the way count too.
        // CheckSavedRecords compares the saved amount with this one.
        _result.coinsAtEnd = Coins();
        return true;
    });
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
        // A launch without the selector is accepted too, but the wait has recorded a failure by
        // now. Left in place, it would hide the reason of a later one, since Fail keeps the first.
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
    // The popup exists before it accepts a tap, so the wait is for CanSkip and not just for the
    // view. The tap in the middle of the screen below is what leads home.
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
    // The in-level check stands before this tap because the next level that is played can store
    // its state in the same container again.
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
    // The prompt may have gone while the gift was being claimed, so it is clicked only if it is
    // still there. The wait below then passes at once.
    if (Visible("PlaySecondLevelView")) Click(Visible("PlaySecondLevelView"));
    if (!WaitFor("the prompt to close", [] { return Visible("PlaySecondLevelView") == nullptr; }, 3)) return false;
    if (!WaitFor("the greeting", [] { return Visible("CommunicationView") != nullptr; }, 3)) return false;
    Note("greeting");
    if (!WaitFor("the start button", [] { return Visible("StartLevelButton") != nullptr; }, 3)) return false;
    Wait(1.0);
    Note("start button");
    Shot("home");
    // An optional hook of the caller, run at points where the screen has settled; unset, it is
    // skipped.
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
    // An amount of zero or more means that the gift has been claimed in this session. This lets
    // both the home step and RunFirstBoot call the method without waiting for a second gift.
    if (_result.coinsAfterGift >= 0) return true;
    if (!WaitFor("the daily gift", [] { return Visible("ClaimButton") != nullptr; }, 8)) return false;
    Wait(1.0);
    Note("daily gift");
    Shot("daily-gift");
    // Has to be read before the click: the wait below looks for a saved amount above this one, and
    // CheckSavedRecords compares the two amounts again.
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

// The common starting point of the steps on the home screen: the right scene, a visible start
// button and no popup open. The extra second is needed because the button already counts as
// visible at 5 % opacity.
bool Script::HomeAtRest(const std::string& what) {
    if (!WaitFor(what,
                 [] {
                     return ActiveSceneName() == "MainMenu" && Visible("StartLevelButton") &&
                            !Lexaline::Core::OpenedPopups::IsAnyPopupOpened();
                 },
                 15)) {
        return false;
    }
    Wait(1.0);  // the interface's fade-in
    return true;
}

// The level has a button of the same name, so this has to be called on the home screen. It returns
// once the view has faded in completely, not when it first becomes visible.
bool Script::OpenHomeSettings() {
    if (!WaitFor("the home settings button", [] { return Visible("SettingsButton") != nullptr; }, 3)) return false;
    Click(Visible("SettingsButton"));
    if (!WaitFor("the home settings", [] { return HomeSettingsView() && Opacity("MainMenuSettingsView") > 0.99f; }, 3)) {
        return false;
    }
    Wait(0.3);
    return true;
}

bool Script::CloseHomeSettings() {
    auto close = [] { return VisibleIn("MainMenuSettingsSafeAreaView", "CloseButton"); };
    // The close overlay takes a press once it has faded in.
    if (!WaitFor("the settings' close button",
                 [&] { return close() != nullptr && Opacity("MainMenuSettingsSafeAreaView") > 0.99f; }, 3)) {
        return false;
    }
    Wait(0.2);
    Click(close());
    return HomeAtRest("the home screen after the settings");
}

bool Script::FlipSwitches(bool on) {
    using View = Lexaline::Settings::MainMenu::View;
    // Clicks each switch once without looking at its state first, so all three must stand the
    // other way before the call; one that already has the wanted state would be turned away from
    // it and fail. The order matters as well: sound is switched before haptics, so the last click
    // can be heard when turning on, which SwitchesOn relies on.
    for (auto toggle : {&View::MusicToggle, &View::SfxToggle, &View::HapticsToggle}) {
        auto* button = (HomeSettingsView()->*toggle)();
        Click(button->Button()->GetGameObject());
        Wait(0.2);
        if (button->IsOn() != on) return Fail(std::string("a settings switch did not turn ") + (on ? "on" : "off"));
    }
    return true;
}

bool Script::SwitchesOff() {
    if (!HomeAtRest("the home screen after the daily gift") || !OpenHomeSettings()) return false;
    Note("settings");
    Shot("settings");
    if (!FlipSwitches(false)) return false;
    Lexaline::Player::IPreferencesDataProvider* preferences = Preferences();
    // The loop above has checked what the switches show; this checks that the preferences provider
    // agrees, as both are looked at again after the restart.
    if (!preferences || preferences->IsMusicEnabled() || preferences->IsSfxEnabled() ||
        preferences->IsHapticsEnabled()) {
        return Fail("the switches are off but the preferences are not");
    }
    Note("switches off");
    Shot("settings-switched-off");
    return CloseHomeSettings();
}

// Starts from the home screen at rest and ends there, leaving a stored level with one correct drop
// behind. That gives the language change something to delete.
bool Script::LeaveALevelInProgress() {
    Click(Visible("StartLevelButton"));
    if (!WaitFor("the level", [] { return Pieces() != nullptr; }, 10)) return false;
    Wait(1.5);
    const std::vector<IPiece*> deck = DeckPieces();
    if (deck.empty()) return Fail("the level has no deck pieces");
    DragToCell(deck.front(), deck.front()->SolutionIndex());
    // SolveLevel would try again, but here a returned piece is a failure: one placed piece is what
    // this step is for, and NoteDrawnLetters needs it on the board.
    if (deck.front()->GetPositionState() != PositionState::PlacedOnBoard) return Fail("a dropped piece came back");
    // Has to come after the drop and before leaving: the check wants letters on the board and in
    // the tray in the same frame.
    NoteDrawnLetters();
    if (!WaitFor("the settings button of the level", [] { return Visible("SettingsButton") != nullptr; }, 3)) {
        return false;
    }
    Click(Visible("SettingsButton"));
    if (!WaitFor("the back-to-menu button", [] { return Visible("BackToMenuButton") != nullptr; }, 3)) return false;
    Wait(0.5);
    Click(Visible("BackToMenuButton"));
    return HomeAtRest("the home screen after the level");
}

void Script::NoteDrawnLetters() {
    // The frame as it stands, drawn now: the placed piece and the tray's, each letter inked and whole.
    Engine::Player* player = Engine::Player::Current();
    IPiecesController* pieces = Pieces();
    if (!player || !pieces) return;
    auto& renderer = Engine::Render::FrameRenderer::Of(*player);
    renderer.RenderNow();
    GameTesting::DrawnLetters drawn = GameTesting::CheckDrawnLetters(renderer.Frame(), pieces->GetAllPieces());
    const std::string code =
        Lexaline::Core::LocalizationExtensions::LanguageCode(Lexaline::Core::LocalizationController::GetLanguage());
    const bool onBoard = drawn.byState[static_cast<int>(PositionState::PlacedOnBoard)] > 0;
    const bool inTray = drawn.byState[static_cast<int>(PositionState::InDeck)] > 0;
    // Gives for example "42 problems 0 board 1 tray 1", with the first problem added if there is
    // one. CheckSavedRecords reads these words by position, so both places change together. A
    // later level in the same language overwrites the fact.
    _result.facts["letters." + code] = std::to_string(drawn.letters) + " problems " +
                                       std::to_string(drawn.problems.size()) + " board " + std::to_string(onBoard) +
                                       " tray " + std::to_string(inTray) +
                                       (drawn.problems.empty() ? "" : " first " + drawn.problems.front());
}

bool Script::SilentWhileOff() {
    if (!HomeAtRest("the home screen after the restart")) return false;
    Note("home after the restart");
    if (!OpenHomeSettings()) return false;
    Shot("settings-after-restart");
    Lexaline::Settings::MainMenu::View* view = HomeSettingsView();
    _result.switchesOffAfterRestart =
        !view->MusicToggle()->IsOn() && !view->SfxToggle()->IsOn() && !view->HapticsToggle()->IsOn();
    if (!CloseHomeSettings()) return false;
    // Clicks, a level with its music and a drop: all silent and still.
    if (!LeaveALevelInProgress()) return false;
    // Totals since Install and expected to be zero, so the log has to be in place while the
    // switches are already off. SwitchesOn uses the same three numbers' music and sound as its
    // starting point.
    _result.musicWhileOff = FeedbackLog::MusicStarts();
    _result.soundsWhileOff = FeedbackLog::Sounds();
    _result.pulsesWhileOff = FeedbackLog::Pulses();
    Note("silent while off");
    return true;
}

bool Script::SwitchesOn() {
    if (!OpenHomeSettings() || !FlipSwitches(true)) return false;
    // The music has started; the haptics switch sounded (sound on before it); the close button pulses.
    _result.musicAfterOn = FeedbackLog::MusicStarts() > _result.musicWhileOff;
    _result.soundAfterOn = FeedbackLog::Sounds() > _result.soundsWhileOff;
    Note("switches on");
    Shot("settings-switched-on");
    // Read after the switches were flipped, because turning haptics on may pulse by itself. What
    // is added from here on comes from closing the settings.
    const int pulses = FeedbackLog::Pulses();
    if (!CloseHomeSettings()) return false;
    _result.pulseAfterOn = FeedbackLog::Pulses() > pulses;
    return true;
}

bool Script::LanguageRound() {
    using Lexaline::Core::LocalizationController;
    if (LocalizationController::GetLanguage() != Language::English) return Fail("the round does not start in English");
    // Turn 0 uses the level left by SilentWhileOff; turns 1 to 6 each play one first. These six
    // trips from home to a level and back are the ones CheckSavedRecords adds to the expected
    // scenes.
    for (int language = 0; language < static_cast<int>(LanguageOrder().size()); ++language) {
        // A level in progress each time, so that the change has something to delete (the first time, the one left
        // after the restart).
        if (language > 0 && !LeaveALevelInProgress()) return false;
        if (!SwitchLanguage(language)) return false;
    }
    return true;
}

bool Script::SwitchLanguage(int index) {
    namespace Selector = Lexaline::MainMenu::LanguageSelector;
    const Language language = LanguageOrder()[static_cast<std::size_t>(index)];
    const std::string code = Lexaline::Core::LocalizationExtensions::LanguageCode(language);
    // Both readings are taken before the selector opens, because the change itself deletes the
    // level and rewrites the strip.
    const bool inLevelBefore = !InLevelDataEmpty();
    // The meta-progress strip's levels-left text, whose words differ in every language.
    const std::string stripBefore = TextUnder("Remaining");
    if (!OpenHomeSettings()) return false;
    Click(VisibleIn("MainMenuSettingsView", "LanguageButton"));
    auto selector = [] {
        Engine::GameObject* object = Visible("LanguageSelectorView");
        return object ? object->GetComponent<Selector::View>() : nullptr;
    };
    if (!WaitFor("the language selector", [&] { return selector() && Opacity("LanguageSelectorView") > 0.99f; }, 3)) {
        return false;
    }
    Wait(0.3);
    Selector::View* view = selector();
    auto isWanted = [language](Selector::Components::LanguageButton* b) { return b->GetLanguage() == language; };
    const auto& others = view->OtherLanguageButtons();
    // Some languages sit behind a fold. It is opened only when the wanted one is among them and
    // the fold is still closed, as another click on an open one is not needed.
    if (std::any_of(others.begin(), others.end(), isWanted) && !view->IsOtherLanguagesVisible()) {
        Click(view->OtherLanguages()->GetGameObject());
        if (!WaitFor("the other languages", [&] { return view->OtherLanguages()->ButtonEnabled(); }, 3)) return false;
        Wait(0.5);
    }
    const auto& buttons = view->LanguageButtons();
    const auto button = std::find_if(buttons.begin(), buttons.end(), isWanted);
    if (button == buttons.end()) return Fail("the language selector does not offer " + code);
    Click((*button)->GetGameObject());
    // The choice has to arrive in the view before Continue is pressed, because Continue applies
    // what is selected at that moment.
    if (!WaitFor("the choice of " + code, [&] { return view->SelectedLanguage() == language; }, 2)) return false;
    if (index == 0) Shot("language-selector");
    Click(view->Continue()->GetGameObject());
    if (!WaitFor("the language " + code,
                 [language] { return Lexaline::Core::LocalizationController::GetLanguage() == language; }, 3) ||
        !HomeAtRest("the home screen in " + code)) {
        return false;
    }
    auto* levels = FindInScene<Lexaline::Levels::ILevelDataProvider>();
    const StartLabel label = StartButtonLabel(language);
    // Some languages use the English word ("Level" in German): the label is right when it reads the language's text.
    const bool ownWords = !label.shown.empty() && label.shown == label.wanted;
    // CheckSavedRecords reads this line word by word, so the order and the number of words must
    // stay as they are. The label comes last because it may contain spaces. Without a level
    // provider the set is "none", which fails the check for the language's prefix.
    _result.languages.push_back(code + " set " + (levels ? levels->LevelCollectionName() : "none") +
                                " in-level-before " + std::to_string(inLevelBefore) + " in-level-after " +
                                std::to_string(!InLevelDataEmpty()) + " own-words " + std::to_string(ownWords) +
                                " strip-changed " + std::to_string(TextUnder("Remaining") != stripBefore) +
                                " start " + label.shown);
    Note("home in " + code);
    std::string name = "home-" + code;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    Shot(name);
    return true;
}

// The order of GetAllPieces does not show in the result, so two snapshots can be compared line by
// line. Sorting happens on the numbers before they become text; as text, "piece 10" would come
// before "piece 2".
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

// Unlike PlacedPieces this lists every piece, with the index of the holder it belongs to. A piece
// in any state other than InDeck is written as "board".
std::vector<std::string> Placement() {
    std::vector<std::pair<int, std::string>> placed;
    if (IPiecesController* pieces = Pieces()) {
        for (IPiece* piece : pieces->GetAllPieces()) {
            const bool deck = piece->GetPositionState() == PositionState::InDeck;
            placed.emplace_back(piece->SolutionIndex(), "piece " + std::to_string(piece->SolutionIndex()) +
                                                            (deck ? " deck " : " board ") +
                                                            std::to_string(piece->BelongingHolderIndex()));
        }
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> lines;
    for (auto& [piece, line] : placed) lines.push_back(std::move(line));
    return lines;
}

// An empty list means either a full deck or no open level.
std::vector<int> EmptyDeckCells() {
    auto* deck = FindInScene<Lexaline::GameplayContracts::IDeckController>();
    return deck && Pieces() ? deck->GetEmptyDeckCellIndicesColumnFirst() : std::vector<int>{};
}

// Sorted by solution index, so the front piece is the same one for the same deck. The pointers are
// borrowed from the level and are of use only while it is open.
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
    // Setting the index alone changes no colour; the event makes the listeners apply the place's
    // theme, so it has to be sent before the colours are read.
    Place::OnPlaceChanged.Invoke();
    std::vector<std::string> found;
    const Engine::Color pink = Lexaline::Art::PlaceIndexColorDict::UnmappedColor;
    for (Engine::Graphic* graphic : Engine::GameObject::FindObjectsOfType<Engine::Graphic>()) {
        const Engine::Color c = graphic->GetColor();
        // Adds up the differences of the three channels and ignores alpha. A colour off by 0.002
        // in each channel sums to 0.006 and still counts as the marker; rounding therefore does
        // not hide a graphic.
        if (std::abs(c.r - pink.r) + std::abs(c.g - pink.g) + std::abs(c.b - pink.b) > 0.01f) continue;
        std::string path;
        for (Engine::GameObject* at = graphic->GetGameObject(); at; at = at->Parent()) path = "/" + at->Name() + path;
        found.push_back(path);
    }
    // Puts the shared index back and sends the event again, otherwise the screen would keep the
    // colours of the place under test. A return added between the two changes would skip this.
    Place::CurrentPlaceIndex = current;
    Place::OnPlaceChanged.Invoke();
    return found;
}

int LastPlace() { return Lexaline::Themes::LastPlace(); }

// Collects all problems instead of stopping at the first, and returns an empty list when the
// records are right. It expects a session that went through both boots with the language round
// switched on.
std::vector<std::string> CheckSavedRecords(const Result& result) {
    namespace Selector = Lexaline::MainMenu::LanguageSelector;
    std::vector<std::string> problems;
    auto expect = [&](bool fact, const std::string& what) {
        if (!fact) problems.push_back(what);
    };
    // The first boot, the second up to the language round, then a level and the way home before each change but the
    // first; the phases after that go from home to levels and back.
    std::vector<std::string> scenes = {"Launch", "MainMenu", "Gameplay", "MainMenu", "Gameplay", "MainMenu",
                                       "restart", "Launch", "MainMenu", "Gameplay", "MainMenu"};
    // Eleven entries stand above, and six changes add two each, so the fixed beginning is 23
    // entries long.
    for (std::size_t change = 1; change < LanguageOrder().size(); ++change) {
        scenes.insert(scenes.end(), {"Gameplay", "MainMenu"});
    }
    // The size is tested first, as std::equal would otherwise read past the end of a shorter list.
    const bool scenesBegin = result.scenes.size() >= scenes.size() &&
                             std::equal(scenes.begin(), scenes.end(), result.scenes.begin());
    bool scenesAlternate = !result.scenes.empty() && result.scenes.back() == "MainMenu";
    for (std::size_t i = scenes.size(); scenesBegin && i < result.scenes.size(); ++i) {
        // Counts from the end of the fixed beginning: entry 23 must be "Gameplay", entry 24
        // "MainMenu", and so on. The last entry has to be the home scene, so a session that stops
        // in a level does not pass.
        scenesAlternate = scenesAlternate && result.scenes[i] == ((i - scenes.size()) % 2 ? "MainMenu" : "Gameplay");
    }
    expect(scenesBegin && scenesAlternate,
           "the scenes were not: launch, home, level 1, home, level 2, home; the restart: launch, home, a level, home, "
           "and a level and home before each language change but the first; then levels and home in turn");
    expect(result.inLevelDataEmptyAfterWin, "\"InLevelData\" was not empty after the win");

    using Coin = Lexaline::Economy::Coin::Data;
    const auto coins = PersistentData::Get<Coin::SaveableData>(Coin::SAVE_KEY, Coin::SaveableData{}, Default);
    expect(coins._initialClaimApplied, "\"CoinData\" has not applied the starting coins");
    expect(result.coinsAfterGift > result.coinsBeforeGift, "the daily gift gave no coins");
    // Holds only if nothing earns or spends coins between the end of the last phase and this
    // check.
    expect(coins._coinAmount == result.coinsAtEnd, "\"CoinData\" does not hold the coins the session ended with");

    // The switches: off across the restart, nothing played while off, everything back once on, and on as saved.
    expect(result.switchesOffAfterRestart, "the switches were not off after the restart");
    expect(result.musicWhileOff == 0, "music started while it was off");
    expect(result.soundsWhileOff == 0, "sound effects played while they were off");
    expect(result.pulsesWhileOff == 0, "haptic pulses played while they were off");
    expect(result.musicAfterOn && result.soundAfterOn && result.pulseAfterOn,
           "music, sound or haptics did not come back once switched on");
    using Preferences = Lexaline::Player::PreferencesData;
    expect(PersistentData::Has(Preferences::SaveKey, Default), "no \"player_preferences_data\"");
    const auto preferences =
        PersistentData::Get<Preferences::SaveableData>(Preferences::SaveKey, Preferences::SaveableData{}, Default);
    expect(preferences._isMusicEnabled && preferences._isSfxEnabled && preferences._isHapticsEnabled,
           "\"player_preferences_data\" does not hold the switches on");

    // Every language once, English last; its level set loaded, the level in progress deleted, its words shown.
    expect(Engine::PlayerPrefs::GetInt(Selector::ViewController::LANGUAGE_EVER_SELECTED_KEY, 0) == 1,
           "\"language_ever_selected\" is not 1");
    expect(result.languages.size() == LanguageOrder().size(), "the language round did not make seven changes");
    for (std::size_t i = 0; i < result.languages.size() && i < LanguageOrder().size(); ++i) {
        const std::string& line = result.languages[i];
        const std::string code = Lexaline::Core::LocalizationExtensions::LanguageCode(LanguageOrder()[i]);
        std::istringstream words(line);
        std::string shown, set, word;
        // These starting values are the ones the checks below reject, so a line that ends too
        // early is reported and not taken for a success.
        int before = 0, after = 1, own = 0, strip = 0;
        words >> shown >> word >> set >> word >> before >> word >> after >> word >> own >> word >> strip;
        // rfind from position 0 tests whether the set's name begins with the code and an
        // underscore; a match further inside does not count.
        expect(shown == code && set.rfind(code + "_", 0) == 0, code + ": the level set loaded was " + set);
        expect(before == 1 && after == 0, code + ": \"InLevelData\" was not deleted by the change (" + line + ")");
        expect(own == 1 && strip == 1, code + ": the home screen is not in that language (" + line + ")");
    }
    // A level played to a correct drop in each language before the change away from it: every letter whole and
    // drawn, on the board and in the tray.
    for (std::size_t i = 0; i + 1 < LanguageOrder().size(); ++i) {
        const std::string code = Lexaline::Core::LocalizationExtensions::LanguageCode(LanguageOrder()[i]);
        const auto found = result.facts.find("letters." + code);
        // With no fact for the language the text is empty, the count of problems stays at -1, and
        // the check fails with "no level played".
        std::istringstream words(found == result.facts.end() ? std::string() : found->second);
        int letters = 0, problemCount = -1, onBoard = 0, inTray = 0;
        std::string word;
        words >> letters >> word >> problemCount >> word >> onBoard >> word >> inTray;
        expect(letters > 9 && problemCount == 0 && onBoard == 1 && inTray == 1,
               code + ": the level's letters were not all drawn (" +
                   (found == result.facts.end() ? std::string("no level played") : found->second) + ")");
    }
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
    // Compares with the date at the time of the check, so the claim and the check have to fall on
    // the same local day.
    expect(gift._lastClaimedLocalDate == today, "\"daily_gift_data\" is not dated today");
    // Exactly one claim, the one with index 0: a missing claim fails just as a second one does.
    expect(gift.ClaimedIndices() == std::vector<int>{0}, "\"daily_gift_data\" does not hold the first claim only");

    using Reminder = Lexaline::Economy::DailyGift::NotificationScheduler;
    expect(PersistentData::Has(Reminder::SAVE_KEY, Default), "no \"daily_gift_notification\"");
    return problems;
}

}  // namespace WholeSession
