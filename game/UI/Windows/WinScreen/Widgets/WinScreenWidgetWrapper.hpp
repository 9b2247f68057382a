#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"
#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"

namespace game {

// One feature card a result screen can place in its content: the card's template, the data it is
// initialized with and its place among the others (lower first). The wrapper makes one hidden
// instance under the screen's parent and subscribes it once; the instance belongs to that parent.
class WinScreenWidgetWrapper {
public:
    virtual ~WinScreenWidgetWrapper() = default;

    // The created card, or null (also once it has been destroyed with its parent).
    virtual uielements::AbstractWidgetController* Instance() const = 0;
    virtual std::int32_t Priority() const = 0;
    virtual void SetPriority(std::int32_t value) = 0;
    // The name of the card's template.
    virtual const std::string& WidgetControllerTemplate() const = 0;
    // Handed to the card's `Initialize`; empty for none.
    virtual const std::any& WidgetData() const = 0;
    virtual void SetInstance(uielements::AbstractWidgetController* instance) = 0;
    virtual void InitializeInstance() = 0;

    // Builds the template under `parent`, initializes the card and keeps it transparent and
    // hidden until the screen shows it. A template that is missing or carries no card of the
    // wrapper's kind is an invalid operation (the copy is destroyed again).
    virtual void CreateInstance(engine::GameObject* parent);
    virtual void Subscribe();
    virtual void Unsubscribe();

    bool IsSubscribed() const noexcept { return isSubscribed_; }
    void SetIsSubscribed(bool value) noexcept { isSubscribed_ = value; }

private:
    bool isSubscribed_ = false;
};

// The wrapper of one kind of card.
template <class T>
class WinScreenWidgetWrapperOf : public WinScreenWidgetWrapper {
public:
    WinScreenWidgetWrapperOf(uielements::ElementTemplate<T> widgetController, std::any data, std::int32_t priority)
        : _widgetController(std::move(widgetController)), _data(std::move(data)), _priority(priority) {}

    uielements::AbstractWidgetController* Instance() const override { return _instance.Get(); }
    T* TypedInstance() const { return _instance.Get(); }
    std::int32_t Priority() const override { return _priority; }
    void SetPriority(std::int32_t value) override { _priority = value; }
    const std::string& WidgetControllerTemplate() const override { return _widgetController.Name; }
    const std::any& WidgetData() const override { return _data; }

    // A card of another kind is not kept.
    void SetInstance(uielements::AbstractWidgetController* instance) override {
        _instance = dynamic_cast<T*>(instance);
    }
    void InitializeInstance() override {
        if (T* instance = _instance.Get()) instance->Initialize(_data);
    }

protected:
    uielements::ElementTemplate<T> _widgetController;
    std::any _data;
    std::int32_t _priority;
    engine::Ref<T> _instance;
};

class DefaultWinScreenWidgetWrapper final : public WinScreenWidgetWrapperOf<uielements::AbstractWidgetController> {
public:
    DefaultWinScreenWidgetWrapper(uielements::ElementTemplate<uielements::AbstractWidgetController> widgetController,
                                  std::int32_t priority)
        : WinScreenWidgetWrapperOf(std::move(widgetController), std::any{}, priority) {}
};

}  // namespace game
