/*
 * Builds the two consent panels in code, as trees of rectangles, images, texts and buttons. Each
 * builder creates a root under the given parent, has Frame add the backdrop and the card, and then
 * stacks labels and buttons on the card in bands given as fractions of its height. The buttons,
 * ticks and pages are stored in the fields of a popup component on the root, which is the only
 * link between layout and behaviour. Registration passes the builders on under the template names.
 */
#include "Tamber/Privacy/PrivacyViews.h"

#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Privacy/GdprPopup.h"
#include "Tamber/Privacy/PrivacyNoticeManager.h"

namespace Kovrin::Tamber::Privacy {

namespace {

constexpr Engine::Color Backdrop{0.f, 0.f, 0.f, 0.6f};
// Also the colour of button captions and tick marks, which must stand out against Accent; changing
// it changes all three.
constexpr Engine::Color Card{0.98f, 0.98f, 0.98f, 1.f};
constexpr Engine::Color Ink{0.1f, 0.1f, 0.12f, 1.f};
constexpr Engine::Color Accent{0.2f, 0.45f, 0.9f, 1.f};

// A band of the parent between heights `minY` and `maxY` (fractions), inset at the sides.
Engine::RectTransform* Band(const std::string& name, Engine::GameObject* parent, float minY, float maxY) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    // Anchors are fractions of the direct parent, so insets multiply when bands are nested. A
    // button takes 0.84 of the card's width and the card 0.88 of the root's, which makes the
    // button about 0.74 of the root wide.
    rect->SetAnchors({0.08f, minY}, {0.92f, maxY});
    return rect;
}

// Heights count from the bottom of the parent, so a title at 0.80 to 0.95 sits near the top. The
// text is centred within its band both ways.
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
    // The image has to exist before the button can take it as its target graphic, hence the order
    // of the two components.
    button->SetTargetGraphic(image);
    // The caption is a child that spans the button's full height, with the usual side inset. Label
    // gives it the Ink colour, which is replaced by Card for contrast on Accent.
    Engine::Text* label = Label(rect->GetGameObject(), text, 36, 0.f, 1.f);
    label->SetColor(Card);
    // The caption lies over the button's image; without this it would be a raycast target of its
    // own in front of it.
    label->SetRaycastTarget(false);
    return button;
}

// A full-screen backdrop with a card in the middle; returns the card.
Engine::GameObject* Frame(Engine::GameObject* root) {
    // The root must already have a RectTransform, since the result is used without a null check.
    // Both builders meet this by creating the root with RectTransform::Create.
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
    // The component goes on the root, not the card, so it belongs to the object that the builder
    // returns and that is later destroyed as the whole popup.
    auto* popup = root->AddComponent<DefaultPrivacyPopup>();
    popup->_privacyPolicyButton = TextButton(card, "PrivacyPolicy", "Privacy Policy", 0.26f, 0.40f);
    popup->_continueButton = TextButton(card, "Continue", "Continue", 0.06f, 0.20f);
    return root;
}

// A consent row: its button with a label and a tick mark that shows while the consent is on.
Engine::Button* ConsentRow(Engine::GameObject* page, const std::string& name, const std::string& text, float minY,
                           float maxY, Engine::GameObject*& tick) {
    Engine::Button* button = TextButton(page, name, text, minY, maxY);
    Engine::RectTransform* mark = Engine::RectTransform::Create("Tick", button->GetGameObject());
    // Relative to the button, not the page: the mark takes a tenth of the button's width near its
    // right end.
    mark->SetAnchors({0.86f, 0.2f}, {0.96f, 0.8f});
    mark->GetGameObject()->AddComponent<Engine::Image>()->SetColor(Card);
    // Handed back through the reference so that the caller can store it in the component; nothing
    // here sets whether the tick shows at first.
    tick = mark->GetGameObject();
    return button;
}

// Every page fills the whole card, so pages of one card lie on top of each other and are meant to
// be seen one at a time.
Engine::GameObject* Page(Engine::GameObject* card, const char* name) {
    Engine::RectTransform* page = Engine::RectTransform::Create(name, card);
    page->SetAnchors({0, 0}, {1, 1});
    return page->GetGameObject();
}

Engine::GameObject* BuildPanel(Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::RectTransform::Create(PrivacyViews::PrivacyPanelTemplateName, parent)->GetGameObject();
    Engine::GameObject* card = Frame(root);
    auto* popup = root->AddComponent<DefaultGdprPopup>();

    Engine::GameObject* consent = Page(card, "ConsentPage");
    Label(consent, "Your privacy choices", 44, 0.80f, 0.95f);
    Label(consent, "We and our partners use data to personalise ads. You can change this at any time.", 30, 0.55f,
          0.80f);
    popup->_playButton = TextButton(consent, "Play", "Play", 0.38f, 0.50f);
    popup->_learnMoreButton = TextButton(consent, "LearnMore", "Learn more", 0.24f, 0.36f);
    popup->_settingsButton = TextButton(consent, "Settings", "Settings", 0.10f, 0.22f);

    Engine::GameObject* learnMore = Page(card, "LearnMorePage");
    Label(learnMore, "How we use your data", 44, 0.80f, 0.95f);
    Label(learnMore, "Personalised ads keep the game free. Opting out shows ads that are less relevant to you.", 30,
          0.55f, 0.80f);
    popup->_supportButton = TextButton(learnMore, "Support", "Support us", 0.38f, 0.50f);
    popup->_changeButton = TextButton(learnMore, "Change", "Change settings", 0.24f, 0.36f);
    popup->_iUnderstandButton = TextButton(learnMore, "IUnderstand", "Do not sell my data", 0.10f, 0.22f);

    Engine::GameObject* settings = Page(card, "SettingsPage");
    Label(settings, "Settings", 44, 0.84f, 0.95f);
    popup->_consentButton0 = ConsentRow(settings, "AllConsents", "All", 0.70f, 0.80f, popup->_consentTick0);
    popup->_consentButton1 = ConsentRow(settings, "Personalisation", "Personalised ads", 0.58f, 0.68f,
                                        popup->_consentTick1);
    popup->_consentButton2 = ConsentRow(settings, "Sharing", "Sharing with partners", 0.46f, 0.56f,
                                        popup->_consentTick2);
    popup->_privacyPolicyButton = TextButton(settings, "PrivacyPolicy", "Privacy Policy", 0.32f, 0.42f);
    popup->_saveButton = TextButton(settings, "Save", "Save", 0.18f, 0.28f);
    popup->_page3BackButton = TextButton(settings, "Back", "Back", 0.04f, 0.14f);

    // The order is the page index: 0 consent, 1 learn more, 2 settings. The builder hides none of
    // them, so the component needs this list to switch pages. Keep the order when adding a page.
    popup->_pages = {consent, learnMore, settings};
    return root;
}

}  // namespace

void PrivacyViews::RegisterBuiltInTemplates() {
    Engine::Resources::RegisterTemplate(PrivacyPopupTemplateName, &BuildNotice);
    Engine::Resources::RegisterTemplate(PrivacyPanelTemplateName, &BuildPanel);
}

}  // namespace Kovrin::Tamber::Privacy
