#pragma once
// The dragging layer: a screen-wide container a piece is moved into while it is dragged, so that it draws above
// board and deck. Its controller is the maneuver "PieceController" the pieces controller calls last on drag begin
// (after the holders let the piece go: the layer takes it, keeping its world position, and marks it Dragging) and
// first on every drag event and on drag end (the layer forgets it; the holder that takes it gives it a new parent).
// It is also the attacher that lifts a piece above board and deck for a flight of its own, keeping its state.
// The maneuver queries and the cell operations are not supported by the layer (it holds no cells): they throw
// NotImplementedException.
//
// Drag tuning: when the gameplay scene starts, the controller chooses the drag tuning row for the scene's board and
// the screen's shape from the remote value "drag_offset_values", else the built-in resource
// "DragOffsetValuesConfig", else the defaults made in code, and copies it into PieceDragOffsetValues (FetchConfig).
// It does so at once when the remote fetch of the run has settled (either way), otherwise when a fetch succeeds
// while the scene lives; a failed pending fetch leaves the values in force. The controller also exposes every
// PieceDragOffsetValues property and the deck type to the admin menu by name ("PieceDragOffset/Y Offset Multiplier",
// "PieceDragOffset/Press Scale Duration", "Deck/Deck Type"); the next drag, or the next gameplay scene, uses what
// was written.

#include <string>
#include <string_view>

#include "Engine/Runtime/Component.h"
#include "Quillon/Admin/AdminMembers.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Gameplay/DraggingPieces/DragOffsetValues.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IPiecesController.h"

namespace Lexaline::Gameplay::DraggingPieces {

inline constexpr const char* RemoteConfigKey = "drag_offset_values";

class IView {
public:
    virtual ~IView() = default;
    // Re-parents the piece under the layer, keeping its world position.
    virtual void AttachPieceForDisplacement(GameplayContracts::IPiece* piece) = 0;
    // Remembers the piece as the one being dragged and attaches it.
    virtual void TakeDraggedPiece(GameplayContracts::IPiece* piece) = 0;
    // Forgets the dragged piece.
    virtual void ReleaseDraggedPiece() = 0;
    virtual GameplayContracts::IPiece* CurrentlyDraggingPiece() const = 0;
};

class View : public Engine::Component, public IView {
public:
    void AttachPieceForDisplacement(GameplayContracts::IPiece* piece) override;
    void TakeDraggedPiece(GameplayContracts::IPiece* piece) override;
    void ReleaseDraggedPiece() override { _currentlyDraggingPiece = nullptr; }
    GameplayContracts::IPiece* CurrentlyDraggingPiece() const override { return _currentlyDraggingPiece; }

    // A transparent rectangle stretched over its parent.
    static Engine::TemplatePtr CreateTemplate();

private:
    GameplayContracts::IPiece* _currentlyDraggingPiece = nullptr;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public GameplayContracts::IPieceManeuver,
                       public GameplayContracts::IDraggingPiecesAttacher,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using Base = Kovrin::Quillon::View::ViewController<IView>;

    ViewController() = default;
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_boardController);
        Base::Resolve(in);
    }
    // The board the container would inject (tests).
    void SetBoardController(GameplayContracts::IBoardController* board) { _boardController = board; }
    static void DeclareAdminMembers(Kovrin::Quillon::Admin::AdminMembers<ViewController>& members);

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    void Build() override {}
    void Initialize() override;
    void Dismiss() override;

    // ---- drag tuning ----
    void FetchConfig();
    static DragOffsetValues ReadLocalConfig();
    static DragOffsetValues ParseConfig(std::string_view configString, const DragOffsetValues& fallback) {
        return DragOffsetValues::Parse(configString, fallback);
    }
    // 1 (near-square) when the shorter side over the longer is above 0.6, else 0; a size without a longer side: 0.
    static int ResolveDeviceType();
    static int ResolveDeviceType(int width, int height);
    static const DragOffsetValue& SelectMatchingValue(const DragOffsetValues& config, std::string_view boardSizeKey,
                                                      int boardSize, int deviceType) {
        return config.SelectMatchingValue(boardSizeKey, boardSize, deviceType);
    }
    static const DragOffsetValue& SelectMatchingValue(const DragOffsetValues& config, int boardSize, int deviceType) {
        return config.SelectMatchingValue({}, boardSize, deviceType);
    }
    // Copies the row (normalised once more) into PieceDragOffsetValues; PressScaleDuration keeps its value.
    static void ApplySelectedValue(DragOffsetValue selectedValue);
    static DragOffsetValues GetDefaultValues() { return DragOffsetValues::Defaults(); }
    static void NormalizeJumpAmounts(DragOffsetValues& config) { config.NormalizeJumpAmounts(); }

    // ---- IPieceManeuver ----
    void OnDragBegin(GameplayContracts::IPiece* piece) override;
    void OnDrag(GameplayContracts::IPiece*, Engine::Vector2) override {}
    void OnEndDrag(GameplayContracts::IPiece* pieceEnd, Engine::Vector2 position,
                   GameplayContracts::DragEndDirection direction) override;
    int EmptyCellCount() const override;
    bool AnyCellHighlighted() const override;
    int SelectedCellIndex() const override;
    GameplayContracts::IPiece* SelectedPiece() const override;
    void CancelDrag(GameplayContracts::IPiece* piece) override;
    void SnapPiece(GameplayContracts::IPiece* piece, int cellIndex) override;
    Engine::Vector3 GetCellWorldPosition(int cellIndex) const override;

    // ---- IDraggingPiecesAttacher ----
    void AttachPieceForDisplacement(GameplayContracts::IPiece* piece) override;

    // The piece being dragged; null when none.
    GameplayContracts::IPiece* CurrentlyDraggingPiece() const;

private:
    void StopListening();

    GameplayContracts::IBoardController* _boardController = nullptr;
    bool _listeningForFetch = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace Lexaline::Gameplay::DraggingPieces
