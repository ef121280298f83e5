#pragma once
// A push button: a Selectable that runs onClick when clicked with the primary pointer button (released over the
// button it was pressed on, see EventSystem.h) or submitted with the confirm key while selected, provided it is
// active, enabled and interactable. A submit also shows Pressed for the colour fade duration (unscaled frame time),
// then the current state again.

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Widgets/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Notification<> onClick;

    // Runs onClick when active, enabled and interactable; otherwise nothing.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    Routine FinishSubmit();
    RoutineHandle _submitFade;
};

}  // namespace Engine
