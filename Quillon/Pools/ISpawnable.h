#pragma once
// Hooks of pooled objects: OnSpawn at every hand-out (new or reused), OnDespawn at every take-back.

namespace Kovrin::Quillon::Pool {

class ISpawnable {
public:
    virtual ~ISpawnable() = default;
    virtual void OnSpawn() = 0;
};

class IDespawnable {
public:
    virtual ~IDespawnable() = default;
    virtual void OnDespawn() = 0;
};

}  // namespace Kovrin::Quillon::Pool
