#pragma once
// Value kinds of the settings records that refer to other built-in resources, and the reader that fills a record
// from its text. A record lists its fields once, in a visitor beside them:
//
//   template <class V> void VisitFields(V& v) {
//       v("PublisherName", PublisherName);
//       v("AmazonAndroidLeaderSlotUUID", AmazonAndroidLeaderSlotUUID, "AmazonAndroidLeaderlSlotUUID");
//   }
//
// The text is a JSON object keyed by field name, read with the SDK's JSON reader. A field the text does not mention
// keeps its default; a value of the wrong kind reads as that kind's typed view (texts read as numbers, and so on).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Template.h"
#include "Tamber/Json/JsonObject.h"
#include "Tamber/Settings/Store.h"

namespace Kovrin::Tamber::Core {

// An object template of the built-in resources, named in the record and looked up when used.
struct TemplateRef {
    std::string Name;

    bool IsSet() const { return !Name.empty(); }
    // The registered template, or null when none is named or none is registered under the name.
    Engine::TemplatePtr Get() const;
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// An image of the built-in resources, by name.
struct ImageRef {
    std::string Name;

    bool IsSet() const { return !Name.empty(); }
    friend bool operator==(const ImageRef&, const ImageRef&) = default;
};

// Text to float map of the attribution thresholds.
using StrFloatDict = std::map<std::string, float>;

namespace Internal {

class RecordReader {
public:
    explicit RecordReader(const Tools::JsonObject& root) : _root(root) {}

    void operator()(const char* name, std::string& field, const char* formerName = nullptr);
    void operator()(const char* name, bool& field, const char* formerName = nullptr);
    void operator()(const char* name, int& field, const char* formerName = nullptr);
    void operator()(const char* name, float& field, const char* formerName = nullptr);
    void operator()(const char* name, std::vector<int>& field, const char* formerName = nullptr);
    void operator()(const char* name, std::vector<float>& field, const char* formerName = nullptr);
    void operator()(const char* name, std::vector<std::string>& field, const char* formerName = nullptr);
    void operator()(const char* name, StrFloatDict& field, const char* formerName = nullptr);
    void operator()(const char* name, Store& field, const char* formerName = nullptr);
    void operator()(const char* name, ProjectEnvironment& field, const char* formerName = nullptr);
    void operator()(const char* name, TemplateRef& field, const char* formerName = nullptr);
    void operator()(const char* name, std::vector<TemplateRef>& field, const char* formerName = nullptr);
    void operator()(const char* name, ImageRef& field, const char* formerName = nullptr);
    void operator()(const char* name, std::vector<ImageRef>& field, const char* formerName = nullptr);
    void operator()(const char* name, std::map<std::string, ImageRef>& field, const char* formerName = nullptr);
    void operator()(const char* name, Tools::JsonObject& field, const char* formerName = nullptr);
    void operator()(const char* name, std::vector<Tools::JsonObject>& field, const char* formerName = nullptr);
    // A nested record with its own visitor.
    template <class R>
        requires requires(R r, RecordReader& v) { r.VisitFields(v); }
    void operator()(const char* name, R& field, const char* formerName = nullptr) {
        const Tools::JsonObject* value = Find(name, formerName);
        if (!value || !value->IsMap()) return;
        RecordReader nested(*value);
        field.VisitFields(nested);
    }

    // A list of nested records.
    template <class R>
        requires requires(R r, RecordReader& v) { r.VisitFields(v); }
    void operator()(const char* name, std::vector<R>& field, const char* formerName = nullptr) {
        const Tools::JsonObject* value = Find(name, formerName);
        if (!value) return;
        field.clear();
        for (const Tools::JsonObject& item : value->ArrayValue()) {
            R record{};
            if (item.IsMap()) {
                RecordReader nested(item);
                record.VisitFields(nested);
            }
            field.push_back(std::move(record));
        }
    }

private:
    // The value under the name, else under the former name; null when the text has neither.
    const Tools::JsonObject* Find(const char* name, const char* formerName) const;

    const Tools::JsonObject& _root;
};

// Parses the text and fills the record; false (the record untouched) when the text is not a JSON object.
bool ReadRecordText(const std::string& text, const std::function<void(RecordReader&)>& visit);

// A new record read from its text; null when the text is not a JSON object.
template <class R>
std::shared_ptr<R> ReadSettingsRecord(const std::string& text) {
    auto record = std::make_shared<R>();
    if (!ReadRecordText(text, [&](RecordReader& reader) { record->VisitFields(reader); })) return nullptr;
    return record;
}

// The settings record of the built-in resources: a record registered under the name with the engine's resources
// (tests, tools) comes first, else the text asset of that name read into a new record. Null when neither exists or
// the text is not a JSON object.
template <class R>
std::shared_ptr<R> LoadSettingsRecord(const char* resourceName) {
    if (auto registered = Engine::Resources::Load<R>(resourceName)) return registered;
    auto asset = Engine::Resources::LoadText(resourceName);
    if (!asset) return nullptr;
    return ReadSettingsRecord<R>(asset->text);
}

}  // namespace Internal

// The one kept instance of a settings record R, named by R::ResourceName among the built-in resources.
//
//   class ScreenShotData : public SettingsRecord<ScreenShotData> { static constexpr const char* ResourceName = ...; };
template <class R>
class SettingsRecord {
public:
    // The record, loaded on first read and kept for the run; null while the resource is missing (the next read
    // tries again).
    static std::shared_ptr<R> Instance() {
        auto& slot = Slot();
        if (!slot) slot = Internal::LoadSettingsRecord<R>(R::ResourceName);
        return slot;
    }
    // Reads a record from its text; null when the text is not a JSON object.
    static std::shared_ptr<R> FromText(const std::string& text) { return Internal::ReadSettingsRecord<R>(text); }
    // Replaces the kept record (null: load again at the next read). For tests and tools.
    static void SetInstance(std::shared_ptr<R> record) { Slot() = std::move(record); }
    // The record; NullReferenceException while it is missing.
    static R& Require() {
        auto record = Instance();
        if (!record) throw Engine::NullReferenceException();
        return *record;
    }

private:
    static std::shared_ptr<R>& Slot() {
        static std::shared_ptr<R> instance;
        return instance;
    }
};

}  // namespace Kovrin::Tamber::Core
