/*
 * Keeps the stored shortcuts, their icon files and the platform's shortcuts in step, and passes
 * each shortcut use to listeners. A change enters through the facade, which refuses bad intents,
 * and reaches the back-end, which writes the icon, calls the platform and then saves the map. A
 * use arrives as a deep link, is remembered in LastIntent and then goes to the listeners. Init has
 * to run before changes, because it loads the map that every later save writes out whole.
 * QuickActionCallbackHost is a separate route with its own stored text and listeners.
 */
#include "Tamber/QuickActions/QuickActionManager.h"

#include <filesystem>
#include <fstream>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Settings/DeveloperData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Internal::BaseQuickActionManager;
using Internal::ListenerControlExtensions;

constexpr const char* QUICKACTION = "QUICKACTION";

// Objects in one source file are constructed from top to bottom, so the two registrars come before
// the service entry that names their types. Keep this order.
const Engine::TypeRegistrar<BaseQuickActionManager> baseType{"Kovrin.Tamber.Tools.Internal.BaseQuickActionManager",
                                                             "Tamber"};
const Engine::TypeRegistrar<Internal::QuickActionManagerPlaceholder, BaseQuickActionManager> placeholderType{
    "Kovrin.Tamber.Tools.Internal.QuickActionManagerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry quickActionManagerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::QuickActionManager, Engine::TypeOf<BaseQuickActionManager>(),
    Engine::TypeOf<Internal::QuickActionManagerPlaceholder>()};
const Engine::TypeRegistrar<QuickActionCallbackHost, Engine::Component> hostType{
    "Kovrin.Tamber.Tools.QuickActionCallbackHost", "Tamber", Engine::TypeFlags::Component};

// Returns true when the record must not be used, after logging why. Id has to equal the intent as
// well, since the map is keyed by Id while the icon file and the link are built from the intent.
// The logged text is cut to 64 characters, so an overlong intent cannot flood the log.
bool Refused(const QuickAction& quickAction) {
    if (QuickAction::IsSafeIntent(quickAction.intent) && quickAction.Id == quickAction.intent) return false;
    Core::Log::Error(QUICKACTION, "A quick action's intent must be 1 to 64 letters, digits, '_', '-' or '.' (no "
                                  "\"..\"); refused: " + quickAction.intent.substr(0, QuickAction::MaxIntentLength));
    return true;
}

const Core::StaticStateReset resetForTesting{&QuickActionManager::ResetForTesting};
const Core::StaticStateReset hostReset{&QuickActionCallbackHost::ResetForTesting};

}  // namespace

namespace Internal {

// Hands out a copy, so the caller's record stays valid after the stored one is removed, and
// changing it does not touch the map.
std::optional<QuickAction> BaseQuickActionManager::GetQuickAction(const std::string& intent) const {
    const auto it = quickActions.find(intent);
    if (it == quickActions.end()) return std::nullopt;
    return it->second;
}

void BaseQuickActionManager::WriteIcon(const QuickAction& quickAction) {
    if (quickAction.iconPath.empty()) throw Engine::ArgumentException("The quick action has no icon path.");
    std::filesystem::create_directories(std::filesystem::path(quickAction.iconPath).parent_path());
    // The picture is encoded before the file is opened, because opening truncates: a failed
    // encoding leaves an earlier icon file as it was.
    const std::vector<std::uint8_t> png = quickAction.icon ? quickAction.icon->EncodeToPNG() : std::vector<std::uint8_t>{};
    if (png.empty()) throw Engine::InvalidOperationException("The quick action's icon could not be encoded.");
    std::ofstream file(quickAction.iconPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open stays failed through the write, so this one check also covers
    // the open.
    if (!file) throw Engine::IOException("Could not write '" + quickAction.iconPath + "'.");
}

QuickActionMap BaseQuickActionManager::GetQuickActions() {
    QuickActionMap stored;
    try {
        stored = TamberJson::Deserialize<QuickActionMap>(Engine::PlayerPrefs::GetString(QUICK_ACTIONS_KEY, "{}"));
    } catch (...) {
        // A read that throws gives up the whole map, not just one record, and start-up goes on
        // without shortcuts.
        return {};
    }
    // The stored text is outside input: a record must be keyed by its own safe intent, and its icon file is always
    // the one of that intent, whatever path the text names (removing a shortcut deletes that file).
    std::erase_if(stored, [](const auto& entry) {
        // For example, a record under "play" whose Id or intent reads "bonus" is dropped, while
        // the other records stay.
        const QuickAction& action = entry.second;
        return !QuickAction::IsSafeIntent(entry.first) || action.Id != entry.first || action.intent != entry.first;
    });
    for (auto& [intent, action] : stored) action.iconPath = QuickAction::IconPathFor(intent);
    return stored;
}

void BaseQuickActionManager::SetQuickActions() const {
    Engine::PlayerPrefs::SetString(QUICK_ACTIONS_KEY, TamberJson::Serialize(quickActions));
}

void QuickActionManagerPlaceholder::Init() { Engine::Debug::Log("QuickActionManagerPlaceholder Init"); }

void ShortcutQuickActionManager::Init() {
    quickActions = GetQuickActions();
    for (auto& [id, quickAction] : quickActions) quickAction.ReadTexture();
    // The check looks at the map when a link arrives, so shortcuts added or removed after Init
    // count without installing it again. It captures this and therefore relies on the back-end
    // being alive whenever the deep links call it.
    DeeplinkManager::IsQuickActionAllowed = [this](const std::string& intent) {
        return QuickAction::IsSafeIntent(intent) && quickActions.contains(intent);
    };
    DeeplinkManager::AddPersistentQuickActionListener(
        DeeplinkManager::LinkListener::Function::Lambda([this](const LinkData& data) { OnQuickActionLink(data); },
                                                        "OnQuickActionLink", this));
}

void ShortcutQuickActionManager::OnQuickActionLink(const LinkData& data) {
    const auto intent = data.find(DeeplinkManager::QUICK_ACTION_KEY);
    // Link data without the quick-action entry is ignored, and LastIntent keeps its earlier value.
    if (intent == data.end()) return;
    // Stored before the call, so a listener that reads LastIntent sees the use it is being told
    // about.
    LastIntent = intent->second;
    ListenerControlExtensions::SafeInvoke(OnQuickActionReceived, LastIntent);
}

void ShortcutQuickActionManager::AddQuickAction(const QuickAction& quickAction) {
    // Checked here too, although the facade has checked already, because the back-end can be
    // called directly.
    if (Refused(quickAction)) return;
    if (quickActions.contains(quickAction.Id)) {
        UpdateQuickAction(quickAction);
        return;
    }
    // The icon comes first because WriteIcon throws on failure: then no shortcut is created and no
    // record is stored. The record is saved only after the platform call has returned.
    WriteIcon(quickAction);
    CreateShortcut(quickAction, ShortcutLink(quickAction));
    quickActions.emplace(quickAction.Id, quickAction);
    SetQuickActions();
}

std::string ShortcutQuickActionManager::ShortcutLink(const QuickAction& quickAction) const {
    const std::shared_ptr<Core::DeveloperData> developer = Core::DeveloperData::Instance();
    return LinkScheme() + "://" + (developer ? developer->QuickActionURLScheme : std::string()) + "?" +
           DeeplinkManager::QUICK_ACTION_KEY + "=" + quickAction.intent;
}

void ShortcutQuickActionManager::UpdateQuickAction(const QuickAction& quickAction) {
    // An Id that is not stored is passed over without a log line; only a bad intent is logged.
    if (Refused(quickAction) || !quickActions.contains(quickAction.Id)) return;
    WriteIcon(quickAction);
    UpdateShortcut(quickAction);
    SetQuickActions();
}

void ShortcutQuickActionManager::RemoveQuickAction(const std::string& id) {
    const auto it = quickActions.find(id);
    if (it == quickActions.end()) return;
    RemoveShortcut(id);
    // The record holds the icon path, so the file is deleted before the record is erased. The id
    // argument may refer to the record's own Id and must not be read after the erase.
    it->second.RemoveIcon();
    quickActions.erase(it);
    SetQuickActions();
}

void ShortcutQuickActionManager::RemoveAllQuickActions() {
    for (const auto& [id, quickAction] : quickActions) {
        RemoveShortcut(id);
        quickAction.RemoveIcon();
    }
    quickActions.clear();
    // One save after the loop stores the empty map, instead of one save per shortcut.
    SetQuickActions();
}

}  // namespace Internal

void QuickActionManager::AddQuickAction(const QuickAction& quickAction) {
    if (!Refused(quickAction)) Instance().AddQuickAction(quickAction);
}

void QuickActionManager::UpdateQuickAction(const QuickAction& quickAction) {
    if (!Refused(quickAction)) Instance().UpdateQuickAction(quickAction);
}

void QuickActionManager::AddQuickActionListener(const Listener<const std::string&>::Function& callback) {
    // The latest use is replayed to the new callback alone, through a temporary listener, so those
    // already registered do not hear it twice. An empty LastIntent means no use yet.
    if (callback && !BaseQuickActionManager::LastIntent.empty()) {
        ListenerControlExtensions::SafeInvoke(Listener<const std::string&>(callback),
                                              BaseQuickActionManager::LastIntent);
    }
    BaseQuickActionManager::OnQuickActionReceived += callback;
}

void QuickActionManager::ResetForTesting() {
    PlatformFacade::ResetForTesting();
    // LastIntent and the listener list are static and outlive the back-end, so dropping the
    // back-end alone would carry them into the next test.
    BaseQuickActionManager::LastIntent.clear();
    BaseQuickActionManager::OnQuickActionReceived = {};
}

void QuickActionCallbackHost::Awake() {
    GetGameObject()->SetName("QuickActionCallbackHost");
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

void QuickActionCallbackHost::OnQuickActionTriggered(const std::string& action) {
    // Kept even when nobody listens yet, so AddListener can hand it on later. Unlike LastIntent,
    // an empty text counts as a stored one here, because data is an optional.
    data = action;
    ListenerControlExtensions::SafeInvoke(_OnQuickActionTriggered, action);
}

void QuickActionCallbackHost::AddListener(const Listener<const std::string&>::Function& listener) {
    if (listener && data) ListenerControlExtensions::SafeInvoke(Listener<const std::string&>(listener), *data);
    _OnQuickActionTriggered += listener;
}

void QuickActionCallbackHost::ResetForTesting() {
    data.reset();
    _OnQuickActionTriggered = {};
}

}  // namespace Kovrin::Tamber::Tools
