/*
 * Passes each shortcut change on to Android as one static Java call; the map of quick actions and
 * the making of links stay with the base class, whose hooks these are. An add gets its link from
 * the caller, while an update builds it with ShortcutLink.
 */
#include "Tamber/Android/QuickActionManagerAndroid.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

using Core::Internal::NativeBridgeAndroid;

const Engine::TypeRegistrar<QuickActionManagerAndroid, BaseQuickActionManager> androidType{
    QuickActionManagerAndroid::ClassName, "Tamber.Android"};

}  // namespace

void QuickActionManagerAndroid::Init() {
    NativeBridgeAndroid::CallStaticMethod(JavaClass, "Init", {NativeBridgeAndroid::CurrentActivity().Value()});
    ShortcutQuickActionManager::Init();
}

void QuickActionManagerAndroid::CreateShortcut(const QuickAction& quickAction, const std::string& link) {
    NativeBridgeAndroid::CallStaticMethod(
        JavaClass, "AddShortcut",
        {quickAction.Id, quickAction.title, quickAction.description, quickAction.iconPath, link});
}

void QuickActionManagerAndroid::UpdateShortcut(const QuickAction& quickAction) {
    NativeBridgeAndroid::CallStaticMethod(
        JavaClass, "UpdateShortcut",
        {quickAction.Id, quickAction.title, quickAction.description, quickAction.iconPath, ShortcutLink(quickAction)});
}

void QuickActionManagerAndroid::RemoveShortcut(const std::string& id) {
    NativeBridgeAndroid::CallStaticMethod(JavaClass, "RemoveShortcut", {id});
}

void QuickActionManagerAndroid::RemoveAllQuickActions() {
    NativeBridgeAndroid::CallStaticMethod(JavaClass, "RemoveAllShortcuts");
    // Icons are removed while the map still holds their entries: once it is cleared, nothing here
    // can tell which icons to delete. SetQuickActions comes last, so it works on the empty map.
    for (const auto& [id, quickAction] : quickActions) quickAction.RemoveIcon();
    quickActions.clear();
    SetQuickActions();
}

}  // namespace Kovrin::Tamber::Tools::Internal
