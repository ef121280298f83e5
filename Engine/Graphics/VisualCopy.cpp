/*
 * Builds the copy from the top down. CopyVisual turns away a null source and hands the rest to
 * CopyNode, which creates one object, gives it its pose, passes each component of a known kind to
 * a helper, then calls itself for the children. The helpers read the source through getters and
 * write through the new component's setters, so the source is never changed.
 */
#include "Engine/Graphics/VisualCopy.h"

#include <memory>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

namespace {

// The settings that images and texts have in common; both helpers call it right after adding their
// component.
void CopyGraphic(const Graphic& from, Graphic& to) {
    to.SetColor(from.GetColor());
    // Sharing the pointer would let a later change to the source's material show in the copy, so
    // the material itself is duplicated. A graphic without one of its own leaves the new
    // component's material as it was created.
    if (from.HasOwnMaterial()) to.SetMaterial(std::make_shared<Material>(*from.GetMaterial()));
    to.SetRaycastTarget(from.RaycastTarget());
    to.SetRaycastPadding(from.RaycastPadding());
}

void CopyImage(const Image& from, GameObject* onto) {
    auto* to = onto->AddComponent<Image>();
    CopyGraphic(from, *to);
    to->SetSprite(from.GetSprite());
    to->SetType(from.GetType());
    to->SetPreserveAspect(from.PreserveAspect());
    to->SetFillCenter(from.FillCenter());
    to->SetFillMethod(from.GetFillMethod());
    to->SetFillOrigin(from.FillOrigin());
    to->SetFillAmount(from.FillAmount());
    to->SetFillClockwise(from.FillClockwise());
    to->SetPixelsPerUnitMultiplier(from.PixelsPerUnitMultiplier());
    to->SetEnabled(from.Enabled());
}

void CopyText(const Text& from, GameObject* onto) {
    auto* to = onto->AddComponent<Text>();
    CopyGraphic(from, *to);
    to->SetFont(from.GetFont());
    to->SetFontSize(from.FontSize());
    to->SetFontStyle(from.GetFontStyle());
    to->SetSupportRichText(from.SupportRichText());
    to->SetLineSpacing(from.LineSpacing());
    to->SetAlignment(from.Alignment());
    to->SetHorizontalOverflow(from.HorizontalOverflow());
    to->SetVerticalOverflow(from.VerticalOverflow());
    to->SetText(from.GetText());
    to->SetEnabled(from.Enabled());
}

void CopyGroup(const CanvasGroup& from, GameObject* onto) {
    auto* to = onto->AddComponent<CanvasGroup>();
    to->SetAlpha(from.Alpha());
    to->SetBlocksRaycasts(from.BlocksRaycasts());
    to->SetInteractable(from.Interactable());
    to->SetIgnoreParentGroups(from.IgnoreParentGroups());
    to->SetEnabled(from.Enabled());
}

GameObject* CopyNode(const GameObject& source, GameObject* parent) {
    GameObject* copy = GameObject::Create(source.Name(), parent);
    if (const RectTransform* from = RectTransform::Of(&source)) {
        // Anchors, pivot, size and anchored position go in first because the local position read
        // below is worked out from them. If the copy's own x and y come out as 30 and 20 and the
        // source's z is 5, the position set is (30, 20, 5).
        RectTransform* to = RectTransform::Ensure(copy);
        to->SetAnchors(from->AnchorMin(), from->AnchorMax());
        to->SetPivot(from->Pivot());
        to->SetSizeDelta(from->SizeDelta());
        to->SetAnchoredPosition(from->AnchoredPosition());
        // The rest of the pose through the rectangle, which keeps x and y in step with the anchored position.
        const Vector3 local = to->LocalPosition();
        to->SetLocalPosition({local.x, local.y, from->LocalPosition().z});
        to->SetLocalRotation(from->LocalRotation());
        to->SetLocalScale(from->LocalScale());
    } else {
        copy->GetTransform() = source.GetTransform();
    }
    for (const Component* component : source.AllComponents()) {
        if (component->IsMarkedForDestroy()) continue;
        // The casts also accept derived classes, so a subclass of Image would be copied as a plain
        // Image. Components that match none of the three kinds are passed over.
        if (const auto* image = dynamic_cast<const Image*>(component)) {
            CopyImage(*image, copy);
        } else if (const auto* text = dynamic_cast<const Text*>(component)) {
            CopyText(*text, copy);
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
            CopyGroup(*group, copy);
        }
    }
    for (std::size_t i = 0, n = source.ChildCount(); i < n; ++i) {
        const GameObject* child = source.GetChild(i);
        if (!child->IsMarkedForDestroy()) CopyNode(*child, copy);
    }
    // Set last, so that an inactive node already has its components and children when it is
    // switched off.
    copy->SetActive(source.ActiveSelf());
    return copy;
}

}  // namespace

GameObject* CopyVisual(const GameObject* source, GameObject* parent) {
    return source ? CopyNode(*source, parent) : nullptr;
}

}  // namespace Engine
