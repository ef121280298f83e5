/*
 * Builds a puzzle piece of letter and dot cells and runs its life, looks and gestures. OnSpawn
 * clears what an earlier use left, Set then gives size, text and callbacks, and OnDespawn stops
 * tweens and drops subscriptions. The drag handler calls the Handle methods, which move the inner
 * JumpRoot and pass the event on to the callbacks. Holder indices and the position state are set
 * separately; together they decide the solution state, the hint colours and whether the piece may
 * move. Corner looks switch between a reused deck material, a temporary animated copy and no
 * material.
 */
#include "_Game/Gameplay/Piece/Piece.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Common/DeviceScreenController.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Gameplay/DraggingPieces/PieceDragOffsetValues.h"
#include "_Game/Gameplay/Piece/GameplayEffects.h"
#include "_Game/Levels/LevelGrid.h"

namespace Lexaline::Gameplay {

namespace {

constexpr Engine::Color White{1, 1, 1, 1};

// Lets ApplyMeta keep the colour already in force when the theme has no entry of its own.
template <class TMap, class TKey>
Engine::Color ColorOr(const TMap& map, const TKey& key, Engine::Color fallback) {
    return map.ContainsKey(key) ? map[key] : fallback;
}

}  // namespace

// ---- Dot ----

void Dot::Setup(std::shared_ptr<const DotVariantConfig> config, Engine::Image* image) {
    // ApplyMeta does nothing until both fields are set, so the dot gets its first sprite here even
    // if Awake ran earlier.
    _dotVariantConfig = std::move(config);
    _dotImage = image;
    ApplyMeta();
}

void Dot::Awake() {
    ApplyMeta();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, Dot, ApplyMeta));
    _following = true;
}

void Dot::OnDestroy() {
    // The flag limits the removal to a dot whose Awake really subscribed.
    if (_following) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, Dot, ApplyMeta));
    _following = false;
}

void Dot::ApplyMeta() {
    if (!_dotVariantConfig || !_dotImage) return;
    _dotImage->SetSprite(_dotVariantConfig->GetSprite(MetaContracts::MetaPlaceData::CurrentPaletteIndex));
}

// ---- PieceRow ----

void PieceRow::Check(int index) const {
    if (index < 0 || index >= LettersCount()) {
        throw Engine::ArgumentOutOfRangeException("Index is out of range of the letters list. (Parameter 'index')");
    }
}

void PieceRow::SetLetter(int index, std::string_view letter) {
    Check(index);
    // A "." in the data is a cell without a letter, so its label gets an empty text; the visible
    // dot is a separate object from MakeDot.
    Label(index)->SetText(letter == "." ? std::string() : std::string(letter));
}

void PieceRow::SetColor(Engine::Color color, float colorChangeDuration) {
    for (BetterComponents::MyText* label : _letters) label->SetColor(color, colorChangeDuration);
}

void PieceRow::SetColorAtIndex(int index, Engine::Color color, float colorChangeDuration) {
    Check(index);
    Label(index)->SetColor(color, colorChangeDuration);
}

Engine::RectTransform* PieceRow::GetCellTransform(int index) const {
    return Engine::RectTransform::Of(Label(index)->GetGameObject());
}

// ---- Piece: template and life ----

Piece* Piece::CreateTemplate(Engine::GameObject* parent, std::shared_ptr<const DotVariantConfig> dots) {
    Engine::RectTransform* root = Engine::RectTransform::Create("Piece", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
    Engine::GameObject* object = root->GetGameObject();
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    // The background and the letters hang under JumpRoot, so a jump lifts the picture while the
    // root keeps its own position.
    Engine::RectTransform* jump = Engine::RectTransform::Create("JumpRoot", root);
    jump->SetAnchors({0, 0}, {1, 1});
    jump->SetSizeDelta({0, 0});
    Engine::RectTransform* background = Engine::RectTransform::Create("Background", jump);
    background->SetAnchors({0, 0}, {1, 1});
    background->SetSizeDelta({0, 0});
    auto* image = background->GetGameObject()->AddComponent<Engine::Image>();
    image->SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName)));
    auto* mask = background->GetGameObject()->AddComponent<Engine::Mask>();
    Engine::RectTransform* centre = Engine::RectTransform::Create("Center", jump);
    std::vector<PieceRow> rows;
    for (int r = 0; r < 3; ++r) {
        std::vector<BetterComponents::MyText*> labels;
        for (int c = 0; c < 3; ++c) {
            Engine::RectTransform* cell = Engine::RectTransform::Create("Letter", background);
            // Row 0 is the top row while anchor y grows upwards, hence the flipped r: row 0,
            // column 1 spans x from 1/3 to 2/3 and y from 2/3 to 1.
            cell->SetAnchors({c / 3.0f, (2 - r) / 3.0f}, {(c + 1) / 3.0f, (3 - r) / 3.0f});
            cell->SetSizeDelta({0, 0});
            auto* text = cell->GetGameObject()->AddComponent<Engine::Text>();
            labels.push_back(cell->GetGameObject()->AddComponent<BetterComponents::MyText>(text));
        }
        rows.emplace_back(std::move(labels));
    }
    auto* handler = object->AddComponent<PieceDragHandler>();
    auto* piece = object->AddComponent<Piece>();
    piece->_dragHandler = handler;
    piece->_canvasGroup = group;
    piece->_jumpVisualRoot = jump;
    piece->_background = image;
    piece->_backgroundMask = mask;
    piece->_centerTransform = centre->GetGameObject();
    piece->_rows = std::move(rows);
    piece->_dotConfig = std::move(dots);
    piece->ReadSourceMaterial();
    return piece;
}

void Piece::ResetForTesting() {
    _sharedDeckCornerMaterial.reset();
    _suppressHintFeedback = true;
}

void Piece::Awake() { ReadSourceMaterial(); }

void Piece::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, Piece, ApplyMeta));
    if (_inputLock && _isSubscribedToInputLock) {
        _inputLock->LockStateChanged().Remove(ENGINE_CALLBACK(this, Piece, ApplyGameplayInputLockState));
    }
    _isSubscribedToInputLock = false;
}

// Remembers the background's original material once, before the corner methods replace it; a later
// read could pick up the deck copy instead. A missing background does not count as read, so a
// later call can still succeed. An image without a material of its own does count, and then there
// is no source to copy from and no corner animation.
void Piece::ReadSourceMaterial() {
    if (_sourceRead || !_background) return;
    _sourceRoundedCornerMaterial = _background->HasOwnMaterial() ? _background->GetMaterial() : nullptr;
    _sourceRead = true;
}

void Piece::Initialize() {
    SubscribeToInputLock();
}

// Reached from both Initialize and OnSpawn; the flag keeps it to one subscription whichever comes
// first. The current state is applied at once, so a piece that joins during a lock is blocked
// without waiting for the next change.
void Piece::SubscribeToInputLock() {
    if (!_inputLock || _isSubscribedToInputLock) return;
    _inputLock->LockStateChanged().Add(ENGINE_CALLBACK(this, Piece, ApplyGameplayInputLockState));
    _isSubscribedToInputLock = true;
    ApplyGameplayInputLockState(_inputLock->IsLocked());
}

// Ends in the unlocked state, so a piece given back during a lock does not carry the block into
// its next use.
void Piece::UnsubscribeFromInputLock() {
    if (_inputLock && _isSubscribedToInputLock) {
        _inputLock->LockStateChanged().Remove(ENGINE_CALLBACK(this, Piece, ApplyGameplayInputLockState));
    }
    _isSubscribedToInputLock = false;
    ApplyGameplayInputLockState(false);
}

void Piece::ApplyGameplayInputLockState(bool isLocked) {
    // What takes the lock (a hint evicting wrong pieces, a reset) finds every piece seated in its cell, not halfway
    // through a flight back to it.
    if (isLocked && _swapTween.IsActive()) _swapTween.Complete();
    _dragInputEnabled = !isLocked;
    if (_dragHandler) _dragHandler->SetInputBlocked(isLocked);
    if (_canvasGroup) _canvasGroup->SetBlocksRaycasts(!isLocked);
}

// Begins a new use of the piece. Set has to come afterwards, because the solution index is reset
// to -1 here. The indices are cleared directly and not through their setters; the matching
// _isOnBoard and _isInDeck flags were already cleared by OnDespawn.
void Piece::OnSpawn() {
    ApplyMeta();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, Piece, ApplyMeta));
    SubscribeToInputLock();
    UseDeckCorners();
    _positionState = PositionState::InDeck;
    _isTutorialDimmed = false;
    _isTutorialBoardLocked = false;
    _onPressed = _onReleased = nullptr;  // set by the level that last used this piece
    _solutionIndex = _boardPlacedIndex = _deckPlacedIndex = _stockPlacedIndex = -1;
    SetAlpha(1);
    SetNormalView();
}

void Piece::OnDespawn() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, Piece, ApplyMeta));
    UnsubscribeFromInputLock();
    _scaleTween.Kill();
    _fadeTween.Kill();
    _cornerRadiusTween.Kill();
    _cornerRadiusTween = Engine::Tween{};
    _swapTween.Kill();
    _winTween.Kill();
    StopJump();
    DestroyAnimationMaterial();
    // Set adds dots for its new text without removing older ones, so a dot left here would show up
    // among the next letters.
    for (Dot* dot : _dots) Engine::Object::Destroy(dot->GetGameObject());
    _dots.clear();
    _onDragBegin = nullptr;
    _onDrag = _onEndDrag = nullptr;
    _isOnBoard = _isInDeck = false;
    if (_dragHandler) _dragHandler->ResetActions();
    SyncDragHandlerFlags();
}

// ---- holder indices and state ----

void Piece::SetBoardPlacedIndex(int value) {
    // A cell index claims the piece for the board and clears the deck and stock indices. The value
    // -1 leaves those two alone, which lets the deck and stock setters call this method after
    // storing their own index.
    _boardPlacedIndex = value;
    _isOnBoard = value != -1;
    // Runs after the index is stored, because the hints are looked up by cell. It also goes by the
    // position state as it is now: only a state on the board gets hint colours.
    ControlHintText(true);
    if (value != -1) {
        _deckPlacedIndex = -1;
        _stockPlacedIndex = -1;
        _isInDeck = false;
    }
    SyncDragHandlerFlags();
}

void Piece::SetDeckPlacedIndex(int value) {
    _deckPlacedIndex = value;
    // Leaving the deck touches only the deck fields. If a piece has moved from deck slot 2 to
    // board cell 5, a later call with -1 here keeps cell 5.
    if (value == -1) {
        _isInDeck = false;
        SyncDragHandlerFlags();
        return;
    }
    _isInDeck = true;
    _isOnBoard = false;
    SetBoardPlacedIndex(-1);
    _stockPlacedIndex = -1;
    SyncDragHandlerFlags();
}

void Piece::SetStockPlacedIndex(int value) {
    _stockPlacedIndex = value;
    // Clearing the stock index changes no flag: the stock has none of its own, and a piece in it
    // has both _isOnBoard and _isInDeck false.
    if (value == -1) return;
    _isOnBoard = false;
    SetBoardPlacedIndex(-1);
    _deckPlacedIndex = -1;
    _isInDeck = false;
    SyncDragHandlerFlags();
}

// The handler works on its own copies of the two flags, so a method that changes them here has to
// call this afterwards.
void Piece::SyncDragHandlerFlags() {
    if (!_dragHandler) return;
    _dragHandler->IsOnBoard = _isOnBoard;
    _dragHandler->IsInDeck = _isInDeck;
}

// The setters leave at most one claimed holder, so the order of the tests matters little. The
// number alone does not say which holder it belongs to; -1 means none.
int Piece::BelongingHolderIndex() const {
    if (_boardPlacedIndex != -1) return _boardPlacedIndex;
    if (_deckPlacedIndex != -1) return _deckPlacedIndex;
    return _stockPlacedIndex;
}

// A piece placed from the start counts as correct without comparing indices. A dragged one is
// NotPlaced even while its board index is still set.
Piece::SolutionState Piece::GetSolutionState() const {
    if (_positionState == PositionState::InitiallyPlacedOnBoard) return SolutionState::CorrectlyPlaced;
    if (_positionState == PositionState::PlacedOnBoard) {
        return _solutionIndex == _boardPlacedIndex ? SolutionState::CorrectlyPlaced : SolutionState::IncorrectlyPlaced;
    }
    return SolutionState::NotPlaced;
}

bool Piece::CanMove() const {
    if (_positionState == PositionState::InitiallyPlacedOnBoard || _isTutorialDimmed) return false;
    // The tutorial's board lock holds only pieces placed on the board; one in the deck can still
    // be moved.
    if (_positionState == PositionState::PlacedOnBoard && _isTutorialBoardLocked) return false;
    return !(_inputLock && _inputLock->IsLocked());
}

void Piece::SetPositionState(PositionState positionState) {
    _positionState = positionState;
    if (positionState == PositionState::Dragging) {
        // Pressing a piece in the deck has already started the corner animation through
        // LeftFromDeck. Switching to board corners now would cut it short, and it ends in that
        // look by itself.
        if (!_cornerRadiusTween.IsActive()) UseBoardCorners();
    } else if (positionState == PositionState::InDeck) {
        UseDeckCorners();
    } else {
        UseBoardCorners();
    }
    // Leaving this state does not restore the colour; SetNormalView turns the background white
    // again.
    if (positionState == PositionState::InitiallyPlacedOnBoard && _background) _background->SetColor(_canNotMoveColor);
}

// ---- set-up ----

void Piece::Set(int solutionIndex, const std::string& pieceData, float boardPieceSize, float deckPieceSize,
                PieceCallback onDragBegin, PieceMoveCallback onDrag, PieceMoveCallback onEndDrag) {
    // The rectangle has the board size, and the deck shows it smaller by scale: board 100 and deck
    // 60 give 0.6. A board size of 0 gives 1 instead of a division by zero.
    _deckPieceScale = boardPieceSize != 0 ? deckPieceSize / boardPieceSize : 1;
    _boardScaleFactor = Common::DeviceScreenController::GetBoardScaleFactor();
    if (Engine::RectTransform* rect = RectTransform()) rect->SetSizeDelta({boardPieceSize, boardPieceSize});
    _solutionIndex = solutionIndex;
    _pieceData = pieceData;
    _onDragBegin = std::move(onDragBegin);
    _onDrag = std::move(onDrag);
    _onEndDrag = std::move(onEndDrag);
    if (_dragHandler) {
        _dragHandler->SetActions(
            this, [this] { HandleDragBegin(); },
            [this](Engine::Vector2 position, float progress) { HandleDrag(position, progress); },
            [this](Engine::Vector2 position) { HandleEndDrag(position); });
        // Supplies the touch distance that JumpAmountAt adds to the tuned jump height.
        _dragHandler->SetTouchHeightSink([this](float distance) { SetJumpTouchDistanceFromBottom(distance); });
    }
    // A piece without an input lock counts as unlocked.
    ApplyGameplayInputLockState(_inputLock && _inputLock->IsLocked());
    // The text holds UTF-8 letters (a Cyrillic or Turkish letter is several bytes): each label gets one letter.
    const std::vector<std::string> letters = Levels::SplitCharacters(_pieceData);
    // Letters fill the slots row by row, so with three labels to a row the letter at position 4
    // lands in the middle cell. A slot for which no letter is left logs an error and is skipped;
    // letters beyond the last slot are not used.
    std::size_t position = 0;
    for (PieceRow& row : _rows) {
        for (int slot = 0; slot < row.LettersCount(); ++slot) {
            if (position >= letters.size()) {
                Engine::Debug::LogError(SetLetterError);
                continue;
            }
            const std::string& letter = letters[position];
            row.SetLetter(slot, letter);
            if (letter == ".") MakeDot(row.GetCellTransform(slot));
            ++position;
        }
    }
}

void Piece::MakeDot(Engine::RectTransform* under) {
    Engine::RectTransform* rect = Engine::RectTransform::Create("Dot", under);
    // The dot covers the middle 40 percent of its cell in both directions, whatever the size of
    // the piece.
    rect->SetAnchors({0.3f, 0.3f}, {0.7f, 0.7f});
    rect->SetSizeDelta({0, 0});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);  // the piece's background takes the touches
    auto* dot = rect->GetGameObject()->AddComponent<Dot>();
    dot->Setup(_dotConfig, image);
    // Kept so that OnDespawn can destroy it.
    _dots.push_back(dot);
}

// ---- looks ----

void Piece::ApplyMeta() {
    // The sprite and the hint and shadow colours go by theme and keep their old value when the
    // theme has no entry. The static and letter colours go by place, so both lists need an entry
    // for the current one.
    const Art::ViewType theme = Art::ViewTypeData::GetViewType();
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_background && _looks.backgroundViewTypeSpriteDict.ContainsKey(theme)) {
        _background->SetSprite(_looks.backgroundViewTypeSpriteDict[theme]);
    }
    _canNotMoveColor = _looks.staticPieceColors[place];
    _textDefaultColor = _looks.letterTextColors[place];
    _hintCorrectColor = ColorOr(_looks.hintCorrectColorDict, theme, _hintCorrectColor);
    _hintWrongColor = ColorOr(_looks.hintWrongColorDict, theme, _hintWrongColor);
    _shadowedColor = ColorOr(_looks.shadowedColorDict, theme, _shadowedColor);
    SetLettersColor(_textDefaultColor, 0);
}

void Piece::SetLettersColor(Engine::Color color, float duration) {
    for (PieceRow& row : _rows) row.SetColor(color, duration);
}

void Piece::SetNormalView() {
    if (_background) _background->SetColor(White);
}

void Piece::SetShadowedView() {
    if (_background) _background->SetColor(_shadowedColor);
}

void Piece::SetTutorialDimmed(bool isDimmed) {
    _isTutorialDimmed = isDimmed;
    // A fade still running would overwrite the alpha set on the next line. Besides the look, the
    // flag makes CanMove false and makes OnPressed and OnReleased return at once.
    _fadeTween.Kill();
    SetAlpha(isDimmed ? TUTORIAL_DIMMED_ALPHA : 1);
}

void Piece::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void Piece::ResetHintFeedbackColor() { SetLettersColor(_textDefaultColor, 0); }

void Piece::ControlHintText(bool showFeedback) {
    // Starts from the default colour, so marks from an earlier cell vanish even when one of the
    // checks below returns.
    SetLettersColor(_textDefaultColor, 0);
    if (_positionState != PositionState::PlacedOnBoard && _positionState != PositionState::InitiallyPlacedOnBoard) {
        return;
    }
    if (!_hintPieceData) return;
    const std::optional<std::vector<int>> found = _hintPieceData->HintedCharIndices(_boardPlacedIndex);
    if (!found || found->empty()) return;
    const std::vector<int>& hinted = *found;
    // A piece placed from the start is treated as being in its own cell without comparing the
    // indices.
    const bool ownCell =
        _positionState == PositionState::InitiallyPlacedOnBoard || _solutionIndex == _boardPlacedIndex;
    const Engine::Color color = ownCell ? _hintCorrectColor : _hintWrongColor;
    const float duration = _hintAnimationConstants ? _hintAnimationConstants->changePieceColorDuration : 0;
    for (int index : hinted) {
        if (index < 0) continue;
        // Hint indices count the cells row by row, three to a row: index 5 is row 1, column 2.
        // Indices outside the rows are skipped, since SetColorAtIndex throws for a column it does
        // not have.
        const int row = index / 3, column = index % 3;
        if (row >= static_cast<int>(_rows.size())) continue;
        PieceRow& letters = _rows[static_cast<std::size_t>(row)];
        if (column >= letters.LettersCount()) continue;
        letters.SetColorAtIndex(column, color, duration);
    }
    // The colours also appear on pieces placed from the start, but the message is kept for
    // PlacedOnBoard, and only when the caller asks for it and feedback is not suppressed.
    if (_positionState == PositionState::PlacedOnBoard && showFeedback && !_suppressHintFeedback &&
        _onShowInfoMessage) {
        const bool own = _solutionIndex == _boardPlacedIndex;
        _onShowInfoMessage(Core::LocalizationController::GetLocalizedText(own ? HINT_MATCH_CORRECT_KEY
                                                                              : HINT_MATCH_WRONG_KEY),
                           InfoSize::Small, own ? InfoType::Correct : InfoType::Warning);
    }
}

// ---- corners ----

void Piece::UseDeckCorners() {
    _cornerRadiusTween.Kill();
    ReadSourceMaterial();
    // The deck look is copied from the source material on first use and then reused. The source
    // itself keeps its own corner radius, because the animation copies it too.
    if (!_sharedDeckCornerMaterial && _sourceRoundedCornerMaterial) {
        _sharedDeckCornerMaterial = std::make_shared<Engine::Material>(*_sourceRoundedCornerMaterial);
        _sharedDeckCornerMaterial->SetName(_sourceRoundedCornerMaterial->Name() + " (Shared Deck)");
        _sharedDeckCornerMaterial->SetFloat("_CornerRadius", DeckCornerRadius);
    }
    if (_background) _background->SetMaterial(_sharedDeckCornerMaterial);
    DestroyAnimationMaterial();
    if (_backgroundMask) _backgroundMask->SetEnabled(true);
}

// The board look has no material of its own and no mask. The tween is killed first, or its next
// step would go on changing a look that is no longer wanted.
void Piece::UseBoardCorners() {
    _cornerRadiusTween.Kill();
    if (_background) _background->SetMaterial(nullptr);
    DestroyAnimationMaterial();
    if (_backgroundMask) _backgroundMask->SetEnabled(false);
}

void Piece::DestroyAnimationMaterial() { _cornerAnimationMaterial.reset(); }

// Takes the corner radius from DeckCornerRadius down to 0 on a copy made for this run, so the
// reused deck material keeps its radius. Without a source material or a background nothing is
// animated.
void Piece::AnimateCorners() {
    _cornerRadiusTween.Kill();
    DestroyAnimationMaterial();
    ReadSourceMaterial();
    if (!_sourceRoundedCornerMaterial || !_background) return;
    _cornerAnimationMaterial = std::make_shared<Engine::Material>(*_sourceRoundedCornerMaterial);
    _cornerAnimationMaterial->SetName(_sourceRoundedCornerMaterial->Name() + " (Corner Animation)");
    _cornerAnimationMaterial->SetFloat("_CornerRadius", DeckCornerRadius);
    _background->SetMaterial(_cornerAnimationMaterial);
    // The tween holds the copy weakly, so it does not keep a dropped material alive. Once the copy
    // is gone the getter gives 0 and the setter does nothing.
    std::weak_ptr<Engine::Material> material = _cornerAnimationMaterial;
    _cornerRadiusTween =
        Engine::Tweens::To<float>([material] { auto m = material.lock(); return m ? m->GetFloat("_CornerRadius") : 0.0f; },
                                  [this, material](float v) {
                                      if (auto m = material.lock()) {
                                          m->SetFloat("_CornerRadius", v);
                                          // The radius changes inside the material, not on the
                                          // image, so the image has to be told to take it up.
                                          if (_background) _background->SetMaterialDirty();
                                      }
                                  },
                                  0.0f, CornerAnimationDuration)
            .SetTarget(GetGameObject())
            .OnStart([this] {
                if (_backgroundMask) _backgroundMask->SetEnabled(false);
            })
            .OnComplete([this] {
                // From here the piece looks as after UseBoardCorners, with no material and the
                // mask off. The field is emptied so that SetPositionState no longer sees a running
                // animation.
                _cornerRadiusTween = Engine::Tween{};
                if (_background) _background->SetMaterial(nullptr);
                DestroyAnimationMaterial();
            });
}

// ---- scale, press, animations ----

void Piece::LeftFromDeck() {
    // Stops an unfinished scale change, so the growth starts from the scale the piece has now: a
    // deck scale of 0.6 and a board factor of 0.9 give a tween from 0.6 to 0.9.
    _scaleTween.Kill();
    if (Engine::RectTransform* rect = RectTransform()) {
        // Read now: the board sets its fit when its grid is laid out, which may come after the piece was set.
        _boardScaleFactor = Common::DeviceScreenController::GetBoardScaleFactor();
        const Engine::Vector3 target{_boardScaleFactor, _boardScaleFactor, _boardScaleFactor};
        _scaleTween = Engine::TweenLocalScale(rect, target, PieceDragOffsetValues::PressScaleDuration);
    }
    AnimateCorners();
}

// Undoes LeftFromDeck at once. The scale tween must be killed first, or it would go on growing the
// piece over the deck scale set here.
void Piece::SendBackToDeck() {
    _scaleTween.Kill();
    SetDeckScale();
    UseDeckCorners();
}

void Piece::SetDeckScale() {
    if (Engine::RectTransform* rect = RectTransform()) rect->SetLocalScale(_deckPieceScale);
}

// The board scale is plain 1 because Set already gave the rectangle the board size.
void Piece::SetBoardScale() { ResetScale(); }

void Piece::ResetScale() {
    if (Engine::RectTransform* rect = RectTransform()) rect->SetLocalScale(1.0f);
}

void Piece::SetPressCallbacks(PieceCallback onPressed, PieceCallback onReleased) {
    _onPressed = std::move(onPressed);
    _onReleased = std::move(onReleased);
}

void Piece::OnPressed() {
    if (_isTutorialDimmed) return;
    // A piece caught in its flight back to a cell lands there at once, so the drag starts from a seated piece.
    if (_swapTween.IsActive()) _swapTween.Complete();
    if (CanMove()) GameplayEffects::Play(Audio::EffectTypes::PieceGrab);
    if (_onPressed) _onPressed(this);
    StartJump();
    // Only a press in the deck scales the piece up and squares its corners; one lifted from the
    // board has that look already.
    if (_positionState == PositionState::InDeck) LeftFromDeck();
}

void Piece::OnReleased() {
    if (_isTutorialDimmed) return;
    if (_onReleased) _onReleased(this);
    StopJump();
    // A piece still in the deck state, as after a press that never became a drag, returns to its
    // deck scale and corners. A dragged one is left to HandleEndDrag and its callback.
    if (_positionState == PositionState::InDeck) {
        GameplayEffects::Play(Audio::EffectTypes::PieceRelease);
        SendBackToDeck();
    }
}

void Piece::HandleDragBegin() {
    if (_onDragBegin) _onDragBegin(this);
    Engine::Debug::LogDebug([&] { return "Piece Solution Index " + std::to_string(_solutionIndex); });
}

void Piece::HandleDrag(Engine::Vector2 position, float jumpProgress) {
    UpdateJump(jumpProgress);
    if (_onDrag) _onDrag(this, position);
}

void Piece::HandleEndDrag(Engine::Vector2 position) {
    // Comes before the callback, so the code that handles the drop finds the picture back on the
    // root, with no jump offset.
    StopJump();
    if (_onEndDrag) _onEndDrag(this, position);
}

// Height of the picture above the root for a progress clamped to 0..1. With a tuned amount of 40
// and a touch distance of 20, progress 0.5 gives 30 and 1.4 gives 60; a negative touch distance
// counts as 0. The amount is the board's or the deck's, by _isOnBoard.
float Piece::JumpAmountAt(float progress) const {
    const float p = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
    const float touch = _jumpTouchDistanceFromBottom < 0 ? 0 : _jumpTouchDistanceFromBottom;
    return p * (PieceDragOffsetValues::ResolveJumpAmount(_isOnBoard) + touch);
}

void Piece::StartJump() {
    _jumpTween.Kill();
    if (!_jumpVisualRoot) return;
    _jumpVisualRoot->SetAnchoredPosition({0, 0});
    const float end = JumpAmountAt(1);
    // With no duration or no height there is nothing to animate, so the end position is set
    // directly.
    if (PieceDragOffsetValues::JumpDuration > 0 && end != 0) {
        _jumpTween = Engine::TweenAnchoredPositionY(_jumpVisualRoot, end, PieceDragOffsetValues::JumpDuration)
                         .SetEase(Engine::Ease::Linear);
    } else {
        _jumpVisualRoot->SetAnchoredPosition({0, end});
    }
}

void Piece::UpdateJump(float progress) {
    if (!_jumpVisualRoot) return;
    // At full progress the rise begun by StartJump is left to finish. A lower progress takes over
    // from it and sets the height directly: progress 0.25 of a height of 40 puts the picture at
    // 10.
    if (progress >= 1 && _jumpTween.IsActive()) return;
    _jumpTween.Kill();
    _jumpTween = Engine::Tween{};
    _jumpVisualRoot->SetAnchoredPosition({0, JumpAmountAt(progress)});
}

void Piece::StopJump() {
    _jumpTween.Kill();
    _jumpTween = Engine::Tween{};
    if (_jumpVisualRoot) _jumpVisualRoot->SetAnchoredPosition({0, 0});
    // Cleared so that the next jump does not begin with the touch height of the last one.
    _jumpTouchDistanceFromBottom = 0;
}

void Piece::PlayAppearAnimation() {
    _fadeTween.Kill();
    SetAlpha(0);
    if (_canvasGroup) _fadeTween = Engine::TweenAlpha(_canvasGroup, 1, 0.15f).SetEase(Engine::Ease::InSine);
}

void Piece::PlayEntryAnimation(const AnimationConstants::GameplayPlayAreaEntryAnimationConstants& constants) {
    // Earlier tweens are brought to their end and not just stopped, because the scale and alpha
    // read below become the targets; halfway values would leave the piece too small or too faint.
    _scaleTween.Kill(true);
    _fadeTween.Kill(true);
    Engine::RectTransform* rect = RectTransform();
    if (!rect || !_canvasGroup) return;
    const Engine::Vector3 scale = rect->LocalScale();
    const float alpha = _canvasGroup->Alpha();
    // The constants are factors of the present values: a scale of 0.6 with an initial factor of
    // 0.5 starts at 0.3 and grows back to 0.6.
    rect->SetLocalScale(scale * constants.PieceInitialScale());
    _canvasGroup->SetAlpha(alpha * constants.PieceInitialAlpha());
    _scaleTween = Engine::TweenLocalScale(rect, scale, constants.PieceDuration())
                      .SetDelay(constants.PieceDelay())
                      .SetEase(constants.PieceEase());
    _fadeTween = Engine::TweenAlpha(_canvasGroup, alpha, constants.PieceDuration())
                     .SetDelay(constants.PieceDelay())
                     .SetEase(constants.PieceEase());
}

void Piece::PlayLevelWinAnimation() {
    _winTween.Kill();
    // After 0.1 seconds the letters, hinted ones included, fade to the default colour within 0.15
    // seconds.
    _winTween = Engine::Tweens::DelayedCall(0.1f, [this] { SetLettersColor(_textDefaultColor, 0.15f); })
                    .SetTarget(GetGameObject());
}

void Piece::FadeIn(float targetAlpha, float duration, Engine::Ease ease) { FadeInWithDelay(targetAlpha, duration, ease, 0); }

void Piece::FadeInWithDelay(float targetAlpha, float duration, Engine::Ease ease, float delay) {
    // All fades share one tween field, so a new one replaces the old and two never pull at the
    // same alpha.
    _fadeTween.Kill();
    if (_canvasGroup) _fadeTween = Engine::TweenAlpha(_canvasGroup, targetAlpha, duration).SetEase(ease).SetDelay(delay);
}

void Piece::AnimateSwapMoveTo(Engine::Vector3 toWorldPosition, float duration, Engine::Ease ease,
                              std::function<void()> onComplete) {
    _swapTween.Kill();
    Engine::GameObject* object = GetGameObject();
    // The flight works on the world position, so it still ends at the right point if the piece
    // gets another parent on the way. Holding it in _swapTween lets OnPressed and the input lock
    // complete it early.
    _swapTween = Engine::Tweens::To<Engine::Vector3>([object] { return object->WorldPosition(); },
                                                     [object](Engine::Vector3 v) { object->SetWorldPosition(v); },
                                                     toWorldPosition, duration)
                     .SetEase(ease)
                     .SetTarget(object)
                     .OnComplete([onComplete = std::move(onComplete)] {
                         if (onComplete) onComplete();
                     });
}

}  // namespace Lexaline::Gameplay
