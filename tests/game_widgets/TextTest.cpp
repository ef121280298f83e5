// The game's text label: colour changes at once and by tween, texts by key and by previewed language, the start-up
// localisation, and a label without its engine text.

#include <string>

#include "Engine/Graphics/Text.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/BetterComponents/MyText.h"
#include "tests/game_widgets/WidgetsFixture.h"

namespace WidgetsTest {
namespace {

using Kovrin::Tamber::Tools::Language;
using Kovrin::Tamber::Tools::Localization;
using Lexaline::BetterComponents::MyText;

class TextTest : public WidgetsFixture {
protected:
    TextTest() {
        // The tables are static and outlive a single test, which is why the destructor resets
        // them. The tests do not choose a current language; a lookup by key alone gives the
        // English text.
        Localization::SetTables(Localization::Tables{
            {Language::English, {{"greeting", "Hello"}}},
            {Language::French, {{"greeting", "Bonjour"}}},
        });
    }
    ~TextTest() override { Localization::ResetForTesting(); }

    MyText* Label(const std::string& name, bool localizable, bool localizeOnStart) {
        Engine::RectTransform* rect = Place(name, {0, 0}, {200, 50});
        auto* text = rect->GetGameObject()->AddComponent<Engine::Text>();
        // This text is in neither table, so a label that was not localised can be told from one
        // that was.
        text->SetText("as made");
        auto* label = rect->GetGameObject()->AddComponent<MyText>(text);
        // The flags and the key are set after the component is added but before any frame is
        // stepped, in time for the label's start-up step.
        label->SetIsLocalizable(localizable);
        label->SetLocalizeOnStart(localizeOnStart);
        label->SetLocalizationKey("greeting");
        return label;
    }
};

TEST_F(TextTest, ImmediateColourStopsARunningColourTween) {
    MyText* label = Label("Label", false, false);
    const Engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    label->SetColor(red, 1.0f);
    Seconds(0.25);
    const Engine::Color midway = label->Color();
    // Red has no green, so a green value strictly between 0 and 1 shows that the tween is under
    // way.
    EXPECT_GT(midway.g, 0.0f);
    EXPECT_LT(midway.g, 1.0f);

    // A duration of 0 applies the colour within the call, with no frame needed, and must also end
    // the running tween. That one had 0.75 s left, so the 1.5 s wait would reveal it if it went
    // on.
    label->SetColor(blue, 0);
    EXPECT_EQ(label->Color(), blue);
    Seconds(1.5);
    EXPECT_EQ(label->Color(), blue) << "the tween to red must not come back";

    // A stopped tween must not block later ones: this one takes 0.5 s and is over by 0.75 s.
    label->SetColor(red, 0.5f);
    Seconds(0.75);
    EXPECT_EQ(label->Color(), red);
}

TEST_F(TextTest, LanguagePreviewOnlyOnLocalisableLabelsWhileAKeyWorksOnAny) {
    MyText* plain = Label("Plain", false, false);
    MyText* localizable = Label("Localizable", true, false);

    // The preview by language heeds the localisable flag, while setting a text by key ignores it.
    plain->SetTextWithLanguage(Language::French);
    EXPECT_EQ(plain->Text(), "as made");
    plain->SetTextWithLocalizationKey("greeting");
    EXPECT_EQ(plain->Text(), "Hello");

    localizable->SetTextWithLanguage(Language::French);
    EXPECT_EQ(localizable->Text(), "Bonjour");
    // The preview did not change the current language, so localising again brings the English text
    // back.
    localizable->LocalizeText();
    EXPECT_EQ(localizable->Text(), "Hello");
}

// Each label lacks a different flag or none, so a start-up step that heeded just one of the two
// would change a wrong label.
TEST_F(TextTest, StartLocalisesOnlyWithBothFlags) {
    MyText* both = Label("Both", true, true);
    MyText* onStartOnly = Label("OnStartOnly", false, true);
    MyText* localizableOnly = Label("LocalizableOnly", true, false);
    Frames(1);
    EXPECT_EQ(both->Text(), "Hello");
    EXPECT_EQ(onStartOnly->Text(), "as made");
    EXPECT_EQ(localizableOnly->Text(), "as made");
}

TEST_F(TextTest, LabelWithoutItsTextDoesNothing) {
    Engine::RectTransform* rect = Place("Empty", {0, 0}, {200, 50});
    // No engine text is passed in. Each call must then return quietly, and the getters give an
    // empty text, height 0 and a null rectangle.
    auto* label = rect->GetGameObject()->AddComponent<MyText>();
    label->SetIsLocalizable(true);
    label->SetTextWithLocalizationKey("greeting");
    label->SetTextWithLanguage(Language::French);
    label->SetColor({1, 0, 0, 1}, 0.5f);
    label->Disable();
    // Frames are stepped so that a start-up step or a colour tween would get its chance to touch
    // the absent text.
    Frames(2);
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(label->GetPreferredTextHeight(100), 0.0f);
    EXPECT_EQ(label->RectTransform(), nullptr);
}

TEST_F(TextTest, PreferredHeightGrowsWhenTheTextMustWrap) {
    MyText* label = Label("Long", false, false);
    label->SetText("a few words that need more than one line when narrow");
    // 2000 pixels leave room for the whole text on one line, while 60 force it to wrap, so the
    // comparison needs no exact font measures.
    const float wide = label->GetPreferredTextHeight(2000);
    EXPECT_GT(wide, 0.0f);
    EXPECT_GT(label->GetPreferredTextHeight(60), wide);
    // The label passes both calls on to the engine text's own enabled flag.
    label->Disable();
    EXPECT_FALSE(label->Label()->Enabled());
    label->Enable();
    EXPECT_TRUE(label->Label()->Enabled());
}

}  // namespace
}  // namespace WidgetsTest
