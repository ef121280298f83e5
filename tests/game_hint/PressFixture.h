/*
 * Lets a test drive a hint press one stage at a time and read the outcome from plain public fields
 * and lists. Input goes in through fields such as the wallet's amount or the logic's status, set
 * before the press. HeldLogic and FakeDisplacer keep the callbacks they are given, and the test
 * ends them with Complete and Land, so it decides in which order reveals and displacements finish.
 * TestPressController ties this to the real controller: it hands out the view only while open, and
 * its view pointer has to be set first.
 */
#pragma once
// Fakes for the hint press: a view that records what it is asked, a banner that records its messages, a wallet, a
// price, the hint tutorial's state, a hint logic that holds every reveal until the test completes it, and a press
// controller whose screen is open on the fake view, whose signals are recorded and whose texts are the keys.

#include <string>
#include <vector>

#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/HintGameplay/Press/HintViewController.h"
#include "tests/game_hint/HintFixture.h"

namespace HintTesting {

namespace Hint = Lexaline::Gameplay::Hint;
namespace Info = Lexaline::Gameplay::Feedback::GameplayInfo;

// Flags show the last request and fades keeps the whole sequence. Nothing here resets frozen or
// disappeared, so once set they stay set for the life of the fake.
class FakeView : public Hint::IView {
public:
    Engine::Notification<>& HintButtonClicked() override { return clicked; }
    void SetHintCount() override {}
    void SetTutorialMode(bool v) override { tutorialMode = v; }
    void ToggleHintButton(bool v) override { buttonEnabled = v; }
    void SetHighlightActive(bool v) override { highlight = v; }
    // Only the direction is kept; the duration is dropped, so a test cannot check it here.
    void FadeHighlight(bool visible, float) override { fades.push_back(visible); }
    void FreezeAmountUpdates() override { frozen = true; }
    void Disappear() override { disappeared = true; }
    void PlayEntryAnimation(const Lexaline::AnimationConstants::GameplaySideButtonsEntryAnimationConstants&) override {}
    Engine::Vector3 GetHintIconWorldPosition() const override { return icon; }
    Engine::GameObject* TrailParent() const override { return parent; }

    // This is the very object HintButtonClicked returns, so a test raises it to press the button.
    Engine::Notification<> clicked;
    bool tutorialMode = false, buttonEnabled = true, highlight = false, frozen = false, disappeared = false;
    std::vector<bool> fades;
    Engine::Vector3 icon{};
    Engine::GameObject* parent = nullptr;
};

class FakeInfo : public Info::IGameplayInfo {
public:
    // std::to_string writes a float with six decimals, so message "m" for 2 seconds is stored as
    // "timed m 2.000000". Expected lines must use that form.
    void OpenWithCustomMessage(const std::string& m, Info::InfoSize, Info::InfoType, float d) override {
        lines.push_back("timed " + m + " " + std::to_string(d));
    }
    void EnqueueChainedMessage(const std::string& m, Info::InfoSize, Info::InfoType, float hold) override {
        lines.push_back("chained " + m + " " + std::to_string(hold));
    }
    // The returned closer does nothing but is a real function, so a caller can invoke it without a
    // check.
    std::function<void()> OpenWithConditionalClose(const std::string&, Info::InfoSize, Info::InfoType,
                                                   Info::ConditionCheck) override {
        return [] {};
    }
    void UpdateMessage(const std::string&, Info::InfoSize, Info::InfoType) override {}
    void ShowTemporaryMessage(const std::string&, Info::InfoSize, Info::InfoType, float, std::function<void()>) override {}
    void SetSuspendablePopup(const std::string&, Info::InfoSize, Info::InfoType, Info::ConditionCheck) override {}
    void CloseImmediate() override {}
    // The fake does not raise opened or closed itself, not even from CloseImmediate. A test that
    // needs them has to raise them.
    Engine::Notification<>& InfoOpened() override { return opened; }
    Engine::Notification<>& InfoClosed() override { return closed; }
    std::vector<std::string> lines;
    Engine::Notification<> opened, closed;
};

class FakeCoins : public Coin::ICoinData {
public:
    int CoinAmount() const override { return amount; }
    // AddCoins and TrySpendCoins change the amount without calling these handlers, so code that
    // waits for the change hears nothing unless the test calls them.
    ChangedHandlers& CoinAmountChanged() override { return handlers; }
    void AddCoins(int v) override { amount += v; }
    // Either takes the whole sum or leaves the wallet alone. At 49 coins a price of 50 is refused
    // and 49 remain; at 50 it succeeds and leaves 0. Zero and negative sums are refused too, so a
    // spend cannot add coins.
    bool TrySpendCoins(int v) override {
        if (v <= 0 || amount < v) return false;
        amount -= v;
        return true;
    }
    int amount = 0;
    ChangedHandlers handlers;
};

class FakePrice : public Economy::IHintCoinPriceProvider {
public:
    int HintCoinPrice() const override { return price; }
    // The wallet starts at 0, so a paid press is unaffordable until the test adds coins.
    int price = 50;
};

class FakeTutorial : public HintTutorial::IHintTutorialData {
public:
    bool IsTutorialCompleted() const override { return completed; }
    bool ShouldShowReward() const override { return false; }
    bool IsRiggedHintUsed() const override { return riggedUsed; }
    bool IsLegacyUser() const override { return legacy; }
    bool IsTutorialLevel() override { return tutorialLevel; }
    bool IsHintUnlocked() override { return unlocked; }
    std::pair<int, int> GetRiggedHintPosition() const override { return {1, 1}; }
    // The setters are ignored, so the state changes only when the test writes the fields. A press
    // that marks the tutorial complete does not alter what the next one sees.
    void MarkTutorialComplete() override {}
    void MarkRiggedHintUsed() override {}
    void ClearShowRewardFlag() override {}
    void SetLegacyUserOverride(bool) override {}
    // The defaults describe a player past the tutorial with the hint unlocked, the plainest case
    // for a press.
    bool completed = true, riggedUsed = true, legacy = false, tutorialLevel = false, unlocked = true;
};

// Holds each reveal: "use", "free" or "paid", with its pre-picked target; Complete(letter) ends the oldest.
class HeldLogic : public Hint::IHintLogicRunner {
public:
    // The immediate forms and the rigged one hold and record nothing; only the callback forms
    // below go through Hold.
    char32_t Use() override { return 0; }
    char32_t UseFree() override { return 0; }
    void UseRigged(int, int) override {}
    bool IsHintUsable() override { return status == Hint::HintUsabilityStatus::Usable; }
    Hint::HintUsabilityStatus CheckUsability() override { return status; }
    bool TryPickHintTarget(Hint::HintTarget& target) override {
        // With canPick false the target is left as the caller passed it, so its content may be
        // read only after true.
        if (!canPick) return false;
        target = Hint::HintTarget{5, 2, U'K', true, nullptr};
        return true;
    }
    void Use(OnComplete c, std::optional<Hint::HintTarget> p) override { Hold("use", std::move(c), p); }
    void UseFree(OnComplete c, std::optional<Hint::HintTarget> p) override { Hold("free", std::move(c), p); }
    void UsePaid(OnComplete c, std::optional<Hint::HintTarget> p) override { Hold("paid", std::move(c), p); }
    // A press that brings a target adds " picked" to the entry, as in "paid picked". That shows
    // whether the target was chosen before the reveal or left to the logic.
    void Hold(const char* what, OnComplete c, std::optional<Hint::HintTarget> p) {
        calls.push_back(std::string(what) + (p ? " picked" : ""));
        pending.push_back(std::move(c));
    }
    // ASSERT_FALSE returns from this function alone when nothing is held, so the test goes on
    // after the failure. The callback leaves the queue before it runs, so a reveal it starts is
    // added behind the others. Letter 0 plays a reveal that failed.
    void Complete(char32_t letter) {
        ASSERT_FALSE(pending.empty());
        auto call = std::move(pending.front());
        pending.erase(pending.begin());
        call(letter);
    }
    Hint::HintUsabilityStatus status = Hint::HintUsabilityStatus::Usable;
    bool canPick = true;
    std::vector<std::string> calls;
    std::vector<OnComplete> pending;
};

class FakeDisplacer : public IBoardToDeckDisplacer {
public:
    bool ShouldTriggerBeforeHint() override { return fullAndWrong; }
    void DisplaceIncorrectlyPlacedPieces(int cell, int rows, std::function<void()> onComplete) override {
        batches.push_back(std::to_string(cell) + "/" + std::to_string(rows));
        // There is one slot: a second batch before Land replaces the callback of the first.
        batchDone = std::move(onComplete);
        displacing = true;
    }
    // Answers success at once, without touching displacing, so only the batch form has to be
    // landed.
    void DisplaceIncorrectPieceForHint(IPiece*, std::function<void(bool)> onComplete) override { onComplete(true); }
    // The cell is ignored: while a batch is held every cell counts as being cleared.
    bool IsCellBeingClearedByDisplace(int) const override { return displacing; }
    bool IsDisplacing() const override { return displacing; }
    void Land() {
        // The flag falls before the callback, so code run from it already sees the displacement as
        // finished and can start another, which sets the flag again.
        displacing = false;
        auto done = std::move(batchDone);
        if (done) done();
    }
    bool fullAndWrong = false, displacing = false;
    std::vector<std::string> batches;
    std::function<void()> batchDone;
};

class TestPressController : public Hint::ViewController {
public:
    bool IsOpen() const override { return open; }
    Hint::IView* View() const override { return open ? view : nullptr; }
    void Send(Signal signal) override {
        // The signal's value is the index, so the names must follow the order of the enum, and a
        // new signal needs a name here.
        static const char* names[] = {"HintUsedInTutorial", "InsufficientCoinsForHint", "HintUsed"};
        signals.push_back(names[static_cast<int>(signal)]);
    }
    // Returning the key lets tests compare messages without a text table. The usage text is the
    // exception, because it needs a <character> mark to put the revealed letter in.
    std::string Text(const char* key) const override {
        return std::string(key) == USAGE_KEY ? "letter <character>!" : std::string(key);
    }
    bool open = true;
    Hint::IView* view = nullptr;
    std::vector<std::string> signals;
};

}  // namespace HintTesting
