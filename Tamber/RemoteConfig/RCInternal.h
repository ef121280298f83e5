#pragma once
// A key of the remote-configuration catalogue: the key text, the group the admin tools list it under, and whether this
// build reads it. The record's getters read the key through RemoteConfigManager with the type's zero default.

#include <optional>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Core {

class RCInternal {
public:
    constexpr RCInternal(const char* value, const char* category, bool isUsed)
        : _category(category), _value(value), _isUsed(isUsed) {}

    std::string ToString() const { return _value; }
    constexpr std::string_view Key() const { return _value; }
    std::string GetCategory() const { return _category; }
    constexpr bool IsUsed() const { return _isUsed; }

    bool GetBoolValue() const;
    int GetIntValue() const;
    float GetFloatValue() const;
    std::optional<std::string> GetStringValue() const;

private:
    const char* _category;
    const char* _value;
    bool _isUsed;
};

}  // namespace Kovrin::Tamber::Core
