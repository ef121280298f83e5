#pragma once
// The view contracts of a popup with an info button, which each such popup names for its own layers: the popup's
// close/info layer (IInfoButtonLayerView), the info popup (IInfoPanelView) and the info popup's close layer
// (ICloseLayerView). TConstants is how the popup's animation constants reach the view: a const reference (required)
// or a pointer (possibly null). TOwner only tells one popup's close-layer contract from another's, so that no two
// popups share a contract type.

#include "Engine/Runtime/Notification.h"

namespace Lexaline::InfoPopup {

template <class TConstants>
class IInfoButtonLayerView {
public:
    using Constants = TConstants;
    virtual ~IInfoButtonLayerView() = default;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual Engine::Notification<>& OnInfoClicked() = 0;
    virtual void ShowTooltip(TConstants constants) = 0;
    virtual void HideTooltip(TConstants constants) = 0;
    virtual void SetButtonsInteractable(bool interactable) = 0;
};

template <class TConstants>
class IInfoPanelView {
public:
    using Constants = TConstants;
    virtual ~IInfoPanelView() = default;
    virtual Engine::Notification<>& OnTintClicked() = 0;
    // Registers the info popup as open and lets the tint take taps.
    virtual void OnOpen() = 0;
    // The tint stops taking taps and the info popup is no longer registered.
    virtual void OnClose() = 0;
    virtual void PlayIntro(TConstants constants) = 0;
};

template <class TOwner>
class ICloseLayerView {
public:
    virtual ~ICloseLayerView() = default;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual void SetCloseButtonInteractable(bool interactable) = 0;
};

}  // namespace Lexaline::InfoPopup
