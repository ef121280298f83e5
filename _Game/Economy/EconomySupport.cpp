/*
 * Common helpers for loading records and resources, running the remote step and notifying
 * handlers. Failures in reading, in removing a listener or inside a handler are caught here, so
 * services can go on with a default or with their next step. Nothing is kept between calls.
 */
#include "_Game/Economy/EconomySupport.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"

namespace Lexaline::Economy {

using Kovrin::Tamber::Core::PersistentData;
using Kovrin::Tamber::Core::RemoteConfigManager;

// The test is whether the status is known, not whether the fetch succeeded. The step may therefore
// run before this call returns, and callers must have their local values ready by then.
void EconomySupport::RunAtFetchEnd(const Engine::Callback<void()>& step) {
    if (RemoteConfigManager::FetchStatus.has_value()) {
        step();
    } else {
        RemoteConfigManager::AddFetchListener(step);
    }
}

// Steps call this first even when they ran at once and were never added, so an exception from the
// removal must not stop the rest of the step.
void EconomySupport::RemoveFetchListener(const Engine::Callback<void()>& step) {
    try {
        RemoteConfigManager::RemoveFetchListener(step);
    } catch (...) {
    }
}

// With a maximum of 1000, 1500 becomes 1000, -5 becomes 0, and 1000 itself passes without a log.
int EconomySupport::ClampAmount(int value, int maximum, std::string_view what) {
    if (value >= 0 && value <= maximum) return value;
    const int clamped = value < 0 ? 0 : maximum;
    Engine::Debug::LogWarning("Ignored out-of-range " + std::string(what) + " " + std::to_string(value) + ", using " +
                              std::to_string(clamped));
    return clamped;
}

void EconomySupport::InvokeGuarded(const std::vector<Engine::Callback<void()>>& handlers, std::string_view what) {
    if (handlers.empty()) return;
    // Iterating over a copy lets a handler add or remove handlers without invalidating the loop.
    // Such changes count from the next call; a handler removed during this one still runs.
    const std::vector<Engine::Callback<void()>> copy = handlers;
    for (const auto& handler : copy) {
        if (!handler) continue;
        try {
            handler();
        } catch (...) {
            Engine::Debug::LogError("A " + std::string(what) + " handler failed");
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void EconomySupport::LogCurrencyChange(std::string_view currency, int diffValue, int finalValue,
                                       std::string_view reason) {
    Kovrin::Tamber::GameData::Analytics::LogGameCurrencyChangeEvent(Engine::SceneManager::GetActiveScene().name,
                                                                    currency, diffValue, finalValue, reason);
}

// A false from TryGet passes without a log, while a thrown failure is logged; ReadRecord answers
// both with an empty record.
bool EconomySupport::ReadStoredText(std::string_view key, std::string_view domain, std::string& text) {
    try {
        return PersistentData::TryGet<std::string>(key, text, domain);
    } catch (const std::exception& e) {
        LogUnreadable(key, e.what());
    } catch (...) {
        LogUnreadable(key, "not a text");
    }
    return false;
}

bool EconomySupport::LoadResourceText(const std::string& name, std::string& text) {
    const auto asset = Engine::Resources::LoadText(name);
    if (!asset) {
        Engine::Debug::LogError("Configuration resource " + name + " is missing");
        return false;
    }
    text = asset->text;
    return true;
}

void EconomySupport::LogUnreadableResource(const std::string& name, std::string_view reason) {
    Engine::Debug::LogError("Configuration resource " + name + " is unreadable (" + std::string(reason) + ")");
}

// Only logs; the unreadable text stays in storage until the service next saves its record.
void EconomySupport::LogUnreadable(std::string_view key, std::string_view reason) {
    Engine::Debug::LogWarning("Saved record " + std::string(key) + " is unreadable (" + std::string(reason) +
                              "); a new record is used");
}

}  // namespace Lexaline::Economy
