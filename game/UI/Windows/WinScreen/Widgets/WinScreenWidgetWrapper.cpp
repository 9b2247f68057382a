/*
 * Builds a card from its template and leaves it hidden, then pairs subscribing with unsubscribing
 * through one flag, so that a repeated call changes nothing.
 */
#include "game/UI/Windows/WinScreen/Widgets/WinScreenWidgetWrapper.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game {

void WinScreenWidgetWrapper::CreateInstance(engine::GameObject* parent) {
    const std::string& name = WidgetControllerTemplate();
    if (name.empty() || !engine::Resources::HasTemplate(name))
        throw base::InvalidOperationException("win screen widget template not found: " + name);
    engine::GameObject* object = engine::Resources::Instantiate(name, parent);
    SetInstance(object ? object->GetComponent<uielements::AbstractWidgetController>() : nullptr);
    uielements::AbstractWidgetController* instance = Instance();
    // Null also covers a component that the typed wrapper's SetInstance refused; the object is
    // destroyed before the throw so that it does not stay under the parent.
    if (!instance) {
        if (object) engine::DestroyImmediate(object);
        throw base::InvalidOperationException("win screen widget template " + name +
                                              " has no widget of the wrapper's kind");
    }
    InitializeInstance();
    // Alpha 0 is what lets the screen fade the card in on its first show.
    if (engine::CanvasGroup* group = instance->Group()) group->SetAlpha(0);
    instance->Hide();
}

void WinScreenWidgetWrapper::Subscribe() {
    if (IsSubscribed()) return;
    auto* instance = Instance();
    if (!instance) return;
    instance->Subscribe();
    SetIsSubscribed(true);
}

void WinScreenWidgetWrapper::Unsubscribe() {
    if (!IsSubscribed()) return;
    auto* instance = Instance();
    if (!instance) return;
    instance->Unsubscribe();
    SetIsSubscribed(false);
}

}  // namespace game
