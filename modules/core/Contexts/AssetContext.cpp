/*
 * Starts a module's container in one or two stages: Initialize finishes at once when the class has
 * no dependencies, else a resolver calls FinishInitialize once they arrive.
 */
#include "modules/core/Contexts/AssetContext.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/DI/DependencyResolver.hpp"
#include "modules/core/DI/QExceptions.hpp"

namespace core {

AssetContext::AssetContext() : _context(std::make_shared<ContextBase>()) {}
AssetContext::~AssetContext() = default;

void AssetContext::Initialize() {
    if (_initState != InitState::None)
        throw QMultipleInitializationException(base::TypeKey::OfObject(*this).FullName());
    _initState = InitState::Started;
    const base::TypeKey type = base::TypeKey::OfObject(*this);
    if (type.Dependencies().empty()) {
        FinishInitialize();
        return;
    }
    auto resolver = DependencyResolver::OfType(type, [self = shared_from_this()] { self->FinishInitialize(); });
    // Stored before Start, so that if the callback runs inside Start, the reset in
    // FinishInitialize is not overwritten afterwards.
    _dependencyResolver = resolver;
    resolver->Start();
}

void AssetContext::FinishInitialize() {
    _dependencyResolver.reset();
    // Registered before it is filled, so binds made in InitContainer already belong to a
    // registered container.
    ProjectContext::RegisterContext(_context);
    InitContainer();
    _context->Initialize();
    _initState = InitState::Initialized;
}

void AssetContext::Unload() {
    if (_initState != InitState::Initialized) return;
    _initState = InitState::Unloaded;
    if (auto resolver = _dependencyResolver.lock()) resolver->Stop();
    _context->Unload();
}

}  // namespace core
