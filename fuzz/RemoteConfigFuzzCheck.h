#pragma once
// One input of the remote-configuration fuzz target, also replayed by the regular tests over the checked-in corpus.
// The first byte chooses the reader, the rest is its text: 0 the value-set reader, 1 the condition-expression parser
// with its checks, 2 the conditioned-value (variant) reader with the variant choice. Returns an empty text when every
// property holds, else what failed.
//
// Properties: the value-set reader either reads or refuses with one of its two format errors, and what it reads
// writes out again and reads back as the same set when no key or value could be mistaken for the format; parsing an
// expression and checking it never fails; reading a variant text and choosing a variant never fails.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Exceptions.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "Tamber/RemoteConfig/Conditions.h"
#include "Tamber/RemoteConfig/ValueSet.h"

namespace RemoteConfigFuzz {

namespace Sdk = Kovrin::Tamber::Core;

// Fixed answers, so that every branch of the checks can be reached from the text alone.
struct FuzzSource : Sdk::ConditionSource {
    std::optional<std::string> GetAppId() const override { return "A"; }
    std::optional<std::string> GetUserProperty(std::string_view name) const override {
        if (name.empty()) return std::nullopt;
        return std::string(name.size() % 2 ? "5" : "9.5");
    }
    bool IsLocationConfident() const override { return false; }
    std::string GetLocationCountryCode() const override { return "us"; }
    std::string GetRegion() const override { return "ca"; }
    std::string GetAppVersion() const override { return "1.2.3"; }
    int GetTamberVersion() const override { return 14; }
    int GetTamberEdition() const override { return 1; }
};

// A set that writes out and reads back unchanged: no separator or line feed in keys, no separator in values, and
// nothing the reader's trim would take off the first key or the last value.
inline bool WritesBackUnchanged(const Sdk::ValueSet& values) {
    for (const auto& [key, value] : values) {
        if (key.find(Sdk::ValueSetText::KEY_VALUE_SEPARATOR) != std::string::npos ||
            key.find('\n') != std::string::npos || value.find(Sdk::ValueSetText::KEY_VALUE_SEPARATOR) != std::string::npos) {
            return false;
        }
    }
    const std::string text = Sdk::ValueSetText::Write(values);
    return !values.empty() && text.find_first_not_of(" \t\n\r\v\f") == 0 &&
           text.find_last_not_of(" \t\n\r\v\f") == text.size() - 1;
}

inline std::string CheckRemoteConfigInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Sdk::ConditionSource::Set(std::make_shared<FuzzSource>());
    std::string failure;
    try {
        switch (data[0] % 3) {
            case 0: {
                Sdk::ValueSet values;
                try {
                    values = Sdk::ValueSetText::Read(text);
                } catch (const Engine::FormatException&) {
                    break;
                } catch (const Engine::DuplicateKeyException&) {
                    break;
                }
                if (WritesBackUnchanged(values) && Sdk::ValueSetText::Read(Sdk::ValueSetText::Write(values)) != values) {
                    failure = "value set does not read back as written";
                }
                break;
            }
            case 1: {
                const Sdk::RemoteConfigsDefaultCondition condition("fuzz", text);
                (void)condition.IsConditionMet();
                (void)condition.IsVersionConditionMet();
                (void)condition.IsCountryConditionMet();
                break;
            }
            default: {
                const auto param = Sdk::TamberConditionedParam::Read(text);
                if (param) (void)param->GetConditionedVariant();
                for (std::string_view token : Sdk::VariantParam::TokenizeOrConditions(text)) {
                    (void)Sdk::VariantParam::CheckTamberVersionCondition(token);
                }
                break;
            }
        }
    } catch (const std::exception& error) {
        failure = std::string("threw: ") + error.what();
    } catch (...) {
        failure = "threw a non-standard exception";
    }
    Sdk::ConditionSource::Set(nullptr);
    return failure;
}

}  // namespace RemoteConfigFuzz
