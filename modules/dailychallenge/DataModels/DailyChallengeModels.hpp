/*
 * Plain records for the player's progress, the content service's answer and the pack cache, each
 * with a schema that tells the serializer which members to store. The progress record holds months
 * by key; the answer holds content entries that point to packs by file id, and the saved content
 * state wraps that answer. The answer also carries two lookup maps outside its schema, so
 * PrepareDictionary must run after the arrays are loaded or changed.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/Schema.hpp"

namespace dailychallenge {

// Progress of one month: entry i of `Days` is day i + 1, 0 to 1.
struct DailyChallengeMonthDataModel {
    std::uint32_t Key = 0;
    bool IsAwardReceived = false;
    bool IsCompletedMonth = false;
    // No array and an empty array are different states, and both survive in the model. Code that
    // reads a day must check that the array exists and that index day - 1 is inside it.
    std::optional<std::vector<float>> Days;

    // Days are compared as exact floats and in number, so a month without an array differs from
    // one whose array is empty.
    friend bool operator==(const DailyChallengeMonthDataModel&, const DailyChallengeMonthDataModel&) = default;

    // Each field number is bound to a member by pointer, so the order of the declarations above
    // doesn't decide the numbering. A new member is not stored until it is listed here.
    static constexpr auto SerializerSchema() {
        return serializer::Class("DailyChallengeMonthDataModel", 3,
                                 serializer::Field<1>(&DailyChallengeMonthDataModel::Key),
                                 serializer::Field<2>(&DailyChallengeMonthDataModel::IsAwardReceived),
                                 serializer::Field<3>(&DailyChallengeMonthDataModel::IsCompletedMonth),
                                 serializer::Field<4>(&DailyChallengeMonthDataModel::Days));
    }
};

// The player's record: install date, first month, tutorial flag, progress by month key.
struct DailyChallengeModuleDataModel {
    std::uint32_t InstallDate = 0;
    std::uint32_t FirstMonthDate = 0;
    bool IsTutorialShown = false;
    // Ascending month key is the order months are walked and written in.
    std::optional<std::map<std::uint32_t, DailyChallengeMonthDataModel>> Months;

    // This goes through all months: two records are equal only with the same keys and equal month
    // entries under them.
    friend bool operator==(const DailyChallengeModuleDataModel&, const DailyChallengeModuleDataModel&) = default;

    // The records with a container attribute are the ones DailyChallengeSerializer lists as its
    // types. Month, content and file records have none and are stored only inside those.
    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("DailyChallengeModuleDataModel", 2,
                                 serializer::Field<1>(&DailyChallengeModuleDataModel::InstallDate),
                                 serializer::Field<2>(&DailyChallengeModuleDataModel::FirstMonthDate),
                                 serializer::Field<3>(&DailyChallengeModuleDataModel::IsTutorialShown),
                                 serializer::Field<4>(&DailyChallengeModuleDataModel::Months));
    }
};

// One month of the content service: its pack and its cup.
struct DailyChallengeBackendContentModel {
    // A Unix timestamp. CompareTo uses only its year and month, while ContentDictionary uses the
    // whole value as its key.
    std::uint32_t Date = 0;
    // Names the pack through DailyChallengeBackendFileModel::FileId, which is the key of
    // FilesDictionary.
    std::uint32_t FileId = 0;
    std::uint32_t AwardId = 0;
    std::uint32_t UpdatedAt = 0;

    // Stricter than CompareTo: two entries of one month that differ only in UpdatedAt tie when
    // sorted but are not equal here.
    friend bool operator==(const DailyChallengeBackendContentModel&,
                           const DailyChallengeBackendContentModel&) = default;

    static constexpr auto SerializerSchema() {
        return serializer::Class("DailyChallengeBackendContentModel", 102,
                                 serializer::Field<1>(&DailyChallengeBackendContentModel::Date),
                                 serializer::Field<2>(&DailyChallengeBackendContentModel::FileId),
                                 serializer::Field<3>(&DailyChallengeBackendContentModel::AwardId),
                                 serializer::Field<4>(&DailyChallengeBackendContentModel::UpdatedAt));
    }
    // Later months sort first; entries of one month are equal.
    int CompareTo(const DailyChallengeBackendContentModel& other) const;
};

// One month pack: its path below a CDN base and its CRC-32.
struct DailyChallengeBackendFileModel {
    std::uint32_t FileId = 0;
    // Only the part below a base address; the bases come separately in the response's Cdn list.
    std::string Url;
    std::uint32_t Crc = 0;
    std::uint32_t UpdatedAt = 0;

    friend bool operator==(const DailyChallengeBackendFileModel&, const DailyChallengeBackendFileModel&) = default;

    static constexpr auto SerializerSchema() {
        return serializer::Class("DailyChallengeBackendFileModel", 103,
                                 serializer::Field<1>(&DailyChallengeBackendFileModel::FileId),
                                 serializer::Field<2>(&DailyChallengeBackendFileModel::Url),
                                 serializer::Field<3>(&DailyChallengeBackendFileModel::Crc),
                                 serializer::Field<4>(&DailyChallengeBackendFileModel::UpdatedAt));
    }
};

// The content service's answer.
struct DailyChallengeBackendResponseModel {
    // Content and Files are needed together: if either is absent, PrepareDictionary leaves both
    // maps empty, even when the other array has entries.
    std::optional<std::vector<DailyChallengeBackendContentModel>> Content;
    std::optional<std::vector<DailyChallengeBackendFileModel>> Files;
    std::optional<std::vector<std::string>> Cdn;
    bool IsRepeatable = false;
    // Built by PrepareDictionary, never stored.
    std::map<std::uint32_t, DailyChallengeBackendFileModel> FilesDictionary;
    // Holds copies keyed by the exact Date, so a later change to the arrays doesn't show until
    // PrepareDictionary runs again. Two entries with different timestamps in one month both stay,
    // under separate keys.
    std::map<std::uint32_t, DailyChallengeBackendContentModel> ContentDictionary;

    static constexpr serializer::ContainerAttribute SerializerContainer{100, 1};
    static constexpr auto SerializerSchema() {
        // The two dictionaries are left out on purpose of the stored fields, as they can be
        // rebuilt from Content and Files. DailyChallengeDataProvider::GetBackendData does that
        // after loading.
        return serializer::Class("DailyChallengeBackendResponseModel", 101,
                                 serializer::Field<1>(&DailyChallengeBackendResponseModel::Content),
                                 serializer::Field<2>(&DailyChallengeBackendResponseModel::Files),
                                 serializer::Field<3>(&DailyChallengeBackendResponseModel::Cdn),
                                 serializer::Field<4>(&DailyChallengeBackendResponseModel::IsRepeatable));
    }

    // One key per FileId and per Date in array order, the first of a duplicated key winning;
    // both empty unless both arrays exist.
    void PrepareDictionary();
};

// The saved content-service state.
struct DailyChallengeBackendDataModel {
    // Held by value, so saving this record stores the whole answer with it. The same type is also
    // listed in the serializer on its own.
    DailyChallengeBackendResponseModel Response;
    std::uint32_t ServerTime = 0;
    std::string ResponseEtag;

    static constexpr serializer::ContainerAttribute SerializerContainer{4, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("DailyChallengeBackendDataModel", 5,
                                 serializer::Field<1>(&DailyChallengeBackendDataModel::Response),
                                 serializer::Field<2>(&DailyChallengeBackendDataModel::ServerTime),
                                 serializer::Field<3>(&DailyChallengeBackendDataModel::ResponseEtag));
    }
};

// The pack-cache index.
struct DailyChallengeCacheManagerDataModel {
    // All three maps are optional, so a record can tell a map that was never made from one that is
    // empty; check before looking anything up.
    std::optional<std::map<std::uint32_t, DailyChallengeBackendFileModel>> CachedFiles;
    std::optional<std::map<std::uint32_t, DailyChallengeBackendContentModel>> CachedContent;
    std::optional<std::map<std::uint32_t, DailyChallengeBackendContentModel>> CachedContentToUpdate;

    static constexpr serializer::ContainerAttribute SerializerContainer{6, 1};
    static constexpr auto SerializerSchema() {
        // The numbers used are 1, 3 and 4, so a field's number can't be worked out from its
        // position among the members.
        return serializer::Class("DailyChallengeCacheManagerDataModel", 7,
                                 serializer::Field<1>(&DailyChallengeCacheManagerDataModel::CachedFiles),
                                 serializer::Field<3>(&DailyChallengeCacheManagerDataModel::CachedContent),
                                 serializer::Field<4>(&DailyChallengeCacheManagerDataModel::CachedContentToUpdate));
    }
};

}  // namespace dailychallenge
