/*
 * Keeps one process-wide slot for the condition source and answers from a build source while that
 * slot is empty.
 */
#include "Tamber/RemoteConfig/ConditionSource.h"

#include <utility>

#include "Engine/Runtime/Application.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Core {

namespace {

std::shared_ptr<const ConditionSource>& Slot() {
    static std::shared_ptr<const ConditionSource> source;
    return source;
}

}  // namespace

const ConditionSource& ConditionSource::Current() {
    static const BuildConditionSource build;
    const auto& source = Slot();
    // Set drops the slot's share of the old source, so a reference from here must not be kept
    // across a Set unless something else owns that source.
    return source ? *source : build;
}

void ConditionSource::Set(std::shared_ptr<const ConditionSource> source) { Slot() = std::move(source); }

std::string BuildConditionSource::GetAppVersion() const { return Engine::Application::Version(); }

int BuildConditionSource::GetTamberVersion() const {
    const auto record = ResourceData::Instance();
    // With no settings record the number is 0, so a token such as "1" does not hold.
    return record ? record->TamberVersion : 0;
}

int BuildConditionSource::GetTamberEdition() const {
    const auto record = ResourceData::Instance();
    return record ? record->TamberEdition : 0;
}

}  // namespace Kovrin::Tamber::Core
