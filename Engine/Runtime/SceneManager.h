#pragma once
// Scenes registered by name. The first registered scene is the first scene of the build, loaded by the player at
// boot. LoadScene(name) replaces the current scene at the start of the next frame: the current scene's objects are
// destroyed (objects kept across loads survive), SceneUnloaded goes out, the new scene's builder makes its objects
// (which wake as they are made), then SceneLoaded goes out.

#include <functional>
#include <string>
#include <vector>

#include "Engine/Runtime/Notification.h"

namespace Engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;  // unique per load
    bool IsValid() const { return buildIndex >= 0; }
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

enum class LoadSceneMode { Single = 0 };

class SceneManager {
public:
    using Builder = std::function<void(const Scene&)>;

    // Registers a scene; its build index is the order of registration. Registering a name twice replaces its
    // builder and keeps its index.
    static void RegisterScene(const std::string& name, Builder builder);
    static int SceneCountInBuildSettings();
    static std::vector<std::string> SceneNames();

    // Requests a load by name; an unknown name is an ArgumentException. Several requests in one frame: the last wins.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);

    static Scene GetActiveScene();

    static Notification<const Scene&, LoadSceneMode>& SceneLoaded();
    static Notification<const Scene&>& SceneUnloaded();
};

}  // namespace Engine
