// libFuzzer entry for the remote-config answer's body reader. Properties: the reader never fails on any text; a read
// body is a JSON object with exactly as many members, each a text equal to the value read under its key, in the
// body's order; no key or value read can break the stored value-set text.

#include <cstdint>
#include <string_view>

#include "Tamber/Firebase/RemoteConfigBody.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/ValueSet.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(body) {
    using namespace Kovrin::Tamber;
    const auto values = Data::ReadRemoteConfigBody(body);
    if (!values) return;
    const Tools::JsonObject tree = Tools::TamberJson::Deserialize(body);
    if (!tree.IsMap()) Fail("a body read as values is not an object");
    const Tools::JsonMap& members = tree.DictValue();
    if (members.size() != values->size()) Fail("the values differ in number from the members");
    std::size_t i = 0;
    for (const auto& [key, value] : members) {
        const auto& [readKey, readValue] = (*values)[i++];
        if (key != readKey || !value.IsString() || value.ToString() != readValue) Fail("a value differs from its member");
        const std::string_view separator = Core::ValueSetText::KEY_VALUE_SEPARATOR;
        if (readKey.find('\n') != std::string::npos || readKey.find(separator) != std::string::npos ||
            readValue.find(separator) != std::string::npos) {
            Fail("a key or value would break the value-set text");
        }
    }
}
