#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/Tools/LocalizedText.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Kovrin::Tamber::Core::DeveloperData;
using Kovrin::Tamber::Core::TamberData;

// A label over the engine's Text, as an application would write one.
class Label : public BaseLocalizedTextOf<Engine::Text> {
public:
    using BaseLocalizedTextOf::BaseLocalizedTextOf;
    void SetText(std::string value) override { text->SetText(std::move(value)); }
    std::string GetText() const override { return text->GetText(); }
};

class LocalizedTextTest : public Testing::SdkTest {
protected:
    LocalizedTextTest() {
        driver.Boot();
        Localization::SystemLanguage = Language::English;
        Localization::SetTables(Localization::Tables{{Language::English, {{"play", "Play"}}},
                                                     {Language::Turkish, {{"play", "Oyna"}}}});
    }
    ~LocalizedTextTest() override {
        DeveloperData::SetInstance(nullptr);
        TamberData::SetInstance(nullptr);
    }

    Label* MakeLabel(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* text = object->AddComponent<Engine::Text>();
        return object->AddComponent<Label>(text, "play");
    }
};

TEST_F(LocalizedTextTest, LabelsFollowASwitchUntilDestroyed) {
    Label* first = MakeLabel("First");
    Label* second = MakeLabel("Second");
    EXPECT_EQ(first->GetText(), "Play");
    Localization::SetLanguage(Language::Turkish);
    EXPECT_EQ(first->GetText(), "Oyna");
    EXPECT_EQ(second->GetText(), "Oyna");

    Engine::Object::DestroyImmediate(first->GetGameObject());
    Localization::SetLanguage(Language::English);
    EXPECT_EQ(second->GetText(), "Play");
    EXPECT_EQ(Localization::ListenerCount("play"), 1u);
}

TEST_F(LocalizedTextTest, WithoutAutoLocalizationTheTextStaysAsMade) {
    auto settings = std::make_shared<DeveloperData>();
    settings->AutoLocalization = false;
    DeveloperData::SetInstance(settings);
    Label* label = MakeLabel("Fixed");
    Engine::Text* text = label->text;
    Localization::SetLanguage(Language::Turkish);
    EXPECT_EQ(text->GetText(), "Play");
    EXPECT_EQ(Localization::ListenerCount("play"), 0u);
}

TEST_F(LocalizedTextTest, SdkTextsFillTheMarksAndLeaveTheirObject) {
    Internal::InternalLocalization::SetTables(
        Localization::Tables{{Language::English, {{"consent", "By %@ rules"}, {"plain", "As is %@"}}}});
    auto data = std::make_shared<TamberData>();
    data->PublisherName = "Kovrin Games";
    TamberData::SetInstance(data);

    struct Case {
        const char* kind;
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{"pub", "consent", "By Kovrin Games rules"}, Case{"privacy", "consent", "By  rules"},
                          Case{"plain", "plain", "As is %@"}, Case{"plain", "missing", "%@"}}) {
        Engine::GameObject* object = Engine::GameObject::Create(c.kind);
        auto* text = object->AddComponent<Engine::Text>();
        const std::string kind = c.kind;
        if (kind == "pub") object->AddComponent<Internal::InternalPubLocalizedText>(c.key);
        if (kind == "privacy") object->AddComponent<Internal::InternalPrivacyLocalizedText>(c.key);
        if (kind == "plain") object->AddComponent<Internal::InternalLocalizedText>(c.key);
        EXPECT_EQ(text->GetText(), c.text) << c.kind << " " << c.key;
        driver.Step();
        EXPECT_EQ(object->GetComponent<Internal::InternalLocalizedTextBase>(), nullptr) << c.kind;
    }
}

}  // namespace
