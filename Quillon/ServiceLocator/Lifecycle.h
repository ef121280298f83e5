#pragma once
// What the container calls on the services it makes: Initialize after injection, Refresh every frame, Dismiss when
// their context is torn down.

namespace Kovrin::Quillon::ServiceLocator {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDismissible {
public:
    virtual ~IDismissible() = default;
    virtual void Dismiss() = 0;
};

class IRefreshable {
public:
    virtual ~IRefreshable() = default;
    virtual void Refresh() = 0;
};

}  // namespace Kovrin::Quillon::ServiceLocator
