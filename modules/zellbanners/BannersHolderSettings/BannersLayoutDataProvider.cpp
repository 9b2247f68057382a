/*
 * Derives the carousel's geometry in a chain: settings, then banners per screen, then banner size,
 * then side padding, then content length. Each step reads the cached results of the earlier ones,
 * and the viewport width is read afresh whenever a step is computed. An orientation change drops
 * the whole chain, a change in the number of banners only its last two links.
 */
#include "modules/zellbanners/BannersHolderSettings/BannersLayoutDataProvider.hpp"

#include <algorithm>
#include <cmath>

namespace zellbanners {

void BannersLayoutDataProvider::Initialize(const DeviceSpecificBannersLayoutSettings* settings,
                                           std::shared_ptr<IBannersCountProvider> countProvider,
                                           engine::RectTransform* viewport) {
    // Must come first: the token belongs to the old count provider, which is replaced below.
    Dispose();
    activeBannersCount_ = countProvider ? countProvider->ActiveBannersCount() : 0;
    viewport_ = viewport;
    settingsSet_ = settings;
    countProvider_ = std::move(countProvider);
    // The order matters, as each initial value is computed at once from the caches assigned before
    // it.
    activeSettings_ = {GetActiveSettings(), [this] { return GetActiveSettings(); }};
    referencedBannersCount_ = {GetTargetScreenBannersCount(), [this] { return GetTargetScreenBannersCount(); }};
    bannerSize_ = {GetBannerSize(), [this] { return GetBannerSize(); }};
    padding_ = {GetDynamicPadding(), [this] { return GetDynamicPadding(); }};
    contentSize_ = {GetContentSize(), [this] { return GetContentSize(); }};
    if (countProvider_) {
        countToken_ =
            countProvider_->ActiveBannersCountChanged.Add([this](int count) { OnBannersCountChanged(count); });
        subscribed_ = true;
    }
}

void BannersLayoutDataProvider::Dispose() {
    if (subscribed_ && countProvider_) countProvider_->ActiveBannersCountChanged.Remove(countToken_);
    subscribed_ = false;
}

BannersLayoutSettings BannersLayoutDataProvider::GetActiveSettings() const {
    return settingsSet_ ? settingsSet_->Value() : BannersLayoutSettings();
}

float BannersLayoutDataProvider::ViewportWidth() const {
    const auto* viewport = viewport_.Get();
    return viewport ? viewport->rect().width : 0.0f;
}

// With a viewport of 1000, padding 20, spacing 10, preferred width 200 and at most 5 banners, the
// room is 920 and the pitch 210, so 4 banners fit.
int BannersLayoutDataProvider::GetTargetScreenBannersCount() {
    const BannersLayoutSettings& s = activeSettings_.Value();
    // At least one banner: a count of 0 (or below) would give no finite banner width.
    if (!s.DynamicReferencedBannersCount()) return std::max(1, s.ReferencedBannersCount());
    const int m = s.MaxReferencedBannersCount();
    const float pitch = s.Spacing() + s.PreferredSize().x;
    const float room = ViewportWidth() - 2 * s.HorizontalPadding() - s.Spacing() * static_cast<float>(m - 1);
    // A pitch of 0 fits any number of banners: the upper bound decides.
    const float n = pitch > 0 ? std::floor(room / pitch) : static_cast<float>(m);
    const float bounded = std::min(static_cast<float>(m), std::isfinite(n) ? n : static_cast<float>(m));
    // The lower bound is applied before the cast: a viewport of width 0 can make `n` negative and
    // still yields 1.
    return std::max(1, static_cast<int>(std::max(bounded, 1.0f)));
}

// The preferred width is a ceiling: in the example above the fit is 950 / 4 = 237.5, so the banner
// stays at 200. The height is not fitted.
engine::Vector2 BannersLayoutDataProvider::GetBannerSize() {
    const BannersLayoutSettings& s = activeSettings_.Value();
    const int r = referencedBannersCount_.Value();
    const float fit = (ViewportWidth() - 2 * s.HorizontalPadding() - s.Spacing()) / static_cast<float>(r);
    return {std::max(0.0f, std::min(s.PreferredSize().x, fit)), s.PreferredSize().y};
}

// Centres the banners when they do not fill the viewport: 3 banners of 200 with spacing 10 leave
// 380 of 1000, so 190 on each side. The settings' padding is the least it returns.
float BannersLayoutDataProvider::GetDynamicPadding() {
    const BannersLayoutSettings& s = activeSettings_.Value();
    const int n = std::min(referencedBannersCount_.Value(), activeBannersCount_);
    float rest = ViewportWidth() - bannerSize_.Value().x * static_cast<float>(n);
    if (n > 0) rest -= s.Spacing() * static_cast<float>(n - 1);
    return std::max(s.HorizontalPadding(), rest / 2);
}

// Every banner brings one spacing and the last one's is taken off again: 380 + 210 * 3 - 10 =
// 1000.
float BannersLayoutDataProvider::GetContentSize() {
    return 2 * padding_.Value() +
           (activeSettings_.Value().Spacing() + bannerSize_.Value().x) * static_cast<float>(activeBannersCount_) -
           activeSettings_.Value().Spacing();
}

void BannersLayoutDataProvider::SetDirty() {
    activeSettings_.SetDirty();
    referencedBannersCount_.SetDirty();
    bannerSize_.SetDirty();
    padding_.SetDirty();
    contentSize_.SetDirty();
}

// Settings, banners per screen and banner size do not depend on the active count, so their caches
// stay.
void BannersLayoutDataProvider::OnBannersCountChanged(int count) {
    activeBannersCount_ = count;
    padding_.SetDirty();
    contentSize_.SetDirty();
}

}  // namespace zellbanners
