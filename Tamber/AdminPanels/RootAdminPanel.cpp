/*
 * Builds the admin panel's object tree and then switches between its main page and its tab pages.
 * Build makes the widgets and stores weak handles to each tab's button and page; Start later binds
 * the handlers and drops or hides the tabs that do not apply. OnTabClicked keeps one page visible
 * at a time and returns to the main page when the open tab is pressed again. The game's own panel
 * is made only when its tab is opened, and a scene load hides everything.
 */
#include "Tamber/AdminPanels/RootAdminPanel.h"

#include "Engine/Core/Build.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/AdminPanels/AdminWidgets.h"
#include "Tamber/AdminPanels/DebugConsole.h"
#include "Tamber/AdminPanels/HomeAdminPanel.h"
#include "Tamber/AdminPanels/MonetizationAdminPanel.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/SafeArea/DuzSafeAreaAdjuster.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanel.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/SuperUser/RemoteConfigPanelView.h"

namespace Kovrin::Tamber::Admin {

namespace {

const Engine::TypeRegistrar<RootAdminPanel, Engine::Component> regRoot{
    "Kovrin.Tamber.Admin.RootAdminPanel", "Tamber.AdminPanels", Engine::TypeFlags::Component};

constexpr float TabHeight = 100;
// The label, name and page arrays in Build are parallel and indexed by Tab, so a new tab must be
// added to all of them in the same position.
constexpr std::size_t TabCount = 5;

std::size_t Index(RootAdminPanel::Tab tab) { return static_cast<std::size_t>(tab); }

Engine::GameObject* MakePage(Engine::GameObject* root, const std::string& name) {
    // The top inset is the tab row's height plus one spacing above it and one below it.
    Engine::RectTransform* page = AdminArea(name, root, {0, 0}, {1, 1}, {0, 0}, {0, -TabHeight - 2 * AdminSpacing});
    return page->GetGameObject();
}

void Colour(Engine::Button* button, bool active) {
    // Tabs can lose their button, so a null one is accepted.
    if (button && button->TargetGraphic())
        button->TargetGraphic()->SetColor(active ? RootAdminPanel::_ActiveColor : RootAdminPanel::_InactiveColor);
}

// The monitoring page: the texts and the pin button the panel finds by name.
void BuildMonitoringPage(Engine::GameObject* page) {
    Engine::GameObject* list = AdminArea("Lines", page, {0, 0}, {1, 1}, {30, 30}, {-30, -30})->GetGameObject();
    for (const char* name : {"PlatformText", "CpuText", "GpuText", "PowerText", "BatteryText", "ThermalText",
                             "DrawCallsText", "FrameText", "NoteText"}) {
        Engine::GameObject* row = AdminRow(list, name, 56);
        AdminRowText(row, "")->GetGameObject()->SetName(name);
    }
    Engine::GameObject* row = AdminRow(list, "Pin", 90);
    AdminRowButton(row, "PinButton", "Pin", 300);
    auto* panel = page->AddComponent<DevelopmentMonitoringPanel>();
    // Runs after the rows are made, because FindUnder looks among the objects already under the
    // page.
    panel->Configure(DevelopmentMonitoringPanelParts::FindUnder(*page));
}

}  // namespace

// Expects FrameworkPageBuilder to be set beforehand if there is to be a framework page, since it
// is read only here. The returned panel has no tab handlers until Start runs.
RootAdminPanel* RootAdminPanel::Build(Engine::GameObject* root) {
    Engine::RectTransform* rect = Engine::RectTransform::Ensure(root);
    rect->SetAnchors({0, 0}, {1, 1});
    // With the anchors stretched over the parent, a zero size delta makes the root fill it
    // exactly.
    rect->SetSizeDelta({0, 0});
    MakeAdminCanvas(root, AdminPanelSortingOrder);
    root->AddComponent<Engine::Image>()->SetColor(AdminPageColor);
    auto* panel = root->AddComponent<RootAdminPanel>();
    DebugConsole::Install();  // the console shows what was logged from here on
    // Tabs and pages inside the safe area, above the bottom strip.
    Engine::GameObject* content = AdminArea("SafeArea", root, {0, 0}, {1, 1})->GetGameObject();
    content->AddComponent<Tools::DuzSafeAreaAdjuster>();

    // The tab row along the top edge.
    Engine::GameObject* tabs = AdminArea("Tabs", content, {0, 1}, {1, 1}, {AdminSpacing, -TabHeight - AdminSpacing},
                                         {-AdminSpacing, -AdminSpacing})
                                   ->GetGameObject();
    const char* labels[TabCount] = {"Ads", "Remote", "Quillon", "Monitor", "Game"};
    const char* names[TabCount] = {"AdsTab", "RemoteConfigTab", "FrameworkTab", "MonitoringTab", "GameTab"};
    for (std::size_t i = 0; i < TabCount; ++i) {
        Engine::Button* button = AdminRowButton(tabs, names[i], labels[i], 168);
        Colour(button, false);
        // Weak, because some tab buttons are destroyed later; TabButton then gives null and
        // callers skip the tab.
        panel->_tabs[i].button = Engine::WeakHandle<Engine::Button>(button);
    }
    panel->_consoleButton = AdminRowButton(tabs, "DebugConsoleButton", "Console", 190);

    Engine::GameObject* home = MakePage(content, "HomePage");
    home->AddComponent<HomeAdminPanel>()->BuildWidgets();
    panel->_mainPage = home;

    Engine::GameObject* ads = MakePage(content, "AdsPage");
    ads->AddComponent<MonetizationAdminPanel>()->BuildWidgets();
    Engine::GameObject* remote = MakePage(content, "RemoteConfigPage");
    // Hidden before its view is added, so the view joins an inactive page and is first enabled
    // when the tab is opened.
    remote->SetActive(false);
    remote->AddComponent<RemoteConfigPanelView>();
    Engine::GameObject* framework = MakePage(content, "FrameworkPage");
    if (FrameworkPageBuilder) FrameworkPageBuilder(framework);
    Engine::GameObject* monitoring = MakePage(content, "MonitoringPage");
    BuildMonitoringPage(monitoring);
    Engine::GameObject* gameHolder = MakePage(content, "GameHolder");
    // Stays empty until CreateGameAdminPanel puts the game's panel in it.
    panel->_gameContent = AdminArea("GameContent", gameHolder, {0, 0}, {1, 1})->GetGameObject();

    Engine::GameObject* pages[TabCount] = {ads, remote, framework, monitoring, gameHolder};
    for (std::size_t i = 0; i < TabCount; ++i) {
        pages[i]->SetActive(false);
        panel->_tabs[i].page = Engine::WeakHandle<Engine::GameObject>(pages[i]);
    }
    if (!FrameworkPageBuilder) {
        // Destroyed at once so that the button is already gone when the row is laid out again. Its
        // page remains, hidden and without a tab to open it.
        Engine::Object::DestroyImmediate(panel->TabButton(Tab::Framework)->GetGameObject());
        AdminRelayoutRow(tabs);
    }
    return panel;
}

Engine::GameObject* RootAdminPanel::Page(Tab tab) const { return _tabs[Index(tab)].page.Get(); }

Engine::Button* RootAdminPanel::TabButton(Tab tab) const { return _tabs[Index(tab)].button.Get(); }

void RootAdminPanel::Start() {
    // The listener captures a weak handle because the scene event outlives the panel; OnDestroy
    // removes it as well.
    _sceneListener = Engine::SceneManager::SceneLoaded().AddLambda(
        [self = Engine::WeakHandle<RootAdminPanel>(this)](const Engine::Scene& scene, Engine::LoadSceneMode mode) {
            if (self) self->OnSceneLoaded(scene, mode);
        },
        "RootAdminPanel.OnSceneLoaded");

    const auto developer = Core::DeveloperData::Instance();
    const bool hasGamePanel = developer && developer->CustomAdminPanel.Get();
    for (std::size_t i = 0; i < TabCount; ++i) {
        const Tab tab = static_cast<Tab>(i);
        Engine::Button* button = TabButton(tab);
        if (!button) continue;
        if (tab == Tab::Game && !hasGamePanel) {
            // Hidden first because Destroy, unlike DestroyImmediate, may leave the object in place
            // for the rest of the frame, and the row is laid out again below.
            button->GetGameObject()->SetActive(false);
            Engine::Object::Destroy(button->GetGameObject());
            continue;
        }
        // SetUpMonitoringTab binds this one. A second handler would run OnTabClicked twice per
        // press, opening the page and closing it again.
        if (tab == Tab::Monitoring) continue;
        button->onClick.AddLambda([this, tab] { OnTabClicked(tab); });
    }
    if (_consoleButton) _consoleButton->onClick.AddLambda([this] { OnDebugConsoleClicked(); });
    SetUpMonitoringTab();
    // Comes last, once the game and monitoring tabs are settled. The console button shares the
    // tabs' row, so its parent is that row.
    if (_consoleButton) AdminRelayoutRow(_consoleButton->GetGameObject()->Parent());
}

void RootAdminPanel::OnDestroy() {
    // The listener is unset when Start never ran, and then there is nothing to remove.
    if (_sceneListener) Engine::SceneManager::SceneLoaded().Remove(_sceneListener);
}

void RootAdminPanel::SetUpMonitoringTab() {
    Engine::GameObject* page = Page(Tab::Monitoring);
    Engine::Button* button = TabButton(Tab::Monitoring);
    if (!page || !button) return;
    page->SetActive(false);
    const Engine::BuildInfo& build = Engine::BuildInfo::Current();
    const bool phoneOrEditor = build.platform == Engine::RuntimePlatform::Android ||
                               build.platform == Engine::RuntimePlatform::IPhonePlayer || build.isEditor;
    // The editor always shows the tab; an Android or iPhone build shows it only with IsDebug set;
    // any other build never does. The handler is bound only when the tab is shown.
    const bool shown = phoneOrEditor && (build.isEditor || Core::DevelopmentFlag::IsDebug);
    button->GetGameObject()->SetActive(shown);
    if (shown) button->onClick.AddLambda([this] { OnTabClicked(Tab::Monitoring); });
}

// Hides the whole panel but keeps its state, so the tab that was open is still selected when the
// panel is shown again.
void RootAdminPanel::OnSceneLoaded(const Engine::Scene&, Engine::LoadSceneMode) { GetGameObject()->SetActive(false); }

void RootAdminPanel::OnTabClicked(Tab tab) {
    Engine::GameObject* page = Page(tab);
    if (!page) return;
    // The tab is already open, so this press closes it and brings the main page back.
    if (page->ActiveSelf()) {
        page->SetActive(false);
        _mainPage->SetActive(true);
        Colour(TabButton(tab), false);
        return;
    }
    // Made before the page is shown, and only while no game panel exists, so reopening the tab
    // reuses the first one.
    if (tab == Tab::Game && !GameAdminPanel()) CreateGameAdminPanel();
    _mainPage->SetActive(false);
    // Closes every page and resets every colour, the pressed tab's included, so no record of the
    // previous tab is needed. Pages whose handle is empty are skipped.
    for (std::size_t i = 0; i < TabCount; ++i) {
        if (Engine::GameObject* other = _tabs[i].page.Get()) other->SetActive(false);
        Colour(_tabs[i].button.Get(), false);
    }
    page->SetActive(true);
    Colour(TabButton(tab), true);
}

// Without a template or a holder nothing is made and the handle stays empty, so the next opening
// of the tab tries again.
void RootAdminPanel::CreateGameAdminPanel() {
    const auto developer = Core::DeveloperData::Instance();
    Engine::TemplatePtr templ = developer ? developer->CustomAdminPanel.Get() : nullptr;
    if (!templ || !_gameContent) return;
    Engine::GameObject* made = templ->Instantiate(_gameContent);
    Engine::RectTransform* rect = Engine::RectTransform::Ensure(made);
    const float width = rect->GetRect().width;
    // Fits the panel to the canvas width, keeping its proportions: one half as wide as the canvas
    // gets a scale of 2. A width of zero is left unscaled, which avoids a division by zero.
    if (width > 0) {
        const float scale = AdminCanvasWidth / width;
        rect->SetLocalScale(Engine::Vector3{scale, scale, 1});
    }
    _gameAdminPanel = Engine::WeakHandle<Engine::GameObject>(made);
}

void RootAdminPanel::OnDebugConsoleClicked() { DebugConsole::Show(); }

}  // namespace Kovrin::Tamber::Admin
