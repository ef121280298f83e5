#pragma once
// Facts about the running build, settable so that tests and the executable decide them.

#include <string>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, Editor };

struct BuildInfo {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool isDevelopmentBuild = false;
    bool isEditor = false;
    std::string productName = "Lexaline";
    std::string companyName = "Kovrin";
    std::string identifier = "com.kovrin.lexaline";
    std::string version = "0.1.0";

    // The process-wide facts. Main thread only, except reads during start-up.
    static BuildInfo& Current();
};

}  // namespace Engine
