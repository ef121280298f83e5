#pragma once
// The catalogue of remote-configuration keys this build knows, grouped by category ("Tamber" for the SDK's own keys,
// then "Economy", "Event Configs" and "Others"). It is made from the one list below, in its order: one read-only
// field per key, named exactly like the key, and All() in the same order for the admin tools. Companion keys ("_adv")
// and the SDK keys read only by their text are not listed.
//
//   int deck = RemoteConfigManager::GetIntValue(RC::deck_type, 1);

#include <array>

#include "Tamber/RemoteConfig/RCInternal.h"

// X(key, category)
#define TAMBER_RC_KEYS(X)                             \
    X(DUZ_active_mediations, "Tamber")                \
    X(DUZ_admin_key, "Tamber")                        \
    X(DUZ_af_event_sample_rate, "Tamber")             \
    X(DUZ_appsflyer_host, "Tamber")                   \
    X(DUZ_asset_bundle, "Tamber")                     \
    X(DUZ_background_interstitial, "Tamber")          \
    X(DUZ_banner_config, "Tamber")                    \
    X(DUZ_consent_manager, "Tamber")                  \
    X(DUZ_device_classification_config, "Tamber")    \
    X(DUZ_event_sample_rate, "Tamber")                \
    X(DUZ_flow_banner, "Tamber")                      \
    X(DUZ_flow_inter, "Tamber")                       \
    X(DUZ_flow_rewarded, "Tamber")                    \
    X(DUZ_force_update, "Tamber")                     \
    X(DUZ_help_center_config, "Tamber")               \
    X(DUZ_inter_config, "Tamber")                     \
    X(DUZ_max_ads_muted, "Tamber")                    \
    X(DUZ_network_connectivity, "Tamber")             \
    X(DUZ_notification, "Tamber")                     \
    X(DUZ_penalty, "Tamber")                          \
    X(DUZ_rc_fetch_interval, "Tamber")                \
    X(DUZ_rewardedinter_coefficient, "Tamber")        \
    X(DUZ_user_data_config, "Tamber")                 \
    X(DUZ_user_property_configs, "Tamber")            \
    X(coin_config, "Economy")                         \
    X(daily_gift_config, "Economy")                   \
    X(hint_coin_price, "Economy")                     \
    X(in_game_rewarded_config, "Economy")             \
    X(daily_quest_config_dummy, "Event Configs")      \
    X(daily_quest_config, "Event Configs")            \
    X(mission_center_weekday_config_dummy, "Event Configs") \
    X(mission_center_weekend_config_dummy, "Event Configs") \
    X(progressive_event_weekday_config, "Event Configs")    \
    X(progressive_event_weekend_config, "Event Configs")    \
    X(deck_static_algorithm, "Others")                \
    X(deck_type, "Others")                            \
    X(drag_offset_values, "Others")                   \
    X(ftue_tutorial_forced_moves, "Others")           \
    X(ftue_tutorial_words, "Others")                  \
    X(hint_config, "Others")                          \
    X(hint_direct_rw_dummy, "Others")                 \
    X(hint_tutorial, "Others")                        \
    X(level_set_variants, "Others")                   \
    X(noads_offer, "Others")                          \
    X(rateus_config, "Others")                        \
    X(show_gameplay_timer, "Others")                  \
    X(theme2, "Others")                               \
    X(theme, "Others")

namespace Kovrin::Tamber::Core {

class RC : public RCInternal {
public:
    using RCInternal::RCInternal;

#define TAMBER_RC_DECLARE(key, category) static const RC key;
    TAMBER_RC_KEYS(TAMBER_RC_DECLARE)
#undef TAMBER_RC_DECLARE

#define TAMBER_RC_COUNT(key, category) +1
    static constexpr std::size_t Count = 0 TAMBER_RC_KEYS(TAMBER_RC_COUNT);
#undef TAMBER_RC_COUNT

    // Every key, in the order of the list.
    static const std::array<const RC*, Count>& All();
};

}  // namespace Kovrin::Tamber::Core
