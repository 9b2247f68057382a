/*
 * Records a label's starting scale, pivot, anchored position and alignment once, then writes
 * either a mirrored or the recorded layout when the language changes. Start leads to Init, which
 * must take the record before OnLanguageChange first runs, since both branches there compute from
 * it. The connection made at the end of Init repeats that step until OnDestroy drops it.
 */
#include "modules/tournaments/UI/TournamentsSimpleLocalizedLabelFont.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace tournaments {

void TournamentsSimpleLocalizedLabelFont::Start() { Init(); }

void TournamentsSimpleLocalizedLabelFont::Init() {
    // Init is public and Start calls it as well; a second pass could record an already mirrored
    // layout as the default.
    if (_isInitialized) return;
    _isInitialized = true;
    auto* label = GetComponent<engine::Label>();
    // The search through children runs just for an inactive object; with no label found, the
    // transform can still be mirrored.
    if (!label && !gameObject()->activeInHierarchy()) label = gameObject()->GetComponentInChildren<engine::Label>(true);
    _textField = label;
    _defaultScale = transform()->localScale();
    if (auto* rect = engine::RectTransform::Of(transform())) {
        _pivots = rect->pivot();
        _anchoredPosition = rect->anchoredPosition();
    }
    if (label) _defaultAnchor = label->alignment();
    auto* localization = localization::LocalizationControllerBase::Instance();
    OnLanguageChange();
    if (localization) language_ = localization->OnLanguageChange.Connect([this] { OnLanguageChange(); });
}

void TournamentsSimpleLocalizedLabelFont::OnLanguageChange() {
    if (!NeedArabicScaleInverse) return;
    auto* localization = localization::LocalizationControllerBase::Instance();
    const bool arabic = localization && localization->IsArabic();
    auto* rect = engine::RectTransform::Of(transform());
    auto* label = _textField.Get();
    if (arabic) {
        if (label)
            label->SetAlignment(localization::ArabicLabelTextHelper::InvertHorizontalTextAlignment(_defaultAnchor));
        // Negating the recorded scale, not the current one, keeps a repeated Arabic call from
        // flipping the label back.
        transform()->SetLocalScale({-_defaultScale.x, _defaultScale.y, _defaultScale.z});
        if (rect) {
            // The pivot is reflected across the middle: 0.2 becomes 0.8, and 0.5 stays.
            rect->SetPivot({1 - _pivots.x, _pivots.y});
            rect->SetAnchoredPosition(
                {NeedInversePosition ? -_anchoredPosition.x : _anchoredPosition.x, _anchoredPosition.y});
        }
        return;
    }
    if (label) label->SetAlignment(_defaultAnchor);
    transform()->SetLocalScale(_defaultScale);
    if (rect) {
        rect->SetPivot(_pivots);
        rect->SetAnchoredPosition(_anchoredPosition);
    }
}

void TournamentsSimpleLocalizedLabelFont::OnDestroy() {
    language_.Disconnect();
    engine::Component::OnDestroy();
}

}  // namespace tournaments
