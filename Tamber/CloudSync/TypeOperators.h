#pragma once
// The value operators of cloud sync: one per store (the preferences store, persistent data) and data type (text,
// int32, float32). Each reads an entry's local value, compares it with a value that came from the cloud, and writes
// the cloud value when a rule says so. The cloud value is a parsed JSON value: a whole number is a 64-bit integer,
// another number a double, a text a text.
//
// Compare(a, b) has the cloud value as a and the local one as b: texts by UTF-16 code units (an absent text first),
// integers by the sign of the exact difference, floats equal within the smallest single-precision denormal.
// CheckIfSuperior answers 1 (the cloud wins), -1 (the local value wins) or 0 (equal); an absent local entry always
// takes the cloud value.
//
// A cloud value that does not convert to the entry's type (a text for an integer, a number for a text preference,
// an integer outside int32) throws CloudValueConversionError and writes nothing. Merges check every value before
// they reach an operator, so this only guards direct callers.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "Tamber/CloudSync/CloudSyncConfig.h"
#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::Core {

class CloudValueConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class TypeOperator {
public:
    virtual ~TypeOperator() = default;
    // The local value; an absent preference reads as its store default (empty text, 0, 0.0), an absent persistent
    // text as none.
    virtual Tools::JsonObject GetPrefsUntyped(const std::string& key, const std::string& domain) = 0;
    virtual bool CheckIfDifferent(const std::string& key, const std::string& domain, const Tools::JsonObject& value) = 0;
    virtual bool SetPrefsIfDifferent(const std::string& key, const std::string& domain,
                                     const Tools::JsonObject& value) = 0;
    virtual int CheckIfSuperior(const std::string& key, const std::string& domain, const Tools::JsonObject& value,
                                ComparisonType comparisonType) = 0;
    virtual bool SetPrefsIfSuperior(const std::string& key, const std::string& domain, const Tools::JsonObject& value,
                                    ComparisonType comparisonType) = 0;
    // Whether the local entry exists.
    virtual bool Has(const std::string& key, const std::string& domain) = 0;
};

// One operator per data type, over one store.
using TypeOperatorSet = std::map<DataType, std::shared_ptr<TypeOperator>>;
TypeOperatorSet MakePrefsTypeOperators();
TypeOperatorSet MakePersistentDataTypeOperators();

// The ordering of two texts by their UTF-16 code units: negative, 0 or positive.
int CompareUtf16(const std::string& a, const std::string& b);

}  // namespace Kovrin::Tamber::Core
