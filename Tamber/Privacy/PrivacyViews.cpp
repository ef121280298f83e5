#include "Tamber/Privacy/PrivacyViews.h"

#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Privacy/PrivacyNoticeManager.h"

namespace Kovrin::Tamber::Privacy {

namespace {

constexpr Engine::Color Backdrop{0.f, 0.f, 0.f, 0.6f};
constexpr Engine::Color Card{0.98f, 0.98f, 0.98f, 1.f};
constexpr Engine::Color Ink{0.1f, 0.1f, 0.12f, 1.f};
constexpr Engine::Color Accent{0.2f, 0.45f, 0.9f, 1.f};

// A band of the parent between heights `minY` and `maxY` (fractions), inset at the sides.
Engine::RectTransform* Band(const std::string& name, Engine::GameObject* parent, float minY, float maxY) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0.08f, minY}, {0.92f, maxY});
    return rect;
}

Engine::Text* Label(Engine::GameObject* parent, const std::string& text, int size, float minY, float maxY) {
    auto* label = Band("Label", parent, minY, maxY)->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(Ink);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    return label;
}

Engine::Button* TextButton(Engine::GameObject* parent, const std::string& name, const std::string& text, float minY,
                           float maxY) {
    Engine::RectTransform* rect = Band(name, parent, minY, maxY);
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(Accent);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    Engine::Text* label = Label(rect->GetGameObject(), text, 36, 0.f, 1.f);
    label->SetColor(Card);
    label->SetRaycastTarget(false);
    return button;
}

// A full-screen backdrop with a card in the middle; returns the card.
Engine::GameObject* Frame(Engine::GameObject* root) {
    Engine::RectTransform* rootRect = root->GetComponent<Engine::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    root->AddComponent<Engine::Image>()->SetColor(Backdrop);
    Engine::RectTransform* card = Engine::RectTransform::Create("Card", root);
    card->SetAnchors({0.06f, 0.25f}, {0.94f, 0.75f});
    card->GetGameObject()->AddComponent<Engine::Image>()->SetColor(Card);
    return card->GetGameObject();
}

Engine::GameObject* BuildNotice(Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::RectTransform::Create(PrivacyViews::PrivacyPopupTemplateName, parent)->GetGameObject();
    Engine::GameObject* card = Frame(root);
    Label(card, "Privacy", 48, 0.78f, 0.95f);
    Label(card, "We care about your privacy. Read how we handle your data in our privacy policy.", 32, 0.45f, 0.78f);
    auto* popup = root->AddComponent<DefaultPrivacyPopup>();
    popup->_privacyPolicyButton = TextButton(card, "PrivacyPolicy", "Privacy Policy", 0.26f, 0.40f);
    popup->_continueButton = TextButton(card, "Continue", "Continue", 0.06f, 0.20f);
    return root;
}

}  // namespace

void PrivacyViews::RegisterBuiltInTemplates() {
    Engine::Resources::RegisterTemplate(PrivacyPopupTemplateName, &BuildNotice);
}

}  // namespace Kovrin::Tamber::Privacy
