#pragma once
// What the economy and hint services share:
// - the remote step of a service: run at once when the run's remote fetch has ended (successfully or not), otherwise
//   at the first successful fetch (a listener the step removes itself; a later failed fetch never runs it);
// - remote economic amounts clamped to [0, max], an out-of-range value logged and replaced by the nearest bound;
// - built-in configuration resources read as records, a missing or unreadable one reported as an error;
// - saved records read leniently: an unreadable text, a value of the wrong JSON type or a stored value that is not a
//   record gives the empty record (logged), so the next save writes a valid one;
// - the handler lists of the balances, each handler guarded, so one that throws neither stops the others nor the
//   save that follows;
// - the currency analytics event with the active scene's name as the screen.
// Main thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Callback.h"

namespace Lexaline::Economy {

class EconomySupport {
public:
    // `step` runs now when the fetch status is known; otherwise it is added as a fetch-succeeded listener.
    static void RunAtFetchEnd(const Engine::Callback<void()>& step);
    // Removes the listener; a failure of the removal is ignored.
    static void RemoveFetchListener(const Engine::Callback<void()>& step);

    static int ClampAmount(int value, int maximum, std::string_view what);

    static void InvokeGuarded(const std::vector<Engine::Callback<void()>>& handlers, std::string_view what);

    static void LogCurrencyChange(std::string_view currency, int diffValue, int finalValue, std::string_view reason);

    // The stored text of `key` in `domain` read as a T with the SDK's reader; T{} when absent or unreadable.
    template <class T>
    static T ReadRecord(std::string_view key, std::string_view domain);

    // The built-in text resource `name` read as a T; none (logged as an error) when it is missing or unreadable.
    template <class T>
    static std::optional<T> ReadResource(const std::string& name);

private:
    static bool LoadResourceText(const std::string& name, std::string& text);
    static void LogUnreadableResource(const std::string& name, std::string_view reason);
    static bool ReadStoredText(std::string_view key, std::string_view domain, std::string& text);
    static void LogUnreadable(std::string_view key, std::string_view reason);
    template <class T>
    static bool TryDeserialize(const std::string& text, T& record, std::string& error);
};

}  // namespace Lexaline::Economy

#include "Tamber/Json/TamberJson.h"

namespace Lexaline::Economy {

template <class T>
bool EconomySupport::TryDeserialize(const std::string& text, T& record, std::string& error) {
    try {
        const Kovrin::Tamber::Tools::JsonObject tree = Kovrin::Tamber::Tools::TamberJson::Deserialize(text);
        if (!tree.IsMap()) {
            error = "not a record";
            return false;
        }
        record = Kovrin::Tamber::Tools::TamberJson::ConvertTo<T>(tree);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    return false;
}

template <class T>
T EconomySupport::ReadRecord(std::string_view key, std::string_view domain) {
    std::string text;
    if (!ReadStoredText(key, domain, text)) return T{};
    T record;
    std::string error;
    if (TryDeserialize(text, record, error)) return record;
    LogUnreadable(key, error);
    return T{};
}

template <class T>
std::optional<T> EconomySupport::ReadResource(const std::string& name) {
    std::string text;
    if (!LoadResourceText(name, text)) return std::nullopt;
    T record;
    std::string error;
    if (TryDeserialize(text, record, error)) return record;
    LogUnreadableResource(name, error);
    return std::nullopt;
}

}  // namespace Lexaline::Economy
