#pragma once
// A stand-in piece for the game's holder, deck and controller tests: a component that implements the piece contract by
// recording what is done to it (holder indices, position state, opacity and fades, dimming, sends back to the deck,
// appear animations, hint-colour resets) and leaving everything else inert.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace GameTesting {

using namespace Lexaline::GameplayContracts;

// Records its holder indices, state, opacity, dimming and the animation requests made of it; the rest is inert.
class FakePiece : public Engine::Component, public IPiece {
public:
    Engine::GameObject* Transform() const override { return GetGameObject(); }
    Engine::GameObject* CenterTransform() const override { return GetGameObject(); }
    Engine::RectTransform* RectTransform() const override { return Engine::RectTransform::Of(GetGameObject()); }
    int BoardPlacedIndex() const override { return board; }
    void SetBoardPlacedIndex(int v) override { board = v; }
    int DeckPlacedIndex() const override { return deck; }
    void SetDeckPlacedIndex(int v) override { deck = v; }
    int StockPlacedIndex() const override { return stock; }
    void SetStockPlacedIndex(int v) override { stock = v; }
    int BelongingHolderIndex() const override { return board != -1 ? board : deck != -1 ? deck : stock; }
    int SolutionIndex() const override { return solution; }
    int InitialDeckPositionIndex() const override { return -1; }
    void SetInitialDeckPositionIndex(int) override {}
    PositionState GetPositionState() const override { return state; }
    SolutionState GetSolutionState() const override { return SolutionState::NotPlaced; }
    bool CanMove() const override { return true; }
    void Set(int, const std::string&, float, float, PieceCallback, PieceMoveCallback, PieceMoveCallback) override {}
    void SetPositionState(PositionState s) override { state = s; }
    void LeftFromDeck() override {}
    void SendBackToDeck() override { ++sentBack; }
    void SetDeckScale() override {}
    void SetBoardScale() override {}
    void OnPressed() override {}
    void OnReleased() override {}
    void PlayAppearAnimation() override { ++appears; }
    void PlayLevelWinAnimation() override {}
    void ResetScale() override {}
    void Hide() override {}
    void Show() override {}
    void SetTutorialDimmed(bool value) override { dimmed = value; }
    void SetTutorialDimmedFlagOnly(bool) override {}
    bool IsTutorialDimmed() const override { return dimmed; }
    void SetPressCallbacks(PieceCallback, PieceCallback) override {}
    void SetTutorialBoardLocked(bool) override {}
    void SetAlpha(float a) override { alpha = a; }
    void FadeIn(float target, float duration, Engine::Ease) override {
        alpha = target;
        fades.push_back({target, duration});
    }
    void FadeInWithDelay(float target, float duration, Engine::Ease, float delay) override {
        fadeTarget = target;
        fadeDuration = duration;
        fadeDelay = delay;
    }
    void KillFadeTween() override { ++fadeKills; }
    void SetShadowedView() override {}
    void SetNormalView() override {}
    void ResetHintFeedbackColor() override { ++hintResets; }
    void AnimateSwapMoveTo(Engine::Vector3, float, Engine::Ease, std::function<void()>) override {}

    int board = -1, deck = -1, stock = -1, solution = -1;
    int sentBack = 0, appears = 0, fadeKills = 0, hintResets = 0;
    float alpha = 1, fadeTarget = -1, fadeDuration = -1, fadeDelay = -1;
    std::vector<std::pair<float, float>> fades;  // FadeIn: (target, duration)
    bool dimmed = false;
    PositionState state = PositionState::InDeck;
};

}  // namespace GameTesting
