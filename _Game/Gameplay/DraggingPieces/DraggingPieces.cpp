/*
 * Keeps the dragged piece in a layer above the other gameplay views and loads the drag tuning that
 * pieces read while they move. On drag begin the controller hands the piece to the view, which
 * stores and re-parents it before its state becomes Dragging; on drag end only the stored pointer
 * is cleared. Tuning goes from the remote string or the local record through parsing and row
 * selection into the static PieceDragOffsetValues. Initialize applies it at once or registers a
 * listener, and a flag tells Dismiss and the destructor whether there is a listener to remove.
 */
#include "_Game/Gameplay/DraggingPieces/DraggingPieces.h"

#include <algorithm>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Gameplay/DraggingPieces/PieceDragOffsetValues.h"

namespace Lexaline::Gameplay::DraggingPieces {

namespace {

using GameplayContracts::IPiece;
using Kovrin::Tamber::Core::RemoteConfigManager;

const Engine::TypeRegistrar<ViewController> viewControllerType{"Lexaline.Gameplay.DraggingPieces.ViewController",
                                                                "Lexaline"};

// Marked noreturn so that the value-returning queries below need no return statement after the
// call.
[[noreturn]] void NotSupported() { throw Engine::NotImplementedException("The method or operation is not implemented."); }

}  // namespace

QUILLON_ADMIN_MEMBERS(ViewController);

// ---- View ----

void View::AttachPieceForDisplacement(IPiece* piece) {
    // Re-parenting keeps the world position (the true argument), so the piece does not jump on
    // screen when its parent changes.
    if (!piece || !piece->Transform()) return;
    piece->Transform()->SetParent(GetGameObject(), true);
}

void View::TakeDraggedPiece(IPiece* piece) {
    // The pointer is stored even when the attach below does nothing, as for a piece without a
    // transform.
    _currentlyDraggingPiece = piece;
    // The layer draws last among the gameplay views while a piece is held: above the board, the tray and the
    // tutorial and info banners.
    GetGameObject()->SetAsLastSibling();
    AttachPieceForDisplacement(piece);
}

Engine::TemplatePtr View::CreateTemplate() {
    return Engine::MakeTemplate("DraggingPiecesView", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect =
            Engine::RectTransform::Create("DraggingPiecesView", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        // Anchors at the parent's corners with a zero size delta make the rectangle follow the
        // parent's size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->GetGameObject()->AddComponent<View>();
        return rect->GetGameObject();
    });
}

// ---- ViewController: life ----

ViewController::~ViewController() { StopListening(); }

void ViewController::DeclareAdminMembers(Kovrin::Quillon::Admin::AdminMembers<ViewController>& m) {
    using V = PieceDragOffsetValues;
    // Each property reads and writes a static float through its captured address, so the
    // controller instance is ignored and a written value outlives it. `m` is captured by reference
    // and used only while this function runs; the inner lambdas copy just the pointer.
    auto property = [&m](const char* label, float* value) {
        m.Property(
            std::string("PieceDragOffset/") + label, [value](ViewController*) { return *value; },
            [value](ViewController*, float v) { *value = v; }, label);
    };
    property("Y Offset Multiplier", &V::YOffsetMultiplier);
    property("X Offset Multiplier Left", &V::XOffsetMultiplierLeft);
    property("X Offset Multiplier Right", &V::XOffsetMultiplierRight);
    property("Direction Change Threshold", &V::DirectionChangeThreshold);
    property("Deck Jump Amount", &V::DeckJumpAmount);
    property("Board Jump Amount", &V::BoardJumpAmount);
    property("Jump Duration", &V::JumpDuration);
    property("Jump Decay Distance", &V::JumpDecayDistance);
    property("Press Scale Duration", &V::PressScaleDuration);
    // Shows the deck amount but writes both: with deck 40 and board 10, writing 40 here also
    // raises the board amount to 40.
    m.Property(
        "PieceDragOffset/Jump Amount", [](ViewController*) { return V::JumpAmount(); },
        [](ViewController*, float v) { V::SetJumpAmount(v); }, "Jump Amount");
    m.Property(
        "Deck/Deck Type", [](ViewController*) { return static_cast<int>(Common::DeckTypeController::GetDeckType()); },
        [](ViewController*, int v) { Common::DeckTypeController::SetDeckType(static_cast<Common::DeckType>(v)); },
        "Deck Type",
        std::vector<Kovrin::Quillon::Admin::AdminValue>{std::int64_t{1}, std::int64_t{3}, std::int64_t{4}});
}

void ViewController::Initialize() {
    Open(true, 0);
    // A status that already has a value means there is no later event to wait for. On this path
    // _listeningForFetch stays false, so StopListening has nothing to do.
    if (RemoteConfigManager::FetchStatus.has_value()) {
        FetchConfig();
        return;
    }
    RemoteConfigManager::AddFetchListener(
        Kovrin::Tamber::Tools::Listener<>::Function(ENGINE_CALLBACK(this, ViewController, FetchConfig)));
    _listeningForFetch = true;
}

void ViewController::Dismiss() { StopListening(); }

// Called by both Dismiss and the destructor; the flag is cleared first, so a second call returns
// at once. An exception from the removal is swallowed because one that escaped the destructor
// would end the program.
void ViewController::StopListening() {
    if (!_listeningForFetch) return;
    _listeningForFetch = false;
    try {
        RemoteConfigManager::RemoveFetchListener(
            Kovrin::Tamber::Tools::Listener<>::Function(ENGINE_CALLBACK(this, ViewController, FetchConfig)));
    } catch (...) {
    }
}

// ---- drag tuning ----

DragOffsetValues ViewController::ReadLocalConfig() {
    // The defaults serve twice: as the result when the resource is absent, and as the parser's
    // fallback when its text yields no rows.
    DragOffsetValues defaults = GetDefaultValues();
    const std::shared_ptr<const Engine::TextAsset> resource = Engine::Resources::LoadText(CONFIG_PATH);
    if (!resource) return defaults;
    return ParseConfig(resource->text, defaults);
}

int ViewController::ResolveDeviceType() { return ResolveDeviceType(Engine::Screen::Width(), Engine::Screen::Height()); }

int ViewController::ResolveDeviceType(int width, int height) {
    const int longer = std::max(width, height), shorter = std::min(width, height);
    if (longer == 0) return DragOffsetValue::DEVICE_TYPE_TALL;
    const float ratio = static_cast<float>(shorter) / static_cast<float>(longer);
    return ratio > DEVICE_TYPE_ASPECT_RATIO_THRESHOLD ? DragOffsetValue::DEVICE_TYPE_SQUARE
                                                      : DragOffsetValue::DEVICE_TYPE_TALL;
}

// Takes the row by value, so normalising changes only this copy. A row with jumpAmount 40, deck -1
// and board 0 is applied as deck 40 and board 0.
void ViewController::ApplySelectedValue(DragOffsetValue selectedValue) {
    selectedValue.NormalizeJumpAmounts();
    PieceDragOffsetValues::XOffsetMultiplierLeft = selectedValue.xOffsetMultiplierLeft;
    PieceDragOffsetValues::XOffsetMultiplierRight = selectedValue.xOffsetMultiplierRight;
    PieceDragOffsetValues::YOffsetMultiplier = selectedValue.yOffsetMultiplier;
    PieceDragOffsetValues::DirectionChangeThreshold = selectedValue.directionChangeThreshold;
    PieceDragOffsetValues::DeckJumpAmount = selectedValue.deckJumpAmount;
    PieceDragOffsetValues::BoardJumpAmount = selectedValue.boardJumpAmount;
    PieceDragOffsetValues::JumpDuration = selectedValue.jumpDuration;
    PieceDragOffsetValues::JumpDecayDistance = selectedValue.jumpDecayDistance;
}

void ViewController::FetchConfig() {
    // The local record is read on each call, since an empty or unusable remote string makes
    // ParseConfig return it.
    const DragOffsetValues fallback = ReadLocalConfig();
    const DragOffsetValues config = ParseConfig(RemoteConfigManager::GetString(RemoteConfigKey, ""), fallback);
    const GameplayContracts::BoardDimension board =
        _boardController ? _boardController->BoardDimension() : GameplayContracts::BoardDimension{};
    // The selected row is a reference into the local `config`; passing it by value copies it
    // before `config` goes away.
    ApplySelectedValue(SelectMatchingValue(config, board.Key(), board.MaxDimension(), ResolveDeviceType()));
}

// ---- maneuver ----

IPiece* ViewController::CurrentlyDraggingPiece() const {
    const IView* layer = view();
    return layer ? layer->CurrentlyDraggingPiece() : nullptr;
}

void ViewController::OnDragBegin(IPiece* piece) {
    if (!piece) return;
    // Without a view the piece keeps its parent, yet it is still marked Dragging below.
    if (IView* layer = view()) layer->TakeDraggedPiece(piece);
    piece->SetPositionState(GameplayContracts::PositionState::Dragging);
}

void ViewController::OnEndDrag(IPiece*, Engine::Vector2, GameplayContracts::DragEndDirection) {
    // The piece's parent and position state are not touched here, and the arguments are ignored.
    if (IView* layer = view()) layer->ReleaseDraggedPiece();
}

void ViewController::AttachPieceForDisplacement(IPiece* piece) {
    if (IView* layer = view()) layer->AttachPieceForDisplacement(piece);
}

int ViewController::EmptyCellCount() const { NotSupported(); }
bool ViewController::AnyCellHighlighted() const { NotSupported(); }
int ViewController::SelectedCellIndex() const { NotSupported(); }
IPiece* ViewController::SelectedPiece() const { NotSupported(); }
void ViewController::CancelDrag(IPiece*) { NotSupported(); }
void ViewController::SnapPiece(IPiece*, int) { NotSupported(); }
Engine::Vector3 ViewController::GetCellWorldPosition(int) const { NotSupported(); }

}  // namespace Lexaline::Gameplay::DraggingPieces
