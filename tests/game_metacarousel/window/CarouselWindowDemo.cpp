// The place carousel in an SDL window: `metacarousel_window_demo FOLDER`. Shows the shipped harbour story for a
// player on level 25 (three places unlocked, the fourth 4 levels away) on its second place, then swipes with a
// scripted finger to the third place and on to the locked fourth. Saves FOLDER/metacarousel-demo-swiping.png in the
// middle of the first swipe, FOLDER/metacarousel-demo.png once it has snapped and FOLDER/metacarousel-demo-locked.png
// on the locked place, and prints the page, the content's fractional page and the title at each picture.
// Exit 0 when every picture was taken and the carousel ended on the fourth place, 1 otherwise, 2 for a bad command
// line.

#include <cstdio>
#include <optional>
#include <string>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Meta/Data.h"
#include "_Game/MetaCarousel/CarouselViewTemplate.h"
#include "tests/game_metacarousel/StoryProvider.h"
#include "tests/support/WindowDemo.h"

namespace {

bool Run(Engine::Testing::WindowDemo& demo) {
    std::string problem;
    std::optional<Lexaline::Meta::Data::StoryConfig> config;
    if (const auto text = Engine::Resources::LoadText(Lexaline::Meta::Data::CONFIG_PATH))
        config = Lexaline::Meta::Data::ReadConfig(text->text, problem);
    if (!config) {
        std::fprintf(stderr, "%s: no meta configuration (%s)\n", demo.Program(), problem.c_str());
        return false;
    }
    CarouselTest::FakePlayer player;
    player.level = 25;
    CarouselTest::StoryProvider provider(player, *config->Stories);
    provider.currentPlace = 2;  // the harbour's second place

    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Lexaline::AnimationConstants::MetaPopupAnimationConstants anim;
    Lexaline::AnimationConstants::MetaPlaceCardBorderAnimationConstants border;
    auto tree = Lexaline::Meta::Popup::BuildCarouselViewTree(canvasObject);
    auto* view = tree.root->AddComponent<Lexaline::Meta::Popup::CarouselView>();
    view->SetParts(tree.parts);
    tree.snapHelper->SetView(view);
    view->SetAnimationConstants(&anim, &border);
    view->SetPlayerLevelDataProvider(&player);
    view->Initialize();
    view->SpawnCards(&provider, -1, -1);

    const auto shot = [&](const char* name) {
        demo.Shot(name);
        const float fraction = -view->GetParts().content->AnchoredPosition().x / view->Layout().StepWidth;
        std::printf("saved %s: page %d, at %.2f, title \"%s\"\n", name, view->CurrentPage(), fraction,
                    view->GetParts().titleText->Text().c_str());
    };
    // A swipe to the left across the cards; `midway` takes a picture at half way.
    const auto swipe = [&](const char* midway) {
        Engine::PointerScript script;
        script.Press({300, 518}).MoveTo({120, 518}, 24).Release();
        for (int frameIndex = 0; script.QueueNextFrame(); ++frameIndex) {
            demo.Step();
            if (midway && frameIndex == 16) shot(midway);
        }
        for (int i = 0; i < 60; ++i) demo.Step();
    };

    for (int i = 0; i < 30; ++i) demo.Step();  // the window is shown and the front card's glow has flared
    swipe("metacarousel-demo-swiping.png");
    shot("metacarousel-demo.png");
    const bool third = view->CurrentPage() == 2;
    swipe(nullptr);
    shot("metacarousel-demo-locked.png");
    const bool fourth = view->CurrentPage() == 3;
    return third && fourth;
}

}  // namespace

int main(int argc, char** argv) {
    return Engine::Testing::RunWindowDemo(argc, argv, {"metacarousel_window_demo", "Lexaline place carousel"}, Run);
}
