// The admin overrides of remote values: the page's logic through a recording view, the shared operations other admin
// pages use, storage across restarts, and the engine view.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Graphics/TextLayout.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/SuperUser/RemoteConfigPanel.h"
#include "Tamber/SuperUser/RemoteConfigPanelView.h"
#include "tests/tamber_superuser/SuperUserFixture.h"

namespace {

using namespace SuperUserTesting;
using Kovrin::Tamber::Admin::IRemoteConfigPanelView;
using Kovrin::Tamber::Admin::RemoteConfigPanel;
using Kovrin::Tamber::Admin::RemoteConfigPanelView;

// Stands in for the engine widgets so the presenter can be tested alone. Most calls overwrite the
// last value received, but rows is a running list: AddRow does not filter duplicates, so a key
// added twice shows up in the comparisons.
struct RecordingView : IRemoteConfigPanelView {
    std::vector<std::string> options;
    // Stays -1 until the presenter selects an option.
    int selected = -1;
    std::string value;
    std::vector<std::string> rows;
    std::string tamberLabel = "SHOW", unusedLabel = "SHOW";
    std::vector<int> nonInteractive;

    void SetOptions(const std::vector<std::string>& o) override { options = o; }
    void SelectOption(int index) override { selected = index; }
    void SetValueText(const std::string& text) override { value = text; }
    void AddRow(const std::string& key) override { rows.push_back(key); }
    // Needs a row with this key, because erasing the end iterator is undefined. The presenter
    // therefore has to ask for removal just once per row it added.
    void RemoveRow(const std::string& key) override { rows.erase(std::find(rows.begin(), rows.end(), key)); }
    void SetSwitchLabels(const std::string& t, const std::string& u) override {
        tamberLabel = t;
        unusedLabel = u;
    }
    void SetNonInteractiveEntries(const std::vector<int>& indices) override { nonInteractive = indices; }
};

class OverridesTest : public SuperUserTest {
protected:
    // Gives the tests known starting values: two plain numbers, a JSON object for the indenting,
    // and an SDK key that the list hides at first. Overrides are judged against these values, so
    // "1" for deck_type is no change and "2" is one.
    OverridesTest() {
        SetRemote("deck_type", "1");
        SetRemote("hint_coin_price", "80");
        SetRemote("theme", "{\"a\":1}");
        SetRemote("DUZ_admin_key", SuperUser::LOCKED_KEY);
    }

    // The stored overrides.
    static Sdk::ValueSet StoredSet() { return Sdk::ValueSetText::Read(SuperUser::GetModifiedRemoteConfigString()); }
    // The override layer in memory, returned by reference so that a check sees its present
    // content. It is compared separately from StoredSet, which parses the saved text, because an
    // entry can be in force without being saved.
    static const Sdk::ValueSet& Overrides() { return Sdk::RemoteConfigManager::Values; }

    // The dropdown reports an index and not a key, so the key is looked up in the options as
    // currently shown. Category titles take up places too: in the list Others,
    // deck_static_algorithm, deck_type, the last is index 2. A key hidden by the search fails the
    // assertion.
    void Choose(RemoteConfigPanel& panel, const std::string& key) {
        const auto it = std::find(panel.ShownOptions().begin(), panel.ShownOptions().end(), key);
        ASSERT_NE(it, panel.ShownOptions().end()) << key;
        panel.DropdownValueChanged(static_cast<int>(it - panel.ShownOptions().begin()));
    }

    RecordingView view;
};

// Follows one key through three edits: "1" equals the value beneath and leaves no trace, "2"
// creates the row, the override and the stored entry, and "1" again removes the three together.
TEST_F(OverridesTest, AnEditAddsARowAndAStoredEntryOnlyWhenItDiffersAndAnEditBackRemovesBoth) {
    RemoteConfigPanel panel(view);
    panel.Create(true);
    Choose(panel, "deck_type");
    EXPECT_EQ(view.value, "1");

    panel.InputFieldValueChanged("1");
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(Overrides().empty());

    panel.InputFieldValueChanged("2");
    EXPECT_EQ(view.rows, std::vector<std::string>{"deck_type"});
    EXPECT_EQ(StoredSet(), (Sdk::ValueSet{{"deck_type", "2"}}));
    EXPECT_EQ(Sdk::RemoteConfigManager::GetIntValue("deck_type", 0), 2) << "the override is the top layer";

    // The comparison is with the value beneath the override and not with the "2" now in force;
    // otherwise going back to "1" would be kept as a further override.
    panel.InputFieldValueChanged("1");
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(Overrides().empty());
    // An empty set is stored as empty text, with no leftover entry.
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");
}

TEST_F(OverridesTest, AnIndentedJsonValueIsStoredCompactAndShownIndented) {
    RemoteConfigPanel panel(view);
    panel.Create(true);
    Choose(panel, "theme");
    EXPECT_EQ(view.value, "{\n\t\"a\": 1\n}");
    // Entered with four spaces, stored without layout and shown again with tabs, so the user's own
    // indentation is not kept. The blank inside "x y" is data and survives. Compacting also
    // removes the line breaks, which separate entries in the stored text.
    panel.InputFieldValueChanged("{\n    \"a\": 2,\n    \"b\": \"x y\"\n}");
    EXPECT_EQ(StoredSet().at("theme"), "{\"a\":2,\"b\":\"x y\"}");
    // Moving to another key first makes the field show something else, so the text checked below
    // must come from the override and not from what was typed.
    Choose(panel, "deck_type");
    panel.SelectModifiedValue("theme");
    EXPECT_EQ(view.value, "{\n\t\"a\": 2,\n\t\"b\": \"x y\"\n}");
}

TEST_F(OverridesTest, TheKeyListGroupsByCategoryAndTheSearchKeepsOnlyMatchingSections) {
    RemoteConfigPanel panel(view);
    panel.Create(true);
    const std::vector<std::string>& shown = panel.ShownOptions();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Economy") << "categories in alphabetical order, SDK keys hidden";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Others"), 1);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "TAMBER"), shown.end());
    // Index 0 is the title Economy, so the initial selection has to skip it and take the first
    // real key.
    EXPECT_EQ(panel.Caption(), "coin_config") << "the first key is selected";

    // The search text is trimmed and compared without regard to case: "  DECK " finds both deck
    // keys. A section without a match loses its title as well, which leaves Others as the sole
    // heading, now at index 0.
    panel.OnSearchChanged("  DECK ");
    EXPECT_EQ(view.options, (std::vector<std::string>{"Others", "deck_static_algorithm", "deck_type"}));
    EXPECT_EQ(panel.TitleIndices(), std::vector<int>{0});
    EXPECT_EQ(panel.Caption(), "deck_static_algorithm");
    // Passes the title positions of the filtered list to the view, so that headings cannot be
    // picked as if they were keys.
    panel.DisableCategorySeparators();
    EXPECT_EQ(view.nonInteractive, std::vector<int>{0});

    // The SDK section becomes eligible, but the search still applies; "admin" then leaves its
    // heading and the one matching key.
    panel.SwitchTamberParams();
    EXPECT_EQ(view.tamberLabel, "HIDE");
    panel.OnSearchChanged("admin");
    EXPECT_EQ(view.options, (std::vector<std::string>{"TAMBER", "DUZ_admin_key"}));
}

TEST_F(OverridesTest, UseDefaultsOverridesEveryDefaultThatDiffersFromTheValueInForce) {
    // Two fetched values differ from their defaults.
    Sdk::BaseRemoteConfigManager::_LastFetched = {{"deck_type", "3"}, {"hint_coin_price", "60"}, {"theme", "{\"a\":1}"}};
    RemoteConfigPanel panel(view);
    panel.Create(true);
    // Here deck_type reads 3 against a default of 1, and hint_coin_price 60 against 80, so the
    // overrides become 1 and 80. The theme value gets no row.
    panel.SetDefaults();
    EXPECT_EQ(view.rows, (std::vector<std::string>{"deck_type", "hint_coin_price"}));
    EXPECT_EQ(StoredSet(), (Sdk::ValueSet{{"deck_type", "1"}, {"hint_coin_price", "80"}}));
    panel.ResetAll();
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");
}

// An override that no longer changes anything is dropped on load: deck_type 2 differs from 1 and
// is kept, hint_coin_price 80 equals the present value and is not. IsDebug puts the run in admin
// mode without a gesture.
TEST_F(OverridesTest, ARestartInAdminModeLoadsOnlyTheStoredOverridesThatStillDiffer) {
    SuperUser::SetModifiedRemoteConfigString("deck_type" + Sep + "2\nhint_coin_price" + Sep + "80");
    Sdk::Initializer::IsDebug = true;
    SuperUser::Init();
    EXPECT_EQ(Overrides(), (Sdk::ValueSet{{"deck_type", "2"}}));
    // The panel is created after the overrides were loaded and builds its rows from them, with no
    // edit made.
    RemoteConfigPanel panel(view);
    panel.Create(true);
    EXPECT_EQ(view.rows, std::vector<std::string>{"deck_type"});
}

TEST_F(OverridesTest, FetchPressedThreeTimesRevisitsTheRowsOncePerFetch) {
    RemoteConfigPanel panel(view);
    panel.Create(true);
    Choose(panel, "deck_type");
    panel.InputFieldValueChanged("2");
    int revisits = 0;
    for (int press = 0; press < 3; ++press) panel.Fetch();
    // Three presses leave one registration, so a single fetch does not go through the rows three
    // times.
    EXPECT_EQ(Sdk::BaseRemoteConfigManager::OnFetchSucceeded.Count(), 1u);

    // The next fetch brings the overridden value: the row goes.
    SetRemote("deck_type", "2");
    // Added after the count above, which it would raise to 2. It counts how often the fetch is
    // announced to this listener.
    Sdk::RemoteConfigManager::AddFetchListener(
        Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&] { ++revisits; }, "Counted"));
    // The fetched deck_type is now "2", the same as the override. The override no longer differs,
    // so its row and its entry are removed.
    AnnounceFetch();
    EXPECT_EQ(revisits, 1);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(Overrides().empty());
}

TEST_F(OverridesTest, OtherPagesSetAndClearOverridesOnlyThroughAPanel) {
    // Without a locator there is no panel to go through, and the shared operation logs a message
    // and changes nothing.
    RemoteConfigPanel::PanelLocator = nullptr;
    RemoteConfigPanel::AddUpdatedParameter("deck_type", "2");
    EXPECT_TRUE(log.Contains("TAMBER/DATA: Couldn't add custom remote value, super user is not active"));
    EXPECT_TRUE(Overrides().empty());

    RemoteConfigPanel panel(view);
    // From here the static operations reach this panel. The test has not called Create on it, yet
    // adding a parameter works, and the panel has no search field.
    RemoteConfigPanel::PanelLocator = [&] { return &panel; };
    RemoteConfigPanel::AddUpdatedParameter("deck_type", "2");
    EXPECT_EQ(RemoteConfigPanel::Instance(), &panel);
    EXPECT_FALSE(panel.HasSearchField());
    EXPECT_EQ(view.rows, std::vector<std::string>{"deck_type"});
    // The shared operation follows the same rule as the page: setting the value that lies beneath
    // removes the override.
    RemoteConfigPanel::AddUpdatedParameter("deck_type", "1");
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");

    RemoteConfigPanel::AddUpdatedParameter("hint_coin_price", "60");
    RemoteConfigPanel::RemoveUpdatedParameter("hint_coin_price");
    // The second removal finds nothing and must have no effect; a repeated RemoveRow would break
    // the recording view's precondition.
    RemoteConfigPanel::RemoveUpdatedParameter("hint_coin_price");
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(Overrides().empty());
}

// The stored text puts Sep between key and value and a line break between entries. A value
// containing both would be read back as different entries, so the writer leaves out that one
// entry, logs its key and keeps the others.
TEST_F(OverridesTest, AValueTheSetTextCannotHoldIsRefusedSoTheNextStartReadsTheStoredSets) {
    const std::string broken = "a" + Sep + "b\nc";
    // The set of the last fetch, stored as the remote-configuration manager stores it.
    Sdk::BaseRemoteConfigManager::_LastFetched = {{"deck_type", "3"}, {"theme", broken}};
    // Written before the broken override is added, so the two log messages checked below come from
    // two separate sets: theme from the fetched values, rateus_config from the overrides.
    Sdk::BaseRemoteConfigManager::SaveLastFetchedValues(
        Sdk::RemoteConfigManager::Backend().SerializeLastFetchedValues());
    // And the overrides.
    RemoteConfigPanel panel(view);
    panel.Create(true);
    Choose(panel, "hint_coin_price");
    panel.InputFieldValueChanged("60");
    RemoteConfigPanel::PanelLocator = [&] { return &panel; };
    RemoteConfigPanel::AddUpdatedParameter("rateus_config", broken);
    EXPECT_EQ(Sdk::RemoteConfigManager::GetString("rateus_config"), broken) << "in force for the run";
    EXPECT_TRUE(log.Contains("A value-set entry that the text cannot hold is not written: rateus_config"));
    EXPECT_TRUE(log.Contains("A value-set entry that the text cannot hold is not written: theme"));

    Restart();
    // Empties the set in memory so that what is compared afterwards can come just from storage.
    Sdk::BaseRemoteConfigManager::_LastFetched.clear();
    EXPECT_NO_THROW(Sdk::BaseRemoteConfigManager::LoadLastFetchedValues());
    EXPECT_EQ(Sdk::BaseRemoteConfigManager::_LastFetched, (Sdk::ValueSet{{"deck_type", "3"}}));
    EXPECT_EQ(StoredSet(), (Sdk::ValueSet{{"hint_coin_price", "60"}}));
    // Admin mode is needed for Init to load the stored overrides; hint_coin_price is in force
    // again, while the refused value lasted for the earlier run alone.
    Sdk::Initializer::IsDebug = true;
    SuperUser::Init();
    EXPECT_EQ(Overrides(), (Sdk::ValueSet{{"hint_coin_price", "60"}}));
}

TEST_F(OverridesTest, TheEngineViewBuildsItsWidgetsAndFollowsThePresenter) {
    // Set before the component is added, so the view has an override to build a row from when it
    // is created.
    Sdk::RemoteConfigManager::Values = {{"deck_type", "2"}};
    Engine::GameObject* page = Engine::GameObject::Create("RemoteConfigPanel");
    auto* panelView = page->AddComponent<RemoteConfigPanelView>();
    ASSERT_EQ(RemoteConfigPanel::Instance(), &panelView->Presenter());
    ASSERT_NE(panelView->SearchField(), nullptr);
    ASSERT_NE(panelView->Row("deck_type"), nullptr);
    EXPECT_EQ(panelView->KeyDropdown()->CaptionString(), "coin_config");

    // Setting the search text filters at once and moves the selection to the first match. The
    // value field below is different: SetText just fills it, and the edit is committed when
    // onEndEdit is invoked.
    panelView->SearchField()->SetText("deck_t");
    EXPECT_EQ(panelView->KeyDropdown()->CaptionString(), "deck_type");
    EXPECT_EQ(panelView->ValueField()->GetText(), "2") << "the value the key reads now";
    panelView->ValueField()->SetText("3");
    panelView->ValueField()->onEndEdit.Invoke("3");
    EXPECT_EQ(StoredSet(), (Sdk::ValueSet{{"deck_type", "3"}}));
    // Makes the SDK keys eligible while the search still holds "deck_t", which no SDK key matches,
    // so their heading must stay away.
    panelView->TamberParamsButton()->onClick.Invoke();
    const auto& options = panelView->KeyDropdown()->Options();
    EXPECT_TRUE(std::none_of(options.begin(), options.end(), [](const auto& o) { return o.text == "TAMBER"; }))
        << "the search still filters";
    panelView->SearchField()->SetText("");
    // The list is opened first because the items examined below belong to the shown dropdown. Item
    // 0 is a category title and item 1 a key.
    panelView->KeyDropdown()->Show();
    panelView->Presenter().DisableCategorySeparators();
    ASSERT_NE(panelView->KeyDropdown()->ListItem(0), nullptr);
    EXPECT_FALSE(panelView->KeyDropdown()->ListItem(0)->GetComponent<Engine::Selectable>()->Interactable())
        << "a title cannot be chosen";
    EXPECT_TRUE(panelView->KeyDropdown()->ListItem(1)->GetComponent<Engine::Selectable>()->Interactable());
    Engine::Object::Destroy(page);
    // Destruction takes effect with the frame, so a step is needed before the presenter can no
    // longer be found.
    driver.Step();
    EXPECT_EQ(RemoteConfigPanel::Instance(), nullptr);
}

// The page's buttons at the admin canvas's width: every label whole (no word broken between letters, shrunk where
// it must) and no two alike; the switches say what they show.
TEST_F(OverridesTest, ThePageButtonsLabelsAreWholeAndDistinct) {
    Engine::GameObject* page = Engine::GameObject::Create("RemoteConfigPanel");
    // Sized before the view is added, so that its widgets are laid out at this width and the label
    // boxes measured below have their real sizes.
    Engine::RectTransform::Ensure(page)->SetSizeDelta({1080, 1700});
    auto* panelView = page->AddComponent<RemoteConfigPanelView>();
    const auto label = [](Engine::Button* button) {
        return button->GetGameObject()->GetComponentInChildren<Engine::Text>();
    };
    std::set<std::string> seen;
    for (Engine::Button* button : {panelView->FetchButton(), panelView->UseDefaultsButton(),
                                   panelView->ResetAllButton(), panelView->TamberParamsButton(),
                                   panelView->UnusedParamsButton()}) {
        Engine::Text* text = label(button);
        ASSERT_NE(text, nullptr);
        const Engine::Rect box = text->GetRectTransform()->GetRect();
        // Repeats the label's own font, size and fitting options, so the separate layout gives the
        // result the button would show. With best fit on, the text may shrink to the minimum size
        // before a word has to be broken.
        Engine::TextSettings settings;
        settings.font = text->GetFont();
        settings.fontSize = text->FontSize();
        settings.fontStyle = text->GetFontStyle();
        settings.richText = false;
        settings.alignment = text->Alignment();
        settings.bestFit = text->BestFit();
        settings.bestFitMinSize = text->BestFitMinSize();
        const Engine::TextLayout layout =
            Engine::LayoutText(settings, text->GetText(), 1, box.width, box.height, false);
        EXPECT_FALSE(layout.brokeWord) << text->GetText() << " in " << box.width << " x " << box.height;
        EXPECT_LE(layout.width, box.width) << text->GetText();
        // A set's insert returns false in its second member for text that is already there, so a
        // repeated label fails on the later button.
        EXPECT_TRUE(seen.insert(text->GetText()).second) << "twice: " << text->GetText();
    }
    EXPECT_EQ(label(panelView->TamberParamsButton())->GetText(), "SHOW SDK KEYS");
    EXPECT_EQ(label(panelView->UnusedParamsButton())->GetText(), "SHOW UNUSED KEYS");
    // The label names what a click will do next, so it must change once the SDK keys are shown.
    panelView->TamberParamsButton()->onClick.Invoke();
    EXPECT_EQ(label(panelView->TamberParamsButton())->GetText(), "HIDE SDK KEYS");
    Engine::Object::Destroy(page);
    driver.Step();
}

}  // namespace
