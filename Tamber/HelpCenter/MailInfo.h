#pragma once
// One extra line of a support mail: an immutable label and value, written as the label, ": " and the value. A label
// that already ends with a colon therefore prints two colons ("L:" and "3" give "L:: 3").

#include <string>
#include <utility>

namespace Kovrin::Tamber::Support {

class MailInfo {
public:
    MailInfo(std::string label, std::string value) : _label(std::move(label)), _value(std::move(value)) {}

    const std::string& Label() const { return _label; }
    const std::string& Value() const { return _value; }
    std::string ToString() const { return _label + ": " + _value; }

    friend bool operator==(const MailInfo&, const MailInfo&) = default;

private:
    std::string _label;
    std::string _value;
};

}  // namespace Kovrin::Tamber::Support
