/*
 * Fills settings records from JSON text and resolves template names. ReadRecordText parses the
 * text and hands a RecordReader to the visitor, which calls one overload per field; the overload
 * looks the value up with Find and converts it to the field's type. An absent value leaves the
 * field alone, so the defaults a new record starts with survive.
 */
#include "Tamber/Settings/SettingsValues.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Core {

Engine::TemplatePtr TemplateRef::Get() const {
    // No name means no lookup; otherwise the name is looked up on each call, as nothing is cached
    // here.
    if (Name.empty()) return nullptr;
    return Engine::Resources::LoadTemplate(Name);
}

namespace Internal {

using Tools::JsonObject;

namespace {

// A list written in the record replaces the default list, item by item.
template <class T, class Convert>
void ReadList(const JsonObject* value, std::vector<T>& field, Convert convert) {
    // Absent and empty differ: without the key the default list stays, while "[]" clears it.
    if (!value) return;
    field.clear();
    for (const JsonObject& item : value->ArrayValue()) field.push_back(convert(item));
}

}  // namespace

// The current name wins when both are present: looking up "B" with former name "A" in
// {"A":1,"B":2} gives 2. The result points into the JSON tree, so it is usable only while that
// tree lives.
const JsonObject* RecordReader::Find(const char* name, const char* formerName) const {
    const auto& map = _root.DictValue();
    auto it = map.find(name);
    if (it != map.end()) return &it->second;
    if (formerName) {
        it = map.find(formerName);
        if (it != map.end()) return &it->second;
    }
    return nullptr;
}

void RecordReader::operator()(const char* name, std::string& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) field = v->ToString();
}

void RecordReader::operator()(const char* name, bool& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) field = v->BoolValue();
}

void RecordReader::operator()(const char* name, int& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) field = v->IntValue();
}

void RecordReader::operator()(const char* name, float& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) field = v->FloatValue();
}

void RecordReader::operator()(const char* name, std::vector<int>& field, const char* formerName) {
    ReadList(Find(name, formerName), field, [](const JsonObject& item) { return item.IntValue(); });
}

void RecordReader::operator()(const char* name, std::vector<float>& field, const char* formerName) {
    ReadList(Find(name, formerName), field, [](const JsonObject& item) { return item.FloatValue(); });
}

void RecordReader::operator()(const char* name, std::vector<std::string>& field, const char* formerName) {
    ReadList(Find(name, formerName), field, [](const JsonObject& item) { return item.ToString(); });
}

void RecordReader::operator()(const char* name, StrFloatDict& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) {
        // The whole map is replaced, not merged: a default {"a":1} read with {"b":2} ends as
        // {"b":2}.
        field.clear();
        for (const auto& [key, value] : v->DictValue()) field[key] = value.FloatValue();
    }
}

void RecordReader::operator()(const char* name, Store& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) {
        // A text that ParseStore does not recognise leaves the field as it was.
        if (auto parsed = ParseStore(v->ToString())) field = *parsed;
    }
}

void RecordReader::operator()(const char* name, ProjectEnvironment& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) {
        // As with the store, a text that does not parse keeps the current environment.
        if (auto parsed = ParseProjectEnvironment(v->ToString())) field = *parsed;
    }
}

void RecordReader::operator()(const char* name, TemplateRef& field, const char* formerName) {
    // Only the name is stored; a missing template shows up at Get, not while reading.
    if (const JsonObject* v = Find(name, formerName)) field.Name = v->ToString();
}

void RecordReader::operator()(const char* name, std::vector<TemplateRef>& field, const char* formerName) {
    ReadList(Find(name, formerName), field, [](const JsonObject& item) { return TemplateRef{item.ToString()}; });
}

void RecordReader::operator()(const char* name, ImageRef& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) field.Name = v->ToString();
}

void RecordReader::operator()(const char* name, std::vector<ImageRef>& field, const char* formerName) {
    ReadList(Find(name, formerName), field, [](const JsonObject& item) { return ImageRef{item.ToString()}; });
}

void RecordReader::operator()(const char* name, std::map<std::string, ImageRef>& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) {
        field.clear();
        for (const auto& [key, value] : v->DictValue()) field[key] = ImageRef{value.ToString()};
    }
}

void RecordReader::operator()(const char* name, JsonObject& field, const char* formerName) {
    // Copied out, since the parsed root is destroyed when ReadRecordText returns.
    if (const JsonObject* v = Find(name, formerName)) field = *v;
}

void RecordReader::operator()(const char* name, std::vector<JsonObject>& field, const char* formerName) {
    if (const JsonObject* v = Find(name, formerName)) field = v->ArrayValue();
}

bool ReadRecordText(const std::string& text, const std::function<void(RecordReader&)>& visit) {
    JsonObject root;
    try {
        // Only FormatException counts as bad text; other exceptions pass through to the caller.
        root = Tools::TamberJson::Deserialize(text);
    } catch (const Engine::FormatException&) {
        return false;
    }
    // Valid JSON that is not an object, such as "[1,2]", is turned down before visit runs, so no
    // field has changed.
    if (!root.IsMap()) return false;
    // The reader holds a reference to the local root, so visit must not keep it after returning.
    RecordReader reader(root);
    visit(reader);
    return true;
}

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
