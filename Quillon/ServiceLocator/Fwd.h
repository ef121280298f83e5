#pragma once
// Forward declarations of the container's types, for headers that only name a context, the registry or a service
// key (pointers, references, parameters). Code that registers, resolves or injects includes Context.h (or
// ContextExtensions.h); the buses have their own Quillon/Bus/Fwd.h.

namespace Kovrin::Quillon::ServiceLocator {

class Context;
class ContextChangeEvent;
class ContextProxy;
class ServiceLocator;
class Injector;
struct ServiceType;
struct ServiceTypeHash;
struct TemplatePlacement;

class IInstaller;
class Installer;
class ComponentInstaller;
class AssetInstaller;

class IInitializable;
class IDismissible;
class IRefreshable;

class ContextInitializer;
class IncompleteContextInitializer;

template <class... T>
class Lazy;
template <class... T>
class ServiceInitializer;
template <class TService>
class IncompleteServiceInitializer;

}  // namespace Kovrin::Quillon::ServiceLocator
