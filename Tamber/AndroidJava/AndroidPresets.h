#pragma once
// Ready-made definitions of the Java classes the Android services use, each with knobs a test turns: return values,
// thrown exceptions, answers given at once on the Java thread, held back until released, or never given.
//
// - Core: the engine's player class with its static field of the current activity; the activity
//   (getApplicationContext, getPackageName, startActivity, which records the intents, runOnUiThread, which runs the
//   runnable proxy's "run" on the UI thread); the application context; "android.net.Uri" (fromParts, parse) and
//   "android.content.Intent" (constructors, addCategory, setFlags, setAction, setData, setPackage, putExtra), whose
//   objects keep what they were given in fields of the same names.
// - Game services: the maker's games manager with an in-memory cloud store (kept across simulated restarts of the
//   app) and scripted status codes, answering its three callback interfaces on the Java thread.
// - App set: getClient -> getAppSetIdInfo -> addOnSuccessListener, answering an info record with getId and getScope,
//   or failing without an answer, or throwing.
//
// The device-data, settings, telemetry and maker-library classes are in DevicePresets.h.
//
// Knobs are plain fields: set them between calls (on the main thread), not while Java is answering. Every install
// returns the knobs it reads; reinstalling replaces the definitions and the knobs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/AndroidJava/FakeJvm.h"

namespace Kovrin::Tamber::Java::Presets {

// The engine's player class and its static field of the activity the engine runs in.
inline constexpr const char* PlayerClass = "com.lexaline.engine.EnginePlayer";
inline constexpr const char* CurrentActivityField = "currentActivity";
inline constexpr const char* ActivityClass = "com.lexaline.engine.EngineActivity";
inline constexpr const char* ContextClass = "android.app.Application";
inline constexpr const char* UriClass = "android.net.Uri";
inline constexpr const char* IntentClass = "android.content.Intent";
inline constexpr const char* GamesManagerClass = "com.kovrin.playgamesmanager.PlayGamesManager";
inline constexpr const char* AppSetClass = "com.google.android.gms.appset.AppSet";

struct CoreKnobs {
    std::string packageName = "com.kovrin.lexaline";
    // Thrown by "startActivity" when set.
    std::optional<JavaException> startActivityThrows;
    // Thrown by "startActivity" only for an intent aimed at one app (setPackage given), when set: the store app is
    // missing while a browser can still open the address.
    std::optional<JavaException> packageIntentThrows;
    // Every intent "startActivity" was given, in order.
    std::vector<JRef> startedIntents;
};
std::shared_ptr<CoreKnobs> InstallCore(FakeJvm& jvm);

// How an asynchronous Java request answers.
enum class Answer { Now, Held, Never };

struct GamesKnobs {
    Answer answer = Answer::Now;
    // "authenticate"'s status; a 0 also signs the player in.
    int authenticateStatus = 0;
    // "isAuthenticated" answers 0 while signed in, else notSignedInStatus.
    bool signedIn = false;
    int notSignedInStatus = 4;
    // Result codes that replace the store's own (1 for a save, 1 or -4 "unknown item" for a load).
    std::optional<int> saveStatus;
    std::optional<int> loadStatus;
    std::string errorInfo;
    // The cloud store, key -> text.
    std::map<std::string, std::string> cloud;
    // Answers held back (Answer::Held), released in order by Release().
    std::vector<std::function<void()>> held;
    // Posts every held answer to the Java thread.
    void Release(FakeJvm& jvm);
};
std::shared_ptr<GamesKnobs> InstallGamesManager(FakeJvm& jvm);

struct AppSetKnobs {
    enum class Mode { Success, FailSilently, Throw };
    Mode mode = Mode::Success;
    std::string id = "2f4d1c3a-6b7e-4c8d-9a0b-1c2d3e4f5a6b";
    std::int32_t scope = 1;
};
std::shared_ptr<AppSetKnobs> InstallAppSet(FakeJvm& jvm);

}  // namespace Kovrin::Tamber::Java::Presets
