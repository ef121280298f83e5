/*
 * Supplies the guided level's required placement order, step and words from JSON maps keyed by
 * level set. Both providers read a local resource, then replace it with the remote record at once
 * if a fetch status exists, or else when the fetch listener fires. The state provider must load
 * its map before SetupTutorial, which copies one checked order out of it; from then on AdvanceStep
 * moves through that copy and the query methods read it. The word provider keeps no such copy and
 * looks words up on demand.
 */
#include "_Game/Gameplay/Tutorial/TutorialState.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Core/Callback.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Tutorial {

namespace {

using Kovrin::Tamber::Core::RemoteConfigManager;
using Utilities::MyLog;

const Engine::TypeRegistrar<TutorialStateProvider> stateType{"Lexaline.Gameplay.Tutorial.TutorialStateProvider",
                                                             "Lexaline"};
const Engine::TypeRegistrar<TutorialWordProvider> wordsType{"Lexaline.Gameplay.Tutorial.TutorialWordProvider",
                                                            "Lexaline"};

// A JSON object of arrays read as a map; entries that are not arrays of T are skipped, unreadable text gives none.
template <class T>
std::optional<std::map<std::string, std::vector<T>>> ParseMap(const std::string& text, const std::string& what) {
    try {
        const nlohmann::json tree = nlohmann::json::parse(text);
        if (!tree.is_object()) throw std::runtime_error("not an object");
        std::map<std::string, std::vector<T>> map;
        for (const auto& [name, value] : tree.items()) {
            try {
                // The right side of the assignment is evaluated first, so a failed conversion
                // leaves no empty entry behind. For {"A": [0, 1], "B": 5} read as integers, the
                // map holds A alone.
                map[name] = value.template get<std::vector<T>>();
            } catch (const std::exception&) {
                MyLog::LogWarning(what + ": the entry " + name + " is not a list; skipped");
            }
        }
        return map;
    } catch (const std::exception& error) {
        MyLog::LogWarning(what + " cannot be read: " + error.what());
        return std::nullopt;
    }
}

template <class T>
std::map<std::string, std::vector<T>> ReadLocal(const std::string& resource) {
    const auto asset = Engine::Resources::LoadText(resource);
    if (!asset) return {};
    return ParseMap<T>(asset->text, resource).value_or(std::map<std::string, std::vector<T>>{});
}

// The remote record of `key` with `local` as the default.
template <class T>
std::map<std::string, std::vector<T>> ReadRemote(std::string_view key, std::map<std::string, std::vector<T>> local) {
    const std::optional<std::string> text = RemoteConfigManager::GetStringValue(key);
    // A readable record replaces the local map as a whole; nothing is merged. A set named only in
    // the local map is then missing, and its lookups give the built-in defaults.
    if (!text || text->empty()) return local;
    return ParseMap<T>(*text, std::string(key)).value_or(std::move(local));
}

void RemoveListener(const Engine::Callback<void()>& step) {
    // Reached from destructors through Dismiss, so an exception must not leave this function.
    try {
        RemoteConfigManager::RemoveFetchListener(step);
    } catch (...) {
    }
}

}  // namespace

// ---- state ----

const std::vector<int>& TutorialStateProvider::DEFAULT_PLACEMENT_ORDER() {
    static const std::vector<int> order{0, 1};
    return order;
}

TutorialStateProvider::~TutorialStateProvider() { Dismiss(); }

void TutorialStateProvider::Initialize() {
    // The order matters: SetupTutorial picks from the map that ReadConfig fills. If the fetch is
    // still pending, it picks from the local map.
    ReadConfig();
    SetupTutorial();
}

void TutorialStateProvider::Dismiss() {
    // The flag makes repeated calls harmless: OnFetchComplete, the owner and the destructor can
    // all end up here, and the listener is removed once.
    if (!_listening) return;
    _listening = false;
    RemoveListener(ENGINE_CALLBACK(this, TutorialStateProvider, OnFetchComplete));
}

void TutorialStateProvider::ReadConfig() {
    _placementOrdersByLevelSet = ReadLocal<int>(CONFIG_PATH);
    if (RemoteConfigManager::FetchStatus.has_value()) {
        _placementOrdersByLevelSet =
            ReadRemote<int>(Kovrin::Tamber::Core::RC::ftue_tutorial_forced_moves.Key(), _placementOrdersByLevelSet);
    } else {
        _listening = true;
        RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, TutorialStateProvider, OnFetchComplete));
    }
}

void TutorialStateProvider::OnFetchComplete() {
    // Unsubscribes first, so a later fetch does not replace the map again.
    Dismiss();
    _placementOrdersByLevelSet =
        ReadRemote<int>(Kovrin::Tamber::Core::RC::ftue_tutorial_forced_moves.Key(), ReadLocal<int>(CONFIG_PATH));
}

std::vector<int> TutorialStateProvider::GetPlacementOrderForLevelSet(const std::string& name) const {
    const auto found = _placementOrdersByLevelSet.find(name);
    // The default covers a missing name, not an empty list; an empty list is returned as it is,
    // and CheckedAgainstLevel then looks for a fallback.
    return found != _placementOrdersByLevelSet.end() ? found->second : DEFAULT_PLACEMENT_ORDER();
}

std::vector<int> TutorialStateProvider::CheckedAgainstLevel(std::vector<int> order) const {
    // Without both providers there is no level to compare with, so the order passes unchecked.
    if (!_levelDataProvider || !_playerLevelDataProvider) return order;
    const int level = _playerLevelDataProvider->CurrentLevelIndex();
    int rows = 0, columns = 0;
    const int count = static_cast<int>(_levelDataProvider->GetPieces(level, rows, columns).size());
    const std::vector<int> opened = _levelDataProvider->GetInitiallyOpenedPieceIndices(level, false);
    auto inDeck = [&](int k) {
        return k >= 0 && k < count && std::find(opened.begin(), opened.end(), k) == opened.end();
    };
    std::vector<int> kept;
    for (int k : order) {
        // With 9 pieces, of which 0 and 4 start open, the order {0, 2, 2, 12} becomes {2}: 0 is
        // already on the board, the second 2 is a duplicate and 12 is out of range.
        if (inDeck(k) && std::find(kept.begin(), kept.end(), k) == kept.end()) {
            kept.push_back(k);
        } else {
            MyLog::LogWarning("Tutorial: forced order entry " + std::to_string(k) +
                              " does not name a piece that starts in the deck; skipped");
        }
    }
    // Runs only when nothing was kept. It finds the first deck piece and collects up to two from
    // there: with 0 and 4 open the result is {1, 2}. Filling kept ends the loop, and a single deck
    // piece gives an order of one.
    for (int k = 0; kept.empty() && k < count; ++k) {
        if (!inDeck(k)) continue;
        std::vector<int> fallback;
        for (int j = k; j < count && fallback.size() < 2; ++j) {
            if (inDeck(j)) fallback.push_back(j);
        }
        kept = fallback;
    }
    return kept;
}

void TutorialStateProvider::SetupTutorial() {
    _currentTutorialStep = 0;
    _isTutorialComplete = false;
    if (_playerLevelDataProvider && _playerLevelDataProvider->CurrentLevelIndex() != TUTORIAL_LEVEL_INDEX) {
        // Clears what an earlier Initialize may have left, so CurrentPlacementOrder agrees with
        // the completed state.
        _currentPlacementOrder.clear();
        _isTutorialComplete = true;
        return;
    }
    const std::string setName = _playerLevelDataProvider ? _playerLevelDataProvider->LastPlayedSetName() : std::string();
    _currentPlacementOrder = CheckedAgainstLevel(GetPlacementOrderForLevelSet(setName));
    // An empty order has to count as complete, or the tutorial would be active while requiring
    // piece -1.
    if (_currentPlacementOrder.empty()) _isTutorialComplete = true;
}

int TutorialStateProvider::CurrentRequiredSolutionIndex() const {
    // -1 means that no piece is required.
    if (_isTutorialComplete || _currentTutorialStep >= static_cast<int>(_currentPlacementOrder.size())) return -1;
    return _currentPlacementOrder[static_cast<std::size_t>(_currentTutorialStep)];
}

void TutorialStateProvider::AdvanceStep() {
    if (_isTutorialComplete) return;
    // With the order {1, 2}, the first call makes 2 the required piece and the second completes
    // the tutorial; further calls leave the step at 2.
    ++_currentTutorialStep;
    if (_currentTutorialStep >= static_cast<int>(_currentPlacementOrder.size())) _isTutorialComplete = true;
}

bool TutorialStateProvider::IsCorrectPlacement(int solutionIndex, int boardCellIndex) const {
    if (_isTutorialComplete) return true;
    // A solution index doubles as the index of the piece's own cell. With piece 2 required, (2, 2)
    // is accepted, while (2, 3) is the wrong cell and (1, 1) the wrong piece. After completion
    // every placement passes.
    return solutionIndex == boardCellIndex && solutionIndex == CurrentRequiredSolutionIndex();
}

// ---- words ----

TutorialWordProvider::~TutorialWordProvider() { Dismiss(); }

void TutorialWordProvider::Initialize() { ReadConfig(); }

void TutorialWordProvider::Dismiss() {
    if (!_listening) return;
    _listening = false;
    RemoveListener(ENGINE_CALLBACK(this, TutorialWordProvider, OnFetchComplete));
}

void TutorialWordProvider::ReadConfig() {
    _wordsByLevelSet = ReadLocal<std::string>(CONFIG_PATH);
    if (RemoteConfigManager::FetchStatus.has_value()) {
        _wordsByLevelSet = ReadRemote<std::string>(Kovrin::Tamber::Core::RC::ftue_tutorial_words.Key(), _wordsByLevelSet);
    } else {
        // Until the fetch ends, words come from the local map.
        _listening = true;
        RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, TutorialWordProvider, OnFetchComplete));
    }
}

void TutorialWordProvider::OnFetchComplete() {
    Dismiss();
    // Takes effect at the next GetWord call, since no word is copied at Initialize. The local
    // resource is read again to serve as the fallback.
    _wordsByLevelSet =
        ReadRemote<std::string>(Kovrin::Tamber::Core::RC::ftue_tutorial_words.Key(), ReadLocal<std::string>(CONFIG_PATH));
}

std::string TutorialWordProvider::GetWord(const std::string& levelSetName, int index,
                                          const std::string& defaultValue) const {
    const auto found = _wordsByLevelSet.find(levelSetName);
    // The range is checked per set, so a set listing one text supplies index 0 and leaves index 1
    // to the default.
    if (found == _wordsByLevelSet.end() || index < 0 || index >= static_cast<int>(found->second.size())) {
        return defaultValue;
    }
    return found->second[static_cast<std::size_t>(index)];
}

}  // namespace Lexaline::Gameplay::Tutorial
