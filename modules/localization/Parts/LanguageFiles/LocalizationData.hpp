#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/localization/Constants.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

namespace localization {

struct LocalizationItem {
    std::optional<std::string> Key;
    std::optional<std::string> Value;

    // Items are the same item when their keys are.
    friend bool operator==(const LocalizationItem& a, const LocalizationItem& b) { return a.Key == b.Key; }
    std::size_t Hash() const { return Key ? std::hash<std::string>{}(*Key) : 0; }

    static constexpr auto SerializerSchema() {
        return serializer::Class("LocalizationItem", Constants::DataModel::LocalizationItemClassId,
                                 serializer::Field<1>(&LocalizationItem::Key),
                                 serializer::Field<2>(&LocalizationItem::Value));
    }
};

// One language's key table: the stored list, and the map built from it by the parsers.
struct LocalizationData {
    std::optional<serializer::List<LocalizationItem>> LocalizationList = serializer::List<LocalizationItem>{};
    std::map<std::string, std::string> LocalizationDictionary;
    bool IsArabic = false;
    bool IsDefault = false;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::DataModel::LocalizationDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("LocalizationData", Constants::DataModel::LocalizationDataClassId,
                                 serializer::Field<1>(&LocalizationData::LocalizationList));
    }
};

using LocalizationDataGeneratedContainer = serializer::GeneratedContainerV1<LocalizationData>;
using LocalizationDataGeneratedClass = serializer::GeneratedClassV1<LocalizationData>;
using LocalizationItemGeneratedClass = serializer::GeneratedClassV1<LocalizationItem>;

// The binary language file's reader and writer.
struct LocalizationDataSerializerFacade {
    // Absent values read back as "", and an absent list as an empty one.
    [[nodiscard]] static bool TryDeserialize(serializer::ConstBytes bytes, std::optional<LocalizationData>& data);
    static std::vector<std::uint8_t> Serialize(const LocalizationData& data);
};

// The same without the replacement of absent values.
struct LocalizationDataSerializer {
    [[nodiscard]] static bool TryDeserialize(serializer::ConstBytes bytes, std::optional<LocalizationData>& data);
    static std::vector<std::uint8_t> Serialize(const LocalizationData& data);
};

struct LocalizationTextFileUtils {
    // JSON {"LocalizationList":[{"Key":..,"Value":..}]}; false with the failure's text.
    [[nodiscard]] static bool TryParse(std::string_view text, bool isArabic, bool isDefault,
                                       std::optional<LocalizationData>& data, std::string& error);
    // A binary container.
    [[nodiscard]] static bool TryParse(serializer::ConstBytes bytes, bool isArabic, bool isDefault,
                                       std::optional<LocalizationData>& data, std::string& error);
    // Builds the key map from the list; a repeated or absent key fails with its text.
    static void BuildTable(LocalizationData& data, bool isArabic, bool isDefault);
};

}  // namespace localization
