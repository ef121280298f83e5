// The admin page and the pin strip in the overlay, driven by the scripted pointer and the keyboard.
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Input.h"
#include "Quillon/Admin/AdminOverlay.h"
#include "tests/quillon_admin/AdminFixture.h"

namespace AdminTests {
namespace {

class PanelTest : public AdminFixture {
protected:
    PanelTest() {
        AdminMode::Set(true);
        context = WalletContext("Shop", &wallet);
        overlay = AdminOverlay::Create(true);
        panel = overlay->Panel();
        driver.Step(2);
    }

    static Engine::Vector2 Centre(const Engine::Component* c) {
        const auto corners = Engine::RectTransform::Of(c->GetGameObject())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Tap(const Engine::Component* c) {
        Engine::PointerScript().Press(Centre(c)).Release().Run([this] { driver.Step(); });
    }
    void Hold(const Engine::Component* c, int frames) {
        Engine::PointerScript().Press(Centre(c)).Wait(frames).Release().Run([this] { driver.Step(); });
    }
    void Key(Engine::KeyCode key) {
        driver.KeyDown(key);
        driver.Step();
        driver.KeyUp(key);
    }
    // Taps the field, erases its text with Backspace, types `text` and ends the edit with Return.
    void Retype(Engine::InputField* field, const std::string& text) {
        Tap(field);
        for (std::size_t i = field->GetText().size(); i > 0; --i) Key(Engine::KeyCode::Backspace);
        Type(text);
    }
    void Type(const std::string& text) {
        Engine::Input::QueueText(text);
        driver.Step();
        driver.KeyDown(Engine::KeyCode::Return);
        driver.Step();
        driver.KeyUp(Engine::KeyCode::Return);
        driver.Step();
    }
    Engine::Button* Find(const std::vector<Engine::Button*>& buttons, const std::string& label) {
        for (Engine::Button* b : buttons) {
            if (QuillonAdminPanel::ButtonLabel(b) == label) return b;
        }
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    std::vector<std::string> Labels(const std::vector<Engine::Button*>& buttons) {
        std::vector<std::string> out;
        for (Engine::Button* b : buttons) out.push_back(QuillonAdminPanel::ButtonLabel(b));
        return out;
    }

    Wallet* wallet = nullptr;
    Context* context = nullptr;
    AdminOverlay* overlay = nullptr;
    QuillonAdminPanel* panel = nullptr;
};

TEST_F(PanelTest, EditsRunsAndPinsThroughThePointerAndTheKeyboard) {
    ASSERT_EQ(Labels(panel->RootButtons()), std::vector<std::string>{"Coin"});
    Tap(panel->RootButtons()[0]);
    ASSERT_TRUE(panel->IsPathOpen());
    EXPECT_EQ(panel->Title()->GetText(), "Coin");
    EXPECT_EQ(panel->EditorCount(), 7u);
    // Method buttons in registry order, then the sub-menu.
    EXPECT_EQ(Labels(panel->MethodButtons()), (std::vector<std::string>{"Add Coins", "Add Many", "Fail", "Extra"}));

    // An integer: the input takes digits only; the end of the edit writes it.
    AdminEditor* amount = panel->Editor("Amount");
    Retype(amount->input, "2a5");
    EXPECT_EQ(wallet->coins, 25);
    // A boolean: the true button.
    Tap(panel->Editor("Enabled")->multiselect.trueButton.Get());
    EXPECT_TRUE(wallet->enabled);
    EXPECT_EQ(panel->Editor("Enabled")->multiselect.trueButton->TargetGraphic()->GetColor().r,
              AdminBoolMultiselect::HighlightedColor.r);
    // A method: a tap calls it and the page follows.
    Tap(Find(panel->MethodButtons(), "Add Coins"));
    EXPECT_EQ(wallet->coins, 30);
    EXPECT_EQ(amount->input->GetText(), "30");
    // A text that is no number leaves the member as it was.
    Retype(panel->Editor("Rate")->input, "fast");
    EXPECT_FLOAT_EQ(wallet->rate, 1.5f);

    // Pin the amount (its label) and edit it from the strip.
    Tap(amount->label);
    EXPECT_EQ(PinnedAdminValues::PinnedPaths()[0], "Coin/Amount");
    EXPECT_EQ(amount->label->GetColor().g, QuillonAdminPanel::HighlightedTextColor.g);
    AdminEditor* pinned = overlay->Strip()->PinnedObject(AdminPinPosition::Left);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->input->GetText(), "30");
    Retype(pinned->input, "7");
    EXPECT_EQ(wallet->coins, 7);
    // An edit on the page reaches the pinned copy.
    Retype(amount->input, "40");
    EXPECT_EQ(pinned->input->GetText(), "40");
    Retype(pinned->input, "7");

    // A hold longer than 0.75 s pins a method instead of calling it.
    Hold(Find(panel->MethodButtons(), "Add Coins"), 50);
    EXPECT_EQ(wallet->coins, 7);
    EXPECT_EQ(PinnedAdminValues::PinnedPaths()[1], "Coin/Add Coins");
    Hold(Find(panel->MethodButtons(), "Add Many"), 50);
    EXPECT_EQ(PinnedAdminValues::PinnedPaths()[2], "Coin/Add Many");
    // The strip is full: pinning the rate changes nothing, not even its label's colour.
    Tap(panel->Editor("Rate")->label);
    EXPECT_EQ(panel->Editor("Rate")->label->GetColor().g, QuillonAdminPanel::NormalTextColor.g);
    // The pinned method button calls the method and the pinned value follows.
    Tap(overlay->Strip()->PinnedButton(AdminPinPosition::Middle));
    EXPECT_EQ(wallet->coins, 12);
    EXPECT_EQ(pinned->input->GetText(), "12");

    // Back to the root page.
    Tap(panel->BackButton());
    EXPECT_FALSE(panel->IsPathOpen());

    // The context goes: its pins go, the page returns to an empty root and the tab hides.
    Engine::Object::DestroyImmediate(context->GetGameObject());
    driver.Step();
    EXPECT_EQ(PinnedAdminValues::PinnedPaths(), (std::array<std::string, 3>{}));
    EXPECT_TRUE(panel->RootButtons().empty());
    EXPECT_FALSE(overlay->FrameworkTab()->GetGameObject()->ActiveSelf());
}

TEST_F(PanelTest, SubMenusChoiceEditorsAndBack) {
    panel->NavigateToPath("Coin");
    AdminEditor* speed = panel->Editor("Speed");
    ASSERT_EQ(speed->kind, AdminEditorKind::Dropdown);
    ASSERT_EQ(speed->dropdown->Options().size(), 3u);
    EXPECT_EQ(speed->dropdown->Options()[2].text, "Turbo");
    EXPECT_EQ(speed->dropdown->Value(), 0);
    EXPECT_EQ(panel->Editor("Mode")->dropdown->Value(), 1);  // the choice "2"
    EXPECT_EQ(panel->Editor("Amount")->input->GetContentType(), Engine::InputField::ContentType::IntegerNumber);
    EXPECT_EQ(panel->Editor("Rate")->input->GetContentType(), Engine::InputField::ContentType::Standard);
    // Choosing an enumeration's name writes it.
    speed->dropdown->SetValue(2);
    EXPECT_EQ(wallet->speed, Speed::Turbo);

    driver.Step();
    Tap(Find(panel->MethodButtons(), "Extra"));
    EXPECT_EQ(panel->SelectedPath(), "Coin/Extra");
    ASSERT_NE(panel->Editor("Bonus"), nullptr);
    EXPECT_TRUE(panel->MethodButtons().empty());
    Tap(panel->BackButton());
    EXPECT_EQ(panel->SelectedPath(), "Coin");
    EXPECT_TRUE(panel->IsPathOpen());
}

TEST_F(PanelTest, PathsWithoutASlashAndTheFrameworkTab) {
    StartContext("Hall", [](Context& c) {
        Lamp* lamp = c.GetGameObject()->AddComponent<Lamp>();
        c.Register<Lamp>().FromInstance(lamp).NonLazy();
    });
    driver.Step();
    // Values first, then methods, each root once.
    EXPECT_EQ(Labels(panel->RootButtons()), (std::vector<std::string>{"Coin", "Solo", "Lone"}));
    panel->NavigateToPath("Solo");
    EXPECT_EQ(panel->EditorCount(), 0u);
    EXPECT_TRUE(panel->MethodButtons().empty());
    panel->NavigateToPath("Lone");
    EXPECT_EQ(Labels(panel->MethodButtons()), std::vector<std::string>{"Lone"});
    driver.Step();
    Tap(panel->BackButton());
    EXPECT_FALSE(panel->IsPathOpen());

    // The tab switches between the main page and the framework's page.
    ASSERT_TRUE(overlay->FrameworkTab()->GetGameObject()->ActiveSelf());
    Tap(overlay->FrameworkTab());
    EXPECT_TRUE(overlay->MainPanel()->ActiveSelf());
    EXPECT_FALSE(overlay->FrameworkPanel()->ActiveSelf());
    Tap(overlay->FrameworkTab());
    EXPECT_TRUE(overlay->FrameworkPanel()->ActiveSelf());
}

TEST_F(PanelTest, TheStripTakesTheFirstFreeSlotAndWritesChoicesThemselves) {
    const AdminMemberInfo* mode = Member("Coin/Mode");
    AdminEditor* editor = MakeAdminEditor(AdminEditorKind::Dropdown, overlay->GetGameObject(), "Mode", {200, 50});
    EXPECT_TRUE(PinnedAdminValues::AddPinnedField(mode, "Coin/Mode", editor, AdminPinPosition::None));
    EXPECT_TRUE(PinnedAdminValues::AddPinnedButton("Coin/Add Coins", AdminPinPosition::None));
    EXPECT_TRUE(PinnedAdminValues::AddPinnedButton("Coin/Add Many", AdminPinPosition::None));
    EXPECT_EQ(PinnedAdminValues::GetFirstFreePosition(), AdminPinPosition::None);
    EXPECT_FALSE(PinnedAdminValues::AddPinnedButton("Coin/Fail", AdminPinPosition::None));
    PinnedAdminValues::RemovePinnedButton("Coin/Add Coins");
    EXPECT_EQ(PinnedAdminValues::GetFirstFreePosition(), AdminPinPosition::Middle);
    EXPECT_TRUE(PinnedAdminValues::AddPinnedButton("Coin/Fail", AdminPinPosition::None));
    EXPECT_EQ(PinnedAdminValues::PinnedPaths()[1], "Coin/Fail");
    driver.Step();  // the unpinned button is gone at the end of the frame
    EXPECT_EQ(overlay->Strip()->Slot(AdminPinPosition::Middle)->GetGameObject()->ChildCount(), 1u);

    // The pinned choice editor writes the choice (the number 3), and reads the member back by its text.
    AdminEditor* pinned = overlay->Strip()->PinnedObject(AdminPinPosition::Left);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->dropdown->Value(), 1);
    pinned->dropdown->SetValue(2);
    EXPECT_EQ(wallet->mode, 3);
    wallet->mode = 9;  // no choice reads "9": the selection stays
    PinnedAdminValues::RefreshPinnedFields();
    EXPECT_EQ(pinned->dropdown->Value(), 2);
    EXPECT_EQ(PinnedAdminValues::GetAfterLastSlash("Coin/Extra/Bonus"), "Bonus");
}

}  // namespace
}  // namespace AdminTests
