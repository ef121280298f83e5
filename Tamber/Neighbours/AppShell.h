#pragma once
// The app-shell features, native facades and consent, as far as the SDK core calls them until that subsystem is
// built: the platform service types that the platform service locator maps, each with the placeholder that is safe
// everywhere, and the start-up steps and queries of the consent flow.
//
// Stand-in behaviour: the placeholders do nothing. The consent services are real (Tamber/Privacy). The device
// facts are the engine's or neutral, and the install source is the build store of
// the settings record; the other Init steps do nothing. The device data, precise locale, dialogs, gallery, device
// tier, rating and game services are real (Tamber/Tools), and so are local notifications, deep links and quick actions
// (Tamber/Notifications, Tamber/DeepLinks, Tamber/QuickActions), the updater and the promotions (Tamber/Updater,
// Tamber/CrossPromotion), and sharing (Tamber/Social).

#include <string>

#include "Engine/Runtime/Routine.h"
#include "Tamber/CrossPromotion/ArcadePromotionManager.h"
#include "Tamber/CrossPromotion/CrossPromotionManager.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"
#include "Tamber/Neighbours/PlatformService.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/QuickActions/QuickActionManager.h"
#include "Tamber/Social/SocialMediaManager.h"
#include "Tamber/Updater/Updater.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/NativeConsentBeggar.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/Tools/DeviceClassifier.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Tools/NativePopup.h"
#include "Tamber/Tools/NativeServices.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::Core {

namespace Internal {

// The platform features built in Tamber/Tools, under the names the locator knows them by.
using Tools::Internal::BaseDeviceClassifier;
using Tools::Internal::BaseGameCenterManager;
using Tools::Internal::BaseInAppRating;
using Tools::Internal::BaseNativeData;
using Tools::Internal::BaseNativeGallery;
using Tools::Internal::BaseNativePopup;
using Tools::Internal::BasePreciseLocale;
using Tools::Internal::DeviceClassifierPlaceholder;
using Tools::Internal::GameCenterManagerPlaceholder;
using Tools::Internal::InAppRatingPlaceholder;
using Tools::Internal::NativeDataPlaceholder;
using Tools::Internal::NativeGalleryPlaceholder;
using Tools::Internal::NativePopupPlaceholder;
using Tools::Internal::PreciseLocalePlaceholder;

// The consent services' platform types (Tamber/Privacy).
using Privacy::Internal::BaseGdprManager;
using Privacy::Internal::BaseNativeConsent;
using Privacy::Internal::BaseNativeConsentBeggar;

// Local notifications (Tamber/Notifications).
using Tools::Internal::BaseNotificationManager;
using Tools::Internal::NotificationManagerPlaceholder;

// Sharing (Tamber/Social) declares BaseSocialMediaManager and SocialMediaManagerPlaceholder in this namespace.
// Cross promotion (Tamber/CrossPromotion).
using Tools::Internal::BaseCrossPromotionManager;
using Tools::Internal::CrossPromotionManagerPlaceholder;
// Home-screen quick actions (Tamber/QuickActions).
using Tools::Internal::BaseQuickActionManager;
using Tools::Internal::QuickActionManagerPlaceholder;

}  // namespace Internal

// The consent flow's front and the tracking re-ask, under the names the start-up uses.
using Privacy::PrivacyManager;
using Tools::NativeConsentBeggar;

// Local notifications and deep links, under the names the start-up uses.
using Tools::DeeplinkManager;
using Tools::NotificationManager;
using Tools::QuickActionManager;
// The updater and the arcade promotion.
using Tools::ArcadePromotionManager;
using Tools::Updater;
}  // namespace Kovrin::Tamber::Core
