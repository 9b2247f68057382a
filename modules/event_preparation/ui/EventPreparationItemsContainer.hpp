#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/tween/Sequence.hpp"
#include "modules/event_preparation/Balance/EventPreparationBalance.hpp"
#include "modules/event_preparation/Settings/EventPreparationFieldSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesSettings.hpp"
#include "modules/event_preparation/ui/EventPreparationField.hpp"
#include "modules/event_preparation/ui/EventPreparationItem.hpp"

namespace event_preparation {

class EventPreparationParticleSystemsContainer;

// The field's items by id: made from the item template on first show, then only shown and
// hidden; and the lightings that tint the background and every item below them.
class EventPreparationItemsContainer : public engine::Component {
public:
    // Makes one item under `parent` (the view's item template).
    using ItemTemplate = std::function<EventPreparationItem*(engine::GameObject* parent)>;
    using Lighting = std::shared_ptr<const EventPreparationLightingSettings>;

    // Wiring of the view.
    engine::Ref<EventPreparationField> _field;
    ItemTemplate _itemTemplate;
    std::shared_ptr<engine::Material> _defaultLightingMaterial;

    // Stores the settings, makes the lighting material, then hides every item, shows the given
    // ones, applies their lightings and sorts.
    void Configure(std::vector<EventPreparationItemSettings> itemsSettings,
                   std::vector<EventPreparationLightingSettings> lightingSettings,
                   std::vector<std::shared_ptr<EventPreparationSpritesSettings>> itemsSpritesSettings,
                   const ItemIds& itemsIds, EventPreparationParticleSystemsContainer* particleSystemsContainer);
    // The same from the field settings (their items and lightings; null entries left out).
    void Configure(const EventPreparationFieldSettings& fieldSettings,
                   std::vector<std::shared_ptr<EventPreparationSpritesSettings>> itemsSpritesSettings,
                   const ItemIds& itemsIds, EventPreparationParticleSystemsContainer* particleSystemsContainer);

    EventPreparationItem* ShowItem(const std::string& id);
    // Ids that give no item are left out; none gives an empty list.
    std::vector<EventPreparationItem*> ShowItems(const ItemIds& itemIds);
    // The first item with the id, made active; null when none has it.
    EventPreparationItem* GetItem(const std::string& id);
    std::vector<EventPreparationItem*> GetItems(const ItemIds& itemIds);
    void HideItem(const std::string& id);
    void HideItems(const ItemIds& itemIds);
    void HideAllItems();
    // Sorts by sorting index and draws a higher index on top.
    void FixSortingOrder();

    void ShowLighting(const ItemIds& itemsIds);
    void ShowLighting();
    void HideLighting(const ItemIds& itemIds);
    // Change the switched-on lightings now and give the timeline that shows the change; none when
    // the ids name no lighting.
    std::optional<engine::Sequence> GetShowLightingTween(const ItemIds& itemIds, bool isOldAnimation);
    std::optional<engine::Sequence> GetHideLightingTween(const ItemIds& itemIds, bool isOldAnimation);
    void OnOrientationChanged();

    // The visible lighting: the highest sorting index among those on (the first on a tie).
    const EventPreparationLightingSettings* CurrentLighting() const;
    bool IsLit(const EventPreparationItem& item) const;
    const std::vector<Lighting>& CurrentLightingList() const noexcept { return _currentLightingList; }
    const std::vector<EventPreparationItem*>& Items() const noexcept { return _items; }
    const std::shared_ptr<engine::Material>& CurrentLightingMaterial() const noexcept {
        return _currentLightingMaterial;
    }
    EventPreparationParticleSystemsContainer* ParticleSystemsContainer() const noexcept {
        return _particleSystemsContainer;
    }

private:
    std::vector<Lighting> GetLighting(const ItemIds& itemIds) const;
    std::shared_ptr<engine::Material> LitMaterial(const EventPreparationItem& item,
                                                  const EventPreparationLightingSettings* lighting) const;
    std::optional<engine::Sequence> GetLightingTween(bool isOldAnimation);

    std::vector<EventPreparationItem*> _items;
    std::vector<EventPreparationItemSettings> _itemsSettings;
    std::vector<std::shared_ptr<EventPreparationSpritesSettings>> _itemsSpritesSettings;
    std::vector<Lighting> _lightingSettings;
    EventPreparationParticleSystemsContainer* _particleSystemsContainer = nullptr;
    std::shared_ptr<engine::Shader> _lightingShader;
    std::shared_ptr<engine::Material> _currentLightingMaterial;
    std::vector<Lighting> _currentLightingList;
};

}  // namespace event_preparation
