#include "Engine/Ui/Layout.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Internal/UiState.h"

namespace Engine {

// ---- per-player state ----

UiState::UiState(Player& player) {
    player.AddSystem(FramePhase::BeforeRender, 0, [this] { FramePass(); });
}

UiState* UiState::Current() {
    Player* player = Player::Current();
    return player ? &player->Extension<UiState>() : nullptr;
}

UiState* UiState::Existing() {
    Player* player = Player::Current();
    return player ? player->FindExtension<UiState>() : nullptr;
}

void UiState::FramePass() {
    UpdateCanvases(false);
    RunLayout();
}

void UiState::UpdateCanvases(bool force) {
    // Placing a root may not enable or disable canvases, so the list is stable here.
    for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->UpdateRoot(force);
}

namespace {

// Which layout interfaces a component class implements, and where they sit in it, found once per class: a layout
// pass asks the same question of every node several times, and casts across the hierarchy cost far more than a
// table look-up. For one most-derived class the distance from its Component part to an interface part is fixed.
template <class T>
constexpr int KindIndex() {
    if constexpr (std::is_same_v<T, ILayoutElement>) return 0;
    if constexpr (std::is_same_v<T, ILayoutController>) return 1;
    if constexpr (std::is_same_v<T, ILayoutSelfController>) return 2;
    if constexpr (std::is_same_v<T, ILayoutGroup>) return 3;
    if constexpr (std::is_same_v<T, ILayoutIgnorer>) return 4;
}
template <class T>
constexpr unsigned KindBit() {
    return 1u << KindIndex<T>();
}

struct KindEntry {
    const std::type_info* type = nullptr;
    unsigned kinds = 0;
    std::ptrdiff_t offsets[5] = {};
};

template <class T>
void Probe(Component* c, KindEntry& entry) {
    if (T* t = dynamic_cast<T*>(c)) {
        entry.kinds |= KindBit<T>();
        entry.offsets[KindIndex<T>()] = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
    }
}

const KindEntry& KindsEntry(Component* c) {
    // Keyed by the address of the class's type record (one per class in this statically linked program; a second
    // record of a class would only add an entry). Main thread only, like the rest of the UI.
    static std::vector<KindEntry> known;
    const std::type_info& type = typeid(*c);
    for (const KindEntry& e : known) {
        if (e.type == &type) return e;
    }
    KindEntry entry;
    entry.type = &type;
    Probe<ILayoutElement>(c, entry);
    Probe<ILayoutController>(c, entry);
    Probe<ILayoutSelfController>(c, entry);
    Probe<ILayoutGroup>(c, entry);
    Probe<ILayoutIgnorer>(c, entry);
    known.push_back(entry);
    return known.back();
}

unsigned KindsOf(Component* c) { return KindsEntry(c).kinds; }

template <class T>
T* As(Component* c) {
    const KindEntry& entry = KindsEntry(c);
    if (!(entry.kinds & KindBit<T>())) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry.offsets[KindIndex<T>()]);
}

// Calls f(T*) for each component of the object that is a T, only active and enabled ones unless `all`.
template <class T, class F>
void ForEachOfKind(const GameObject* object, bool all, F&& f) {
    object->ForEachComponent<Component>([&](Component* c) {
        T* t = As<T>(c);
        if (!t || (!all && !c->IsActiveAndEnabled())) return;
        f(t);
    });
}

template <class T, class F>
void ForEachUsable(const GameObject* object, F&& f) {
    ForEachOfKind<T>(object, false, std::forward<F>(f));
}

template <class T>
bool HasEnabled(const RectTransform* rect) {
    bool found = false;
    ForEachUsable<T>(rect->GetGameObject(), [&](T*) { found = true; });
    return found;
}

std::size_t Depth(const RectTransform* rect) {
    std::size_t depth = 0;
    for (const GameObject* o = rect->GetGameObject(); o; o = o->Parent()) ++depth;
    return depth;
}

void Calculate(RectTransform* rect, Axis axis) {
    GameObject* object = rect->GetGameObject();
    bool group = false;
    bool elements = false;
    ForEachOfKind<ILayoutGroup>(object, true, [&](ILayoutGroup*) { group = true; });
    ForEachUsable<ILayoutElement>(object, [&](ILayoutElement*) { elements = true; });
    // Below a node that neither reports sizes nor groups, nothing feeds this layout.
    if (!group && !elements) return;
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        if (RectTransform* child = RectTransform::Of(object->GetChild(i))) Calculate(child, axis);
    }
    ForEachUsable<ILayoutElement>(object, [&](ILayoutElement* e) {
        if (axis == Axis::Horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    });
}

void Control(RectTransform* rect, Axis axis) {
    GameObject* object = rect->GetGameObject();
    if (!HasEnabled<ILayoutController>(rect)) return;
    auto run = [axis](ILayoutController* c) {
        if (axis == Axis::Horizontal) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    };
    // Self controllers first: the groups place the children in the rectangle the fitters chose.
    for (const bool self : {true, false}) {
        object->ForEachComponent<Component>([&](Component* c) {
            const unsigned kinds = KindsOf(c);
            if (!(kinds & KindBit<ILayoutController>()) || !c->IsActiveAndEnabled()) return;
            if (((kinds & KindBit<ILayoutSelfController>()) != 0) == self) run(As<ILayoutController>(c));
        });
    }
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        if (RectTransform* child = RectTransform::Of(object->GetChild(i))) Control(child, axis);
    }
}

void Rebuild(RectTransform* root) {
    if (!root->GetGameObject()->ActiveInHierarchy()) return;
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        Calculate(root, axis);
        Control(root, axis);
    }
}

struct LayoutScope {
    explicit LayoutScope(UiState& ui) : ui(ui), was(ui.inLayout), root(ui.currentRoot) { ui.inLayout = true; }
    ~LayoutScope() {
        ui.inLayout = was;
        ui.currentRoot = root;
    }
    UiState& ui;
    bool was;
    RectTransform* root;
};

// Rebuilds of one round run at most this many times in a pass; each later round only takes the layout roots that an
// earlier one resized from outside their own chain.
constexpr int MaxRounds = 8;

}  // namespace

void UiState::Enqueue(RectTransform* root) {
    if (root->_queued) return;
    root->_queued = true;
    queue.emplace_back(root);
}

void UiState::RunLayout() {
    if (queue.empty() || inLayout) return;
    ++busyPasses;
    LayoutScope scope(*this);
    for (int round = 0; round < MaxRounds && !queue.empty(); ++round) {
        running.swap(queue);
        std::erase_if(running, [](const WeakHandle<RectTransform>& h) { return !h; });
        // Parents before children: a child's rebuild then reads the rectangle its parent's layout gave it. (In
        // place: an idle or busy pass allocates nothing.)
        std::sort(running.begin(), running.end(),
                  [](const WeakHandle<RectTransform>& a, const WeakHandle<RectTransform>& b) {
                      return Depth(a.Get()) < Depth(b.Get());
                  });
        for (auto& handle : running) {
            RectTransform* rect = handle.Get();
            if (!rect) continue;
            // Until its turn a root stays queued, so marks made meanwhile do not queue it again.
            rect->_queued = false;
            currentRoot = rect;
            ++rebuilds;
            Rebuild(rect);
        }
        running.clear();
    }
}

// ---- rebuilder ----

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->GetGameObject() || rect->IsMarkedForDestroy()) return;
    UiState* ui = UiState::Current();
    if (!ui) return;
    RectTransform* root = rect;
    for (RectTransform* parent = rect->ParentRect(); parent && HasEnabled<ILayoutGroup>(parent);
         parent = parent->ParentRect()) {
        root = parent;
    }
    if (root == rect && !HasEnabled<ILayoutController>(rect)) return;
    // The rebuild running now sets the rectangles of its own chain: those changes need no second rebuild. A layout
    // root it resizes from outside that chain (below a node that is no group) is rebuilt in a later round.
    if (ui->inLayout && root == ui->currentRoot) return;
    ui->Enqueue(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->GetGameObject()) return;
    UiState* ui = UiState::Current();
    if (!ui) return;
    LayoutScope scope(*ui);
    ui->currentRoot = rect;
    ++ui->rebuilds;
    Rebuild(rect);
}

void LayoutRebuilder::RunPending() {
    if (UiState* ui = UiState::Current()) ui->RunLayout();
}

std::uint64_t LayoutRebuilder::RebuildCount() {
    UiState* ui = UiState::Current();
    return ui ? ui->rebuilds : 0;
}

std::uint64_t LayoutRebuilder::BusyPassCount() {
    UiState* ui = UiState::Current();
    return ui ? ui->busyPasses : 0;
}

std::size_t LayoutRebuilder::PendingCount() {
    UiState* ui = UiState::Current();
    return ui ? ui->queue.size() : 0;
}

// ---- sizes ----

namespace {

using Property = float (ILayoutElement::*)() const;

float Combined(const RectTransform* rect, Property property) {
    float value = 0;
    int best = std::numeric_limits<int>::min();
    if (!rect || !rect->GetGameObject()) return value;
    ForEachUsable<ILayoutElement>(rect->GetGameObject(), [&](ILayoutElement* e) {
        const int priority = e->LayoutPriority();
        if (priority < best) return;
        const float v = (e->*property)();
        if (!(v >= 0)) return;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    });
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, Axis axis) {
    return Combined(rect, axis == Axis::Horizontal ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, Axis axis) {
    return std::max(GetMinSize(rect, axis), Combined(rect, axis == Axis::Horizontal ? &ILayoutElement::PreferredWidth
                                                                                    : &ILayoutElement::PreferredHeight));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, Axis axis) {
    return Combined(rect, axis == Axis::Horizontal ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect || !rect->GetGameObject() || !rect->GetGameObject()->ActiveInHierarchy()) return true;
    if (rect->IsMarkedForDestroy() || rect->GetGameObject()->IsMarkedForDestroy()) return true;
    bool ignored = false;
    ForEachUsable<ILayoutIgnorer>(rect->GetGameObject(), [&](ILayoutIgnorer* i) {
        if (i->IgnoreLayout()) ignored = true;
    });
    return ignored;
}

// ---- layout element ----

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetGameObject()));
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (_ignoreLayout == value) return;
    _ignoreLayout = value;
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetGameObject()));
}

void LayoutElement::SetMinWidth(float v) { Set(_min.x, v); }
void LayoutElement::SetMinHeight(float v) { Set(_min.y, v); }
void LayoutElement::SetPreferredWidth(float v) { Set(_preferred.x, v); }
void LayoutElement::SetPreferredHeight(float v) { Set(_preferred.y, v); }
void LayoutElement::SetFlexibleWidth(float v) { Set(_flexible.x, v); }
void LayoutElement::SetFlexibleHeight(float v) { Set(_flexible.y, v); }

void LayoutElement::SetLayoutPriority(int v) {
    if (_priority == v) return;
    _priority = v;
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetGameObject()));
}

void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetGameObject())); }
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetGameObject())); }

}  // namespace Engine
