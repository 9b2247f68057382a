/*
 * Compares configuration records by value, finds packages by type, and gives the null checks and
 * copies for configurations and events. A configuration comparison walks downwards: events are
 * paired through SameElements, whose equality callback compares two events and uses SameElements
 * again for their packages, awards and avatars. The record comparisons take pointers and treat two
 * nulls as equal and a single null as different. No state is kept between calls.
 */
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace events_core {

namespace {

// Whether two lists hold the same elements in any order. Each element of the first takes an equal
// one of the second that no earlier element took: matched only by the first with the same id,
// two entries sharing an id would take the same partner, and a list would differ from itself.
// Equality is a value equality, so taking the first free equal partner never spoils a match.
template <class T, class Id, class Equal>
bool SameElements(std::span<const T> a, std::span<const T> b, Id id, Equal equal) {
    // Equal sizes make a one-way pass enough: if each element of a takes its own partner, none of
    // b can be left over.
    if (a.size() != b.size()) return false;
    // Lists already in the same order finish in this loop without building the map. For ids 1,2,3
    // against 1,3,2 it stops at 1, and only the last two positions go on to be matched by id.
    std::size_t same = 0;
    while (same < a.size() && equal(&a[same], &b[same])) ++same;
    if (same == a.size()) return true;
    // Unmatched elements of the second, by id; each is dropped from its group once taken.
    std::map<std::uint32_t, std::vector<std::size_t>> free;
    // Groups hold indexes into b rather than copies. Elements sharing an id share a group, so the
    // id only narrows the search and equal still decides.
    for (std::size_t j = same; j < b.size(); ++j) free[id(b[j])].push_back(j);
    for (std::size_t i = same; i < a.size(); ++i) {
        const auto group = free.find(id(a[i]));
        if (group == free.end()) return false;
        auto& candidates = group->second;
        const auto partner =
            std::find_if(candidates.begin(), candidates.end(), [&](std::size_t j) { return equal(&a[i], &b[j]); });
        if (partner == candidates.end()) return false;
        // A taken partner must leave the group. With entries X,X against X,Y under one id, the
        // prefix loop pairs the first X, the second finds only Y, and the lists differ; X,X,Y
        // against X,Y,Y fails the same way once Y is the only kind left for X.
        candidates.erase(partner);
    }
    return true;
}

template <class T, class Id, class Equal>
bool SameElements(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b, Id id, Equal equal) {
    // An absent list equals only another absent list; absent against present but empty is a
    // difference.
    if (!a.has_value() && !b.has_value()) return true;
    if (!a.has_value() || !b.has_value()) return false;
    return SameElements(std::span<const T>(*a), std::span<const T>(*b), id, equal);
}

// Absent bytes become an empty span, so for the configuration bytes absent and empty compare
// equal, unlike the lists above. The span borrows from the optional and must not outlive it.
std::span<const std::uint8_t> View(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return {};
    return {bytes->data(), bytes->size()};
}

}  // namespace

// Checks only that the pointer is set, not the contents. Success clears error, so a message left
// from an earlier call does not survive.
bool MasterConfigExt::IsValid(const MasterConfig* config, std::optional<std::string>& error) {
    if (config == nullptr) {
        error = "config is null";
        return false;
    }
    error.reset();
    return true;
}

bool MasterConfigExt::IsEquals(const MasterConfig* config1, const MasterConfig* config2) {
    // A null configuration and one without Content count as the same empty state. A present but
    // empty event list is not that state, so it differs from both.
    const bool firstEmpty = config1 == nullptr || !config1->Content.has_value();
    const bool secondEmpty = config2 == nullptr || !config2->Content.has_value();
    if (firstEmpty) return secondEmpty;
    if (secondEmpty) return false;
    const auto& first = *config1->Content;
    const auto& second = *config2->Content;
    return SameElements(
        std::span<const MasterConfigEvent>(first), std::span<const MasterConfigEvent>(second),
        [](const MasterConfigEvent& ev) { return ev.Meta.EventId; }, MasterConfigEventExt::IsEquals);
}

bool MasterConfigEventExt::IsValid(const MasterConfigEvent* ev, std::optional<std::string>& error) {
    // The meta is held inline, so an event that exists always has one.
    if (ev == nullptr) {
        error = "event is null";
        return false;
    }
    error.reset();
    return true;
}

bool MasterConfigEventExt::IsEquals(const MasterConfigEvent* ev1, const MasterConfigEvent* ev2) {
    // With at least one pointer null, comparing the pointers is true only when both are null.
    if (ev1 == nullptr || ev2 == nullptr) return ev1 == ev2;
    if (!MasterConfigEventMetaExt::IsEquals(&ev1->Meta, &ev2->Meta)) return false;
    if (!SameElements(
            ev1->Packages, ev2->Packages, [](const MasterConfigEventPackage& p) { return p.PackageId; },
            MasterConfigEventPackageExt::IsEquals))
        return false;
    if (!SameElements(
            ev1->Awards, ev2->Awards, [](const MasterConfigEventAward& a) { return a.AwardId; },
            MasterConfigEventAwardExt::IsEquals))
        return false;
    if (!SameElements(
            ev1->Avatars, ev2->Avatars, [](const MasterConfigEventAvatar& a) { return a.AvatarId; },
            MasterConfigEventAvatarExt::IsEquals))
        return false;
    // Compared byte for byte without decoding, so two encodings of the same settings would count
    // as different.
    return ByteArrayCompare(View(ev1->SpecificConfigData), View(ev2->SpecificConfigData));
}

std::optional<MasterConfigEvent> MasterConfigEventExt::CreateCopy(const MasterConfigEvent* ev) {
    if (ev == nullptr) return std::nullopt;
    // Value records: every part is a fresh copy, the configuration bytes included.
    return *ev;
}

bool MasterConfigEventExt::ByteArrayCompare(std::span<const std::uint8_t> a1, std::span<const std::uint8_t> a2) {
    // The empty check keeps memcmp from getting the null data pointer an empty span may carry,
    // which is undefined even for zero bytes.
    return a1.size() == a2.size() && (a1.empty() || std::memcmp(a1.data(), a2.data(), a1.size()) == 0);
}

bool MasterConfigEventMetaExt::IsEquals(const MasterConfigEventMeta* meta1, const MasterConfigEventMeta* meta2) {
    if (meta1 == nullptr || meta2 == nullptr) return meta1 == meta2;
    if (meta1->EventType != meta2->EventType || meta1->EventId != meta2->EventId ||
        meta1->UpdatedAtUnix != meta2->UpdatedAtUnix || meta1->AnalyticsId != meta2->AnalyticsId ||
        meta1->DurationSec != meta2->DurationSec)
        return false;
    const auto& c1 = meta1->StartConditions;
    const auto& c2 = meta2->StartConditions;
    if (!c1.has_value() || !c2.has_value()) return c1.has_value() == c2.has_value();
    // Keys in a map are unique, so with equal sizes finding each key of the first in the second
    // also proves that the second has no extra key.
    if (c1->size() != c2->size()) return false;
    for (const auto& [key, value] : *c1) {
        const auto found = c2->find(key);
        if (found == c2->end() || found->second != value) return false;
    }
    return true;
}

bool MasterConfigEventPackageExt::IsEquals(const MasterConfigEventPackage* package1,
                                           const MasterConfigEventPackage* package2) {
    if (package1 == nullptr || package2 == nullptr) return package1 == package2;
    return package1->PackageType == package2->PackageType && package1->PackageId == package2->PackageId &&
           package1->UpdatedAtUnix == package2->UpdatedAtUnix && package1->SizeBytes == package2->SizeBytes &&
           package1->Url == package2->Url && package1->Crc == package2->Crc;
}

// The result points into the caller's collection and is valid only while that vector lives and is
// not reallocated.
const MasterConfigEventPackage* MasterConfigEventPackageExt::GetPackage(
    const std::optional<std::vector<MasterConfigEventPackage>>& packages, EventPackageType type) {
    if (!packages) return nullptr;
    return GetPackage(std::span<const MasterConfigEventPackage>(*packages), type);
}

const MasterConfigEventPackage* MasterConfigEventPackageExt::GetPackage(
    std::span<const MasterConfigEventPackage> packages, EventPackageType type) {
    // Records keep the type as a plain number, so the enumerator is converted for the comparison.
    // When several packages share a type, the earliest in the list wins.
    for (const auto& package : packages)
        if (package.PackageType == static_cast<std::uint32_t>(type)) return &package;
    return nullptr;
}

bool MasterConfigEventAwardExt::IsEquals(const MasterConfigEventAward* award1, const MasterConfigEventAward* award2) {
    if (award1 == nullptr || award2 == nullptr) return award1 == award2;
    return award1->AwardId == award2->AwardId && award1->Value == award2->Value;
}

bool MasterConfigEventAvatarExt::IsEquals(const MasterConfigEventAvatar* avatar1,
                                          const MasterConfigEventAvatar* avatar2) {
    if (avatar1 == nullptr || avatar2 == nullptr) return avatar1 == avatar2;
    return avatar1->AvatarId == avatar2->AvatarId && avatar1->Value == avatar2->Value;
}

}  // namespace events_core
