#pragma once
// Cloud sync's Android transport: moves the three kinds of text of the sync engine (the device timestamps map, the
// full tracked data, single entries) to and from the game-services cloud save, in six request kinds. No sign-in is
// attempted here; the transport relies on the player being signed in.
//
// Every request hears its outcome exactly once. While a request of a kind is under way, a second one that asks the
// same (the same key, and for a write the same text) joins it and hears the same answer; any other waits and is
// sent when the one under way has answered. So no callback is ever dropped, and the cloud sees every write in the
// order made. Each Java answer is posted to the main thread once more before it is handled; callbacks run guarded.
//
// A read answering Success with an empty text is a value for the timestamps (the success callback hears "") and no
// data for the full data and the entries (the empty callback). Entry values are not logged, only their length.
//
// All state is static (one block per kind); main thread only.

#include <string>

#include "Tamber/CloudSync/BaseUserDataSynchronizer.h"

namespace Kovrin::Tamber::Core::Internal {

class UserDataSynchronizerAndroid : public Core::BaseUserDataSynchronizer {
public:
    // The six kinds, in slot order.
    enum class Kind { TimestampRead, TimestampWrite, DataRead, DataWrite, EntryRead, EntryWrite };

    // The in-progress flags of the six kinds.
    static bool IsRetrievingTimestamp();
    static bool IsSavingTimestamp();
    static bool IsRetrievingCloudData();
    static bool IsSavingCloudData();
    static bool IsRetrievingSpecificCloudData();
    static bool IsSavingSpecificCloudData();
    // The key of the entry read or write under way (empty when none).
    static std::string SpecificCloudDataKey();
    static std::string SpecificCloudDataSaveKey();

    const std::string& CloudDataKey() const { return cloudDataKey; }

    void GetLastCloudUpdateTimestamp(TextHandler onSuccess, Handler onFail) override;
    void SetLastCloudUpdateTimestamp(const std::string& text, Handler onSuccess, Handler onFail) override;
    void GetCloudData(TextHandler onSuccess, Handler onEmpty, Handler onFail) override;
    void SetCloudData(const std::string& data, Handler onSuccess, Handler onFail) override;
    void GetSpecificCloudData(const std::string& key, TextHandler onSuccess, Handler onEmpty, Handler onFail) override;
    void SetSpecificCloudData(const std::string& key, const std::string& data, Handler onSuccess,
                              Handler onFail) override;

    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Core::Internal
