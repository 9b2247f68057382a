/*
 * Creates the field's pictures on demand, shows, hides and orders them, and keeps their materials
 * in step with the lighting in force. Configure must run first, since it supplies the settings,
 * sprites and lighting material the rest relies on. An item is built once for an id and afterwards
 * only switched on and off. Of the lightings in _currentLightingList the one with the highest
 * sorting index rules, and items with a lower index share one tinted material with the field.
 * Showing or hiding a lighting changes that list at once; the materials follow either immediately
 * through ShowLighting or over time through the sequence from GetLightingTween.
 */
#include "modules/event_preparation/ui/EventPreparationItemsContainer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/event_preparation/ui/EventPreparationEffectsHelper.hpp"

namespace event_preparation {
namespace {
// Skips a missing list and missing entries, keeps the order and passes duplicates through, so
// callers have to cope with a repeated id.
template <class F>
void ForEachId(const ItemIds& ids, F&& f) {
    if (!ids) return;
    for (const auto& id : *ids)
        if (id) f(*id);
}
}  // namespace

void EventPreparationItemsContainer::Configure(const EventPreparationFieldSettings& fieldSettings,
                                               std::vector<std::shared_ptr<EventPreparationSpritesSettings>> sprites,
                                               const ItemIds& itemsIds,
                                               EventPreparationParticleSystemsContainer* particleSystemsContainer) {
    // The entries are copied and null ones dropped, so later changes to the field settings do not
    // reach this container.
    std::vector<EventPreparationItemSettings> items;
    std::vector<EventPreparationLightingSettings> lightings;
    if (fieldSettings._items) {
        if (const auto& list = fieldSettings._items->_items)
            for (const auto& entry : *list)
                if (entry) items.push_back(*entry);
        if (const auto& list = fieldSettings._items->_lighting)
            for (const auto& entry : *list)
                if (entry) lightings.push_back(*entry);
    }
    Configure(std::move(items), std::move(lightings), std::move(sprites), itemsIds, particleSystemsContainer);
}

void EventPreparationItemsContainer::Configure(std::vector<EventPreparationItemSettings> itemsSettings,
                                               std::vector<EventPreparationLightingSettings> lightingSettings,
                                               std::vector<std::shared_ptr<EventPreparationSpritesSettings>> sprites,
                                               const ItemIds& itemsIds,
                                               EventPreparationParticleSystemsContainer* particleSystemsContainer) {
    _itemsSettings = std::move(itemsSettings);
    _lightingSettings.clear();
    // Each lighting gets one shared pointer here, and that pointer is its identity: the searches
    // and erasures on _currentLightingList compare pointers, not ids.
    for (auto& lighting : lightingSettings)
        _lightingSettings.push_back(std::make_shared<const EventPreparationLightingSettings>(std::move(lighting)));
    _itemsSpritesSettings = std::move(sprites);
    _particleSystemsContainer = particleSystemsContainer;
    _lightingShader = engine::Shader::Find(engine::Shader::kMultiplyThenOverlay);
    // A copy, so tinting it later does not alter the default material.
    _currentLightingMaterial = _defaultLightingMaterial
                                   ? std::make_shared<engine::Material>(*_defaultLightingMaterial, _lightingShader)
                                   : std::make_shared<engine::Material>("Lighting", _lightingShader);
    // Emptied before any item is shown: ShowItem consults the current lighting, and a leftover
    // from the earlier configuration would still be applied. ShowLighting below then sets the
    // materials of all items in one go.
    _currentLightingList.clear();
    // Items from an earlier call stay in _items, so they are switched off before the wanted ones
    // are switched on.
    HideAllItems();
    ShowItems(itemsIds);
    ShowLighting(itemsIds);
    FixSortingOrder();
}

// Reuses the item with this id if there is one, otherwise builds it from its settings. Returns
// null when no settings carry the id, or when the template is absent or yields nothing.
EventPreparationItem* EventPreparationItemsContainer::ShowItem(const std::string& id) {
    for (EventPreparationItem* item : _items)
        if (item->Id() == id) {
            item->CalculateSizeDelta();
            item->gameObject()->SetActive(true);
            // A hide animation leaves the image at alpha 0, so a reused item would stay invisible
            // without this.
            item->ResetColor();
            return item;
        }
    const auto settings = std::find_if(_itemsSettings.begin(), _itemsSettings.end(),
                                       [&](const EventPreparationItemSettings& s) { return s._id && *s._id == id; });
    if (settings == _itemsSettings.end() || !_itemTemplate) return nullptr;
    std::shared_ptr<engine::Sprite> sprite = settings->_sprite;
    // The sprite named in the settings wins; otherwise the first sprite set that knows the id
    // decides. An item is still created when none does, just without a picture.
    for (std::size_t i = 0; !sprite && i < _itemsSpritesSettings.size(); ++i)
        if (_itemsSpritesSettings[i]) sprite = _itemsSpritesSettings[i]->GetSprite(id);
    EventPreparationItem* item = _itemTemplate(gameObject());
    if (!item) return nullptr;
    // Must come before CalculateSizeDelta, which reads the settings, the field and possibly the
    // sprite's size.
    item->Init(*settings, _field.Get(), std::move(sprite));
    // Gives an item created while a lighting is on the shared tint straight away, instead of
    // leaving it unlit until the next lighting change.
    if (const auto* lighting = CurrentLighting()) item->SetMaterial(LitMaterial(*item, lighting));
    item->CalculateSizeDelta();
    item->gameObject()->SetActive(true);
    item->ResetColor();
    // Added last whatever its sorting index; FixSortingOrder has to run afterwards to move it to
    // its place.
    _items.push_back(item);
    return item;
}

// Unknown ids leave no gap in the result, so its positions need not match those in itemIds, and a
// repeated id returns the same item twice.
std::vector<EventPreparationItem*> EventPreparationItemsContainer::ShowItems(const ItemIds& itemIds) {
    std::vector<EventPreparationItem*> shown;
    ForEachId(itemIds, [&](const std::string& id) {
        if (auto* item = ShowItem(id)) shown.push_back(item);
    });
    return shown;
}

// Also switches the item on, but unlike ShowItem never creates one and leaves its size and colour
// as they are.
EventPreparationItem* EventPreparationItemsContainer::GetItem(const std::string& id) {
    for (EventPreparationItem* item : _items)
        if (item->Id() == id) {
            item->gameObject()->SetActive(true);
            return item;
        }
    return nullptr;
}

std::vector<EventPreparationItem*> EventPreparationItemsContainer::GetItems(const ItemIds& itemIds) {
    std::vector<EventPreparationItem*> found;
    ForEachId(itemIds, [&](const std::string& id) {
        if (auto* item = GetItem(id)) found.push_back(item);
    });
    return found;
}

void EventPreparationItemsContainer::HideItem(const std::string& id) {
    // Only deactivates: the item stays in _items, where ShowItem or GetItem can find it again.
    for (EventPreparationItem* item : _items)
        if (item->Id() == id) item->gameObject()->SetActive(false);
}

void EventPreparationItemsContainer::HideItems(const ItemIds& itemIds) {
    ForEachId(itemIds, [&](const std::string& id) { HideItem(id); });
}

void EventPreparationItemsContainer::HideAllItems() {
    for (EventPreparationItem* item : _items) item->gameObject()->SetActive(false);
}

void EventPreparationItemsContainer::FixSortingOrder() {
    // Stable, so items with equal indexes keep their present order. Indexes 5, 1, 5 become 1, 5,
    // 5, with the two fives in the order they had, and take sibling places 0, 1 and 2. Inactive
    // items are counted too.
    std::stable_sort(_items.begin(), _items.end(), [](const EventPreparationItem* a, const EventPreparationItem* b) {
        return a->Settings()._sortingIndex < b->Settings()._sortingIndex;
    });
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->gameObject()->SetSiblingIndex(i);
}

const EventPreparationLightingSettings* EventPreparationItemsContainer::CurrentLighting() const {
    const EventPreparationLightingSettings* best = nullptr;
    // The comparison is strict, so of two lightings with the same index the one added first stays
    // in force.
    for (const Lighting& lighting : _currentLightingList)
        if (!best || lighting->_sortingIndex > best->_sortingIndex) best = lighting.get();
    return best;
}

bool EventPreparationItemsContainer::IsLit(const EventPreparationItem& item) const {
    const auto* lighting = CurrentLighting();
    // Strictly below: under a lighting of index 5 an item of index 4 is lit, and one of index 5 is
    // not.
    return lighting && item.Settings()._sortingIndex < lighting->_sortingIndex;
}

// The same rule as IsLit, but for a given lighting. Null means unlit, and callers hand it on to
// SetMaterial to take the tint away.
std::shared_ptr<engine::Material> EventPreparationItemsContainer::LitMaterial(
    const EventPreparationItem& item, const EventPreparationLightingSettings* lighting) const {
    if (!lighting || item.Settings()._sortingIndex >= lighting->_sortingIndex) return nullptr;
    return _currentLightingMaterial;
}

std::vector<EventPreparationItemsContainer::Lighting> EventPreparationItemsContainer::GetLighting(
    const ItemIds& itemIds) const {
    std::vector<Lighting> found;
    ForEachId(itemIds, [&](const std::string& id) {
        // One id list names both items and lightings, so an id without a lighting is normal and
        // simply skipped. The first lighting with the id is taken.
        for (const Lighting& lighting : _lightingSettings)
            if (lighting->_id && *lighting->_id == id) {
                found.push_back(lighting);
                break;
            }
    });
    return found;
}

// Replaces the whole list instead of adding to it, and drops repeats, so a single erase later
// removes a lighting completely.
void EventPreparationItemsContainer::ShowLighting(const ItemIds& itemsIds) {
    _currentLightingList.clear();
    for (Lighting& lighting : GetLighting(itemsIds))
        if (std::find(_currentLightingList.begin(), _currentLightingList.end(), lighting) == _currentLightingList.end())
            _currentLightingList.push_back(std::move(lighting));
    ShowLighting();
}

void EventPreparationItemsContainer::ShowLighting() {
    const EventPreparationLightingSettings* lighting = CurrentLighting();
    EventPreparationField* field = _field.Get();
    // Nothing is on, so the items and the field lose the material altogether rather than keep a
    // neutral tint.
    if (!lighting) {
        for (EventPreparationItem* item : _items) item->SetMaterial(nullptr);
        if (field) field->SetMaterial(nullptr);
        return;
    }
    for (EventPreparationItem* item : _items) item->SetMaterial(LitMaterial(*item, lighting));
    if (field) field->SetMaterial(_currentLightingMaterial);
    // The lit items and the field hold this same material, so one colour change tints them all.
    EventPreparationEffectsHelper::SetColor(_currentLightingMaterial.get(), ToEngineColor(lighting->_color),
                                            engine::Color::Clear(), lighting->_type);
}

void EventPreparationItemsContainer::HideLighting(const ItemIds& itemIds) {
    // Taking off the ruling lighting lets the next highest take over. With indexes 3 and 7 on,
    // removing 7 leaves 3 in force, and items of index 3 to 6 go unlit.
    for (const Lighting& lighting : GetLighting(itemIds)) std::erase(_currentLightingList, lighting);
    ShowLighting();
}

// The list changes now, while the materials change only as the returned sequence plays. Without a
// named lighting there is nothing to animate and no sequence.
std::optional<engine::Sequence> EventPreparationItemsContainer::GetShowLightingTween(const ItemIds& itemIds,
                                                                                     bool isOldAnimation) {
    const std::vector<Lighting> named = GetLighting(itemIds);
    if (named.empty()) return std::nullopt;
    for (const Lighting& lighting : named)
        if (std::find(_currentLightingList.begin(), _currentLightingList.end(), lighting) == _currentLightingList.end())
            _currentLightingList.push_back(lighting);
    return GetLightingTween(isOldAnimation);
}

std::optional<engine::Sequence> EventPreparationItemsContainer::GetHideLightingTween(const ItemIds& itemIds,
                                                                                     bool isOldAnimation) {
    const std::vector<Lighting> named = GetLighting(itemIds);
    if (named.empty()) return std::nullopt;
    // A named lighting that is not on is passed over, but a sequence is still returned.
    for (const Lighting& lighting : named) std::erase(_currentLightingList, lighting);
    return GetLightingTween(isOldAnimation);
}

std::optional<engine::Sequence> EventPreparationItemsContainer::GetLightingTween(bool isOldAnimation) {
    const float d = isOldAnimation ? 1.0f : 0.5f;
    const EventPreparationLightingSettings* current = CurrentLighting();
    engine::Sequence sequence = engine::Tweens::Sequence();
    // The callbacks run later and test this reference first, as the container may be gone by then.
    engine::Ref<EventPreparationItemsContainer> self(this);
    if (!current) {
        // The last lighting off: the tint fades out after a second, then every material goes.
        sequence.SetDelay(1.0f);
        if (auto fade = EventPreparationEffectsHelper::GetColorTween(
                _currentLightingMaterial, engine::Color::Clear(), engine::Color::Clear(), LightingOverlayType::Multiply,
                d, engine::Ease::OutSine))
            sequence.Append(*fade);
        // The materials go only after the fade; removing them earlier would make the tint vanish
        // at once.
        sequence.AppendCallback([self] {
            if (!self) return;
            for (EventPreparationItem* item : self->_items) item->SetMaterial(nullptr);
            if (auto* field = self->_field.Get()) field->SetMaterial(nullptr);
        });
        return sequence;
    }
    // The lighting as it is now; the list may change again before the timeline plays.
    const Lighting target = std::make_shared<const EventPreparationLightingSettings>(*current);
    // Copies the tint in force at build time. Items dropping out need a material of their own,
    // because the shared one moves to the new colour at the same time.
    auto leaving = std::make_shared<engine::Material>(*_currentLightingMaterial, _lightingShader);
    // Starts from the default look rather than the current tint, so newly covered items fade in
    // from there while those already lit go on from their own colour.
    auto entering = _defaultLightingMaterial
                        ? std::make_shared<engine::Material>(*_defaultLightingMaterial, _lightingShader)
                        : std::make_shared<engine::Material>("Lighting", _lightingShader);
    if (isOldAnimation) sequence.SetDelay(1.0f);
    const std::shared_ptr<engine::Material> lit = _currentLightingMaterial;
    // Sorts the items when the sequence plays, so ones added since it was built are included.
    // Going from index 7 to 3, a lit item of index 5 takes leaving and one of index 2 keeps lit;
    // going from 3 to 7, an unlit item of index 5 takes entering.
    sequence.AppendCallback([self, target, leaving, entering, lit] {
        if (!self) return;
        if (auto* field = self->_field.Get()) field->SetMaterial(lit);
        for (EventPreparationItem* item : self->_items) {
            const bool carriesLit = item->Material() == lit;
            // Items the lighting no longer covers fade out of it; the others fade into it.
            if (item->Settings()._sortingIndex >= target->_sortingIndex)
                item->SetMaterial(carriesLit ? leaving : nullptr);
            else if (!carriesLit) item->SetMaterial(entering);
        }
    });
    const engine::Color color = ToEngineColor(target->_color);
    // All three fades run side by side for d seconds, so the callback after them finds them all
    // finished.
    for (auto tween :
         {EventPreparationEffectsHelper::GetColorTween(leaving, engine::Color::Clear(), engine::Color::Clear(),
                                                       LightingOverlayType::Multiply, d, engine::Ease::OutSine),
          EventPreparationEffectsHelper::GetColorTween(entering, color, engine::Color::Clear(), target->_type, d,
                                                       engine::Ease::OutSine),
          EventPreparationEffectsHelper::GetColorTween(lit, color, engine::Color::Clear(), target->_type, d,
                                                       engine::Ease::OutSine)})
        if (tween) sequence.Join(*tween);
    // By now entering and lit have reached the same colour and type, so swapping one for the other
    // does not show. The covered items share a single material again, which ShowLighting counts
    // on.
    sequence.AppendCallback([self, target, lit] {
        if (!self) return;
        for (EventPreparationItem* item : self->_items)
            item->SetMaterial(item->Settings()._sortingIndex < target->_sortingIndex ? lit : nullptr);
    });
    return sequence;
}

void EventPreparationItemsContainer::OnOrientationChanged() {
    // Sizes and positions depend on the field's scale factor and rectangles. Hidden items are
    // updated as well, so GetItem, which does no sizing, can switch them on as they are.
    for (EventPreparationItem* item : _items) item->CalculateSizeDelta();
}

}  // namespace event_preparation
