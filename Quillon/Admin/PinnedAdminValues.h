#pragma once
// The pin strip: three slots (Left, Middle, Right) in the admin overlay holding copies of value editors or method
// buttons pinned from the admin page. A pinned editor writes through the value registry like the page's own and the
// other slots follow each change; a pinned method button calls its method and then updates every value slot. Pins
// leave when the user unpins them on the page or when the context that registered their entry is torn down.
//
// One strip is current at a time (the last made). Without one, PinnedPaths() is empty, pins are refused and updates
// do nothing. Updates set the copies without raising their change handlers, so an update never writes back.
//
// Main thread only.

#include <array>
#include <string>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Admin/AdminEditors.h"
#include "Quillon/Admin/AdminRegistry.h"

namespace Kovrin::Quillon::Admin {

class PinnedAdminValues : public Engine::Component {
public:
    // Makes the three slot containers under `pinnedFields` ("PinnedFieldLeft", "PinnedFieldMiddle",
    // "PinnedFieldRight"), each `slotWidth` wide and half as high, and becomes the current strip.
    PinnedAdminValues(Engine::RectTransform* pinnedFields, float slotWidth);
    ~PinnedAdminValues() override;

    static const std::array<std::string, 3>& PinnedPaths();
    static PinnedAdminValues* Current();

    // Pins a copy of the editor `obj` for `memberInfo` under `path`; false when no slot is free (or no strip).
    static bool AddPinnedField(const AdminMemberInfo* memberInfo, const std::string& path, AdminEditor* obj,
                               AdminPinPosition position);
    static void RemovePinnedField(const std::string& path);
    // Pins a button that calls the method of `path`; false when no slot is free (or no strip).
    static bool AddPinnedButton(const std::string& path, AdminPinPosition position);
    static void RemovePinnedButton(const std::string& path);
    static void RefreshPinnedFields();
    static AdminPinPosition GetFirstFreePosition();
    static std::string GetAfterLastSlash(const std::string& path);

    // Updates every value slot but the one holding `changedPath`.
    void RecheckAndUpdateFields(const std::string& changedPath);

    // The pinned editor of a slot (null for a free or method slot) and a slot's container.
    AdminEditor* PinnedObject(AdminPinPosition position) const;
    Engine::RectTransform* Slot(AdminPinPosition position) const;
    // The button of a pinned method, or null.
    Engine::Button* PinnedButton(AdminPinPosition position) const;

private:
    int TakeSlot(AdminPinPosition position) const;
    void Clear(int slot);
    void Bind(const AdminMemberInfo* member, const std::string& path, AdminEditor* copy);
    static void ShowValue(const AdminMemberInfo* member, AdminEditor* copy);

    std::array<Engine::WeakHandle<Engine::RectTransform>, 3> _pinnedFieldObjects;
    std::array<std::string, 3> _pinnedPaths;
    std::array<Engine::WeakHandle<AdminEditor>, 3> _pinnedObjects;
    std::array<Engine::WeakHandle<Engine::Button>, 3> _pinnedButtons;
    float _pinnedFieldWidth;
};

}  // namespace Kovrin::Quillon::Admin
