/*
 * Gives the log areas fixed texts as compile-time constants, so no object of the type is needed to
 * use them.
 */
#pragma once
// The area tags the SDK writes its log lines under. A tag is written unchanged; any other text is accepted too.

namespace Kovrin::Tamber::Core::Internal {

struct Tag {
    static constexpr const char* ADS = "ADS";
    static constexpr const char* BNR = "BNR";
    static constexpr const char* INT = "INT";
    static constexpr const char* RWD = "RWD";
    static constexpr const char* DATA = "DATA";
    static constexpr const char* FB = "FB";
    static constexpr const char* LOGIN = "LOGIN";
    static constexpr const char* IAP = "IAP";
    static constexpr const char* ASSET = "ASSET";
    // The text differs from the constant's name here, as it does for NOTIFICATION, LOCALIZATION,
    // RATING, PRIVACY, LIFECYCLE and EXECUTION. Search a log for the text, here "DLINK", not for
    // the name.
    static constexpr const char* DEEPLINK = "DLINK";
    static constexpr const char* NOTIFICATION = "NOTI";
    static constexpr const char* LOCALIZATION = "LOCAL";
    static constexpr const char* RATING = "RATE";
    static constexpr const char* PRIVACY = "PRV";
    static constexpr const char* CB = "CB";
    // UPDATER and UPDATE are separate tags, but a plain text search for "UPDATE" finds the lines
    // of both.
    static constexpr const char* UPDATER = "UPDATER";
    static constexpr const char* UPDATE = "UPDATE";
    static constexpr const char* NATIVE = "NATIVE";
    static constexpr const char* CLOUD = "CLOUD";
    static constexpr const char* FAQ = "FAQ";
    static constexpr const char* LIFECYCLE = "LCYCLE";
    static constexpr const char* MEDIA = "MEDIA";
    static constexpr const char* CROSSPROMO = "CROSSPROMO";
    static constexpr const char* QUICKACTION = "QUICKACTION";
    static constexpr const char* EXECUTION = "EXEC";
    static constexpr const char* ADMIN = "ADMIN";
};

}  // namespace Kovrin::Tamber::Core::Internal
