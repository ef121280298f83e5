#pragma once
// One draggable tile showing a 3 x 3 block of the level's letters. It keeps its identity (solution index, letters),
// where it is (the board, deck and stock cell indices, kept so that at most one is set, and its position state), its
// look (deck or board scale and corners, theme colours, hint colouring of its letters, dots on blank squares) and its
// short animations (appear, entry, swap move, fades, level win). Pieces are pooled: OnSpawn resets them, OnDespawn
// stops their tweens, destroys their dots and lets go of the input lock.
//
// Input lock: a piece follows LockStateChanged from every spawn to the matching despawn (and from its first
// initialisation), so a piece taken from the pool again is blocked while the lock is held. While locked it stops
// blocking pointer hits and its drag input is off; CanMove reads the lock directly in any case.
//
// Corners: in the deck the background uses one material shared by every piece (a copy of the first piece's source
// material, radius 0.1425, named "<source> (Shared Deck)"); on the board it uses none. While the corners animate from
// deck to board (0.15 s) the piece has a private copy "<source> (Corner Animation)", destroyed as soon as the
// animation ends, the corner style changes or the piece is despawned.
//
// Piece::CreateTemplate builds the piece's object tree in code: the root (rectangle, opacity group, Piece), the jump
// root, the background image with its mask, the centre, three rows of three letter labels and an inactive dot.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Pools/ISpawnable.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/GameplayPlayAreaEntryAnimationConstants.h"
#include "_Game/AnimationConstants/HintAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Gameplay/Piece/PieceDragHandler.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/MetaContracts/DotVariant.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Gameplay {

// The gameplay info banner's message kinds.
using Feedback::GameplayInfo::InfoSize;
using Feedback::GameplayInfo::InfoType;

// The dot pictures per variant; a position outside the list gives no picture.
class DotVariantConfig {
public:
    struct Entry {
        MetaContracts::DotVariant Variant;
        Engine::SpritePtr Sprite;
    };
    std::vector<Entry> _variants;

    Engine::SpritePtr GetSprite(int variantIndex) const {
        if (variantIndex < 0 || variantIndex >= static_cast<int>(_variants.size())) return nullptr;
        return _variants[static_cast<std::size_t>(variantIndex)].Sprite;
    }
    Engine::SpritePtr GetSprite(MetaContracts::DotVariant variant) const { return GetSprite(static_cast<int>(variant)); }
};

// The dot on a blank square: shows the config's picture for the current palette, followed while it lives.
class Dot : public Engine::Component {
public:
    void Setup(std::shared_ptr<const DotVariantConfig> config, Engine::Image* image);
    void Awake() override;
    void OnDestroy() override;
    void ApplyMeta();

private:
    std::shared_ptr<const DotVariantConfig> _dotVariantConfig;
    Engine::Image* _dotImage = nullptr;
    bool _following = false;
};

// One row of letter labels, left to right.
class PieceRow {
public:
    explicit PieceRow(std::vector<BetterComponents::MyText*> letters) : _letters(std::move(letters)) {}
    int LettersCount() const { return static_cast<int>(_letters.size()); }
    // One letter (UTF-8, one character); "." shows an empty text. ArgumentOutOfRangeException for an index
    // outside the row.
    void SetLetter(int index, std::string_view letter);
    void SetColor(Engine::Color color, float colorChangeDuration);
    void SetColorAtIndex(int index, Engine::Color color, float colorChangeDuration);
    Engine::RectTransform* GetCellTransform(int index) const;
    BetterComponents::MyText* Label(int index) const { return _letters.at(static_cast<std::size_t>(index)); }

private:
    void Check(int index) const;
    std::vector<BetterComponents::MyText*> _letters;
};

class Piece : public Engine::Component,
              public Kovrin::Quillon::Pool::ISpawnable,
              public GameplayContracts::IPiece,
              public GameplayContracts::IPieceData,
              public Kovrin::Quillon::ServiceLocator::IInitializable,
              public Kovrin::Quillon::Pool::IDespawnable {
public:
    using PositionState = GameplayContracts::PositionState;
    using SolutionState = GameplayContracts::SolutionState;
    using ShowInfoMessage = std::function<void(const std::string&, InfoSize, InfoType)>;

    static constexpr float TUTORIAL_DIMMED_ALPHA = 0.4f;
    static constexpr const char* HINT_MATCH_CORRECT_KEY = "lexaline_hint_match_correct";
    static constexpr const char* HINT_MATCH_WRONG_KEY = "lexaline_hint_match_wrong";
    static constexpr float DeckCornerRadius = 0.1425f;
    static constexpr float CornerAnimationDuration = 0.15f;
    static constexpr const char* SetLetterError = "SetLetter Error, piece data is larger than the piece size";

    // The colour and picture maps of the template.
    struct Looks {
        Art::ViewTypeSpriteDict backgroundViewTypeSpriteDict;
        Art::ViewTypeColorDict hintCorrectColorDict, hintWrongColorDict, shadowedColorDict;
        Art::PlaceIndexColorDict staticPieceColors, letterTextColors;
    };

    // Builds the procedural piece object tree (see the header note); the dot pictures come from `dots`.
    static Piece* CreateTemplate(Engine::GameObject* parent, std::shared_ptr<const DotVariantConfig> dots = nullptr);

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_hintPieceData);
        in(_hintAnimationConstants);
        in(_inputLock);
    }
    // The services the container would inject, for a piece made outside a context.
    void SetServices(Hint::IHintPieceData* hints, AnimationConstants::HintAnimationConstants* constants,
                     GameplayContracts::IGameplayInputLock* lock) {
        _hintPieceData = hints;
        _hintAnimationConstants = constants;
        _inputLock = lock;
    }
    void SetLooks(Looks looks) { _looks = std::move(looks); }
    // Where hint feedback goes (the gameplay info banner); unset: nowhere.
    void SetShowInfoMessage(ShowInfoMessage show) { _onShowInfoMessage = std::move(show); }

    static void EnableHintFeedback() { _suppressHintFeedback = false; }
    static void SuppressHintFeedback() { _suppressHintFeedback = true; }
    // The shared deck material, made by the first piece that needs it.
    static const Engine::MaterialPtr& SharedDeckCornerMaterial() { return _sharedDeckCornerMaterial; }
    static void ResetForTesting();

    // IHasTransform / IPiece
    Engine::GameObject* Transform() const override { return GetGameObject(); }
    Engine::GameObject* CenterTransform() const override { return _centerTransform; }
    Engine::RectTransform* RectTransform() const override { return Engine::RectTransform::Of(GetGameObject()); }
    int BoardPlacedIndex() const override { return _boardPlacedIndex; }
    void SetBoardPlacedIndex(int value) override;
    int DeckPlacedIndex() const override { return _deckPlacedIndex; }
    void SetDeckPlacedIndex(int value) override;
    int StockPlacedIndex() const override { return _stockPlacedIndex; }
    void SetStockPlacedIndex(int value) override;
    int BelongingHolderIndex() const override;
    int SolutionIndex() const override { return _solutionIndex; }
    int InitialDeckPositionIndex() const override { return _initialDeckPositionIndex; }
    void SetInitialDeckPositionIndex(int value) override { _initialDeckPositionIndex = value; }
    PositionState GetPositionState() const override { return _positionState; }
    SolutionState GetSolutionState() const override;
    bool CanMove() const override;
    void Set(int solutionIndex, const std::string& pieceData, float boardPieceSize, float deckPieceSize,
             PieceCallback onDragBegin, PieceMoveCallback onDrag, PieceMoveCallback onEndDrag) override;
    void SetPositionState(PositionState positionState) override;
    void LeftFromDeck() override;
    void SendBackToDeck() override;
    void SetDeckScale() override;
    void SetBoardScale() override;
    void OnPressed() override;
    void OnReleased() override;
    void PlayAppearAnimation() override;
    void PlayLevelWinAnimation() override;
    void ResetScale() override;
    void Hide() override { SetAlpha(0); }
    void Show() override { SetAlpha(1); }
    void SetTutorialDimmed(bool isDimmed) override;
    void SetTutorialDimmedFlagOnly(bool isDimmed) override { _isTutorialDimmed = isDimmed; }
    bool IsTutorialDimmed() const override { return _isTutorialDimmed; }
    void SetPressCallbacks(PieceCallback onPressed, PieceCallback onReleased) override;
    void SetTutorialBoardLocked(bool isLocked) override { _isTutorialBoardLocked = isLocked; }
    void SetAlpha(float alpha) override;
    void FadeIn(float targetAlpha, float duration, Engine::Ease ease) override;
    void FadeInWithDelay(float targetAlpha, float duration, Engine::Ease ease, float delay) override;
    void KillFadeTween() override { _fadeTween.Kill(); }
    void SetShadowedView() override;
    void SetNormalView() override;
    void ResetHintFeedbackColor() override;
    void AnimateSwapMoveTo(Engine::Vector3 toWorldPosition, float duration, Engine::Ease ease,
                           std::function<void()> onComplete) override;

    // IPieceData
    const std::string& PieceData() const override { return _pieceData; }

    // Pool and container hooks.
    void Awake() override;
    // A piece destroyed while handed out stops following the place and the lock.
    void OnDestroy() override;
    void Initialize() override;
    void OnSpawn() override;
    void OnDespawn() override;

    void PlayEntryAnimation(const AnimationConstants::GameplayPlayAreaEntryAnimationConstants& constants);
    void ApplyMeta();
    // Starts the deck-to-board corner animation.
    void AnimateCorners();

    // The drag handler's three reports (begin, each drag event with its jump progress, end).
    void HandleDragBegin();
    void HandleDrag(Engine::Vector2 position, float jumpProgress);
    void HandleEndDrag(Engine::Vector2 position);
    // Where in the piece the finger pressed, above its bottom edge (never below 0).
    void SetJumpTouchDistanceFromBottom(float distance) { _jumpTouchDistanceFromBottom = distance < 0 ? 0 : distance; }
    // The jump height at a progress: clamp(p, 0, 1) * (jump amount of the holder + touch height).
    float JumpAmountAt(float progress) const;
    Engine::RectTransform* JumpVisualRoot() const { return _jumpVisualRoot; }
    PieceDragHandler* DragHandler() const { return _dragHandler; }

    // Read by tests and by the drag handling.
    bool IsOnBoard() const { return _isOnBoard; }
    bool IsInDeck() const { return _isInDeck; }
    bool DragInputEnabled() const { return _dragInputEnabled; }
    bool IsSubscribedToInputLock() const { return _isSubscribedToInputLock; }
    const std::vector<PieceRow>& Rows() const { return _rows; }
    const std::vector<Dot*>& Dots() const { return _dots; }
    Engine::Image* Background() const { return _background; }
    Engine::CanvasGroup* Group() const { return _canvasGroup; }
    bool HasCornerAnimationMaterial() const { return _cornerAnimationMaterial != nullptr; }

private:
    void ControlHintText(bool showFeedback);
    void ApplyGameplayInputLockState(bool isLocked);
    void SubscribeToInputLock();
    void UnsubscribeFromInputLock();
    void UseDeckCorners();
    void UseBoardCorners();
    void DestroyAnimationMaterial();
    void ReadSourceMaterial();
    void SetLettersColor(Engine::Color color, float duration);
    void MakeDot(Engine::RectTransform* under);
    void SyncDragHandlerFlags();
    void StartJump();
    void UpdateJump(float progress);
    void StopJump();

    Looks _looks;
    Hint::IHintPieceData* _hintPieceData = nullptr;
    AnimationConstants::HintAnimationConstants* _hintAnimationConstants = nullptr;
    GameplayContracts::IGameplayInputLock* _inputLock = nullptr;
    Engine::GameObject* _centerTransform = nullptr;
    Engine::RectTransform* _jumpVisualRoot = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Image* _background = nullptr;
    Engine::Mask* _backgroundMask = nullptr;
    static inline Engine::MaterialPtr _sharedDeckCornerMaterial;
    static inline bool _suppressHintFeedback = true;
    ShowInfoMessage _onShowInfoMessage;
    std::vector<PieceRow> _rows;
    std::shared_ptr<const DotVariantConfig> _dotConfig;
    int _solutionIndex = -1;
    int _boardPlacedIndex = -1;
    std::vector<Dot*> _dots;
    int _stockPlacedIndex = -1;
    int _deckPlacedIndex = -1;
    int _initialDeckPositionIndex = -1;
    std::string _pieceData;
    PositionState _positionState = PositionState::InDeck;
    bool _isTutorialDimmed = false, _isTutorialBoardLocked = false, _isSubscribedToInputLock = false;
    bool _isOnBoard = false, _isInDeck = false, _dragInputEnabled = true;
    bool _sourceRead = false;
    float _deckPieceScale = 1;
    float _boardScaleFactor = 1;
    Engine::Tween _scaleTween, _fadeTween, _cornerRadiusTween, _swapTween, _winTween, _jumpTween;
    PieceDragHandler* _dragHandler = nullptr;
    float _jumpTouchDistanceFromBottom = 0;
    Engine::MaterialPtr _sourceRoundedCornerMaterial;
    Engine::MaterialPtr _cornerAnimationMaterial;
    Engine::Color _canNotMoveColor{1, 1, 1, 1}, _textDefaultColor{0, 0, 0, 1}, _hintCorrectColor{0, 1, 0, 1},
        _hintWrongColor{1, 0, 0, 1}, _shadowedColor{0.5f, 0.5f, 0.5f, 1};
    PieceCallback _onDragBegin;
    PieceMoveCallback _onDrag, _onEndDrag;
    PieceCallback _onPressed, _onReleased;
};

}  // namespace Lexaline::Gameplay
