/*
 * Keeps one project context per process and passes the static lookups and registrations on to the
 * global context. Waking the scene object and calling InitializeStatic both lead to
 * InitializeContext, which lets the first context in and destroys later copies. The flag
 * IsInitialized_ and the global context's list of containers are the shared state behind this.
 */
#include "modules/core/Contexts/ProjectContext.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/DI/QExceptions.hpp"

namespace core {

ProjectContext::ProjectContext() = default;

void ProjectContext::Awake() { InitializeContext(); }

void ProjectContext::InitializeStatic() {
    if (IsInitialized_) return;
    ProjectContext* context = engine::FindObjectOfType<ProjectContext>();
    if (!context) {
        // Its creation (the object's wake) runs InitializeContext.
        engine::GameObject* root = engine::Resources::Instantiate("ProjectContext");
        context = root ? root->GetComponentInChildren<ProjectContext>(true) : nullptr;
    }
    // For an object just made, its wake has already done the work, and this call finds the
    // container registered and changes nothing. It matters for a found object that has not woken
    // yet.
    if (context) context->InitializeContext();
}

bool ProjectContext::IsProjectContext() { return IsInitialized_ && detail::ProcessGlobalContext()->ContextCount() > 0; }

base::ObjectPtr ProjectContext::GetInstance(const base::TypeKey& type) {
    InitializeStatic();
    return detail::ProcessGlobalContext()->GetInstanceOfType(type);
}

bool ProjectContext::TryGetInstance(const base::TypeKey& type, base::ObjectPtr& obj) {
    return detail::ProcessGlobalContext()->TryGetInstanceOfType(type, obj);
}

std::shared_ptr<IContext> ProjectContext::GetGlobalContext() { return detail::ProcessGlobalContext(); }

void ProjectContext::RegisterContext(const std::shared_ptr<IContext>& context) {
    if (!context) throw base::ArgumentNullException("context");
    // Checked before InitializeStatic, so a refused duplicate does not create a project context.
    if (IsContextRegistered(context)) throw QMultipleContextException(base::TypeKey::OfObject(*context).ShortName());
    // Puts the project's own container ahead of this one. Registrations made while the project
    // context starts return from here at once, as the flag is already set.
    InitializeStatic();
    detail::ProcessGlobalContext()->RegisterContext(context);
}

bool ProjectContext::UnregisterContext(const std::shared_ptr<IContext>& context) {
    return detail::ProcessGlobalContext()->UnregisterContext(context);
}

bool ProjectContext::IsContextRegistered(const std::shared_ptr<IContext>& context) {
    return detail::ProcessGlobalContext()->IsContextRegistered(context);
}

void ProjectContext::InitializeContext() {
    const auto& global = detail::ProcessGlobalContext();
    if (!IsInitialized_) {
        // Set first, so lookups made while the container is filled do not start a second one.
        IsInitialized_ = true;
        global->RegisterContext(InternalContext);
        Initialize();
        engine::DontDestroyOnLoad(gameObject());
        return;
    }
    // Tells a repeated call on the first context, whose container is registered, from a later
    // copy, whose container is not.
    if (!global->IsContextRegistered(InternalContext)) engine::Destroy(gameObject());
}

void ProjectContext::ResetForTests() {
    detail::ResetProcessGlobalContext();
    // Must be cleared with the global context: left set, InitializeStatic would return early and
    // no project context would be made.
    IsInitialized_ = false;
}

}  // namespace core
