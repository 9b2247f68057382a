/*
 * Turns a language file, either JSON text or a binary container, into a key-to-text table, and
 * writes the binary form. Both parsers fill a local object, run BuildTable on it and hand it out
 * only once that succeeds, so a failed parse leaves the result empty and an error text set. The
 * binary schema stores just the list; the dictionary is rebuilt on every parse, and the two flags
 * come from the caller.
 */
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"

namespace localization {

// A read can succeed and still yield no object; that counts as failure too, so after true the
// caller may dereference data.
bool LocalizationDataSerializer::TryDeserialize(serializer::ConstBytes bytes, std::optional<LocalizationData>& data) {
    std::optional<base::Error> error;
    if (!LocalizationDataGeneratedContainer::DeserializeContainerSafe(bytes, data, error)) return false;
    return data.has_value();
}

// A failure is reported only as an empty vector and its error is dropped, so callers should check
// for empty before storing the result.
std::vector<std::uint8_t> LocalizationDataSerializer::Serialize(const LocalizationData& data) {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    if (!LocalizationDataGeneratedContainer::SerializeContainerSafe(data, bytes, error)) return {};
    return bytes;
}

bool LocalizationDataSerializerFacade::TryDeserialize(serializer::ConstBytes bytes,
                                                      std::optional<LocalizationData>& data) {
    if (!LocalizationDataSerializer::TryDeserialize(bytes, data)) return false;
    // The container writes an empty list and an absent one alike (a count of 0), so a language
    // file packed from an empty list must read back as that empty list.
    if (!data->LocalizationList) data->LocalizationList.emplace();
    // Only values are filled in. An absent key stays absent, and BuildTable later rejects it.
    for (auto& item : *data->LocalizationList)
        if (!item.Value) item.Value = std::string();
    return true;
}

std::vector<std::uint8_t> LocalizationDataSerializerFacade::Serialize(const LocalizationData& data) {
    return LocalizationDataSerializer::Serialize(data);
}

// Throws on an absent list, an absent key or a repeated key. The dictionary may then be half
// filled: for keys a, b, a it holds a and b, and the flags keep their old values.
void LocalizationTextFileUtils::BuildTable(LocalizationData& data, bool isArabic, bool isDefault) {
    if (!data.LocalizationList) throw base::ArgumentNullException("LocalizationList");
    data.LocalizationDictionary.clear();
    for (const auto& item : *data.LocalizationList) {
        if (!item.Key) throw base::ArgumentNullException("key");
        // try_emplace leaves an existing entry untouched and returns false in second, which is how
        // a duplicate is noticed. The value fallback matters for JSON input, whose absent values
        // are not replaced beforehand.
        if (!data.LocalizationDictionary.try_emplace(*item.Key, item.Value.value_or("")).second)
            throw base::ArgumentException("An item with the same key has already been added. Key: " + *item.Key);
    }
    data.IsArabic = isArabic;
    data.IsDefault = isDefault;
}

namespace {
std::string FullText(const std::exception& e) {
    if (const auto* own = dynamic_cast<const base::Exception*>(&e))
        return std::string(own->TypeName()) + ": " + own->what();
    return e.what();
}
}  // namespace

bool LocalizationTextFileUtils::TryParse(std::string_view text, bool isArabic, bool isDefault,
                                         std::optional<LocalizationData>& data, std::string& error) {
    data.reset();
    try {
        if (text.size() > Constants::MaxJsonFileBytes)
            throw base::ArgumentException("The language file is larger than " +
                                          std::to_string(Constants::MaxJsonFileBytes) + " bytes");
        const nlohmann::json root = nlohmann::json::parse(text);
        if (!root.is_object()) throw base::ArgumentException("The language file is not a JSON object");
        LocalizationData parsed;
        // A missing list keeps the default empty one and parses to an empty table, while an
        // explicit null clears it and makes BuildTable throw.
        if (root.contains("LocalizationList")) {
            const auto& list = root["LocalizationList"];
            if (list.is_null()) {
                parsed.LocalizationList.reset();
            } else {
                if (!list.is_array()) throw base::ArgumentException("\"LocalizationList\" is not an array");
                for (const auto& entry : list) {
                    if (!entry.is_object())
                        throw base::ArgumentException("an item of \"LocalizationList\" is not an object");
                    LocalizationItem item;
                    // A key or value that is neither null nor a string, such as 5, makes get
                    // throw, which fails the whole file.
                    if (entry.contains("Key") && !entry["Key"].is_null()) item.Key = entry["Key"].get<std::string>();
                    if (entry.contains("Value") && !entry["Value"].is_null())
                        item.Value = entry["Value"].get<std::string>();
                    parsed.LocalizationList->push_back(std::move(item));
                }
            }
        }
        BuildTable(parsed, isArabic, isDefault);
        data = std::move(parsed);
        error.clear();
        return true;
    } catch (const std::exception& e) { error = FullText(e); } catch (...) {
        error = "unknown failure";
    }
    data.reset();
    return false;
}

bool LocalizationTextFileUtils::TryParse(serializer::ConstBytes bytes, bool isArabic, bool isDefault,
                                         std::optional<LocalizationData>& data, std::string& error) {
    data.reset();
    std::optional<LocalizationData> read;
    if (!LocalizationDataSerializerFacade::TryDeserialize(bytes, read)) {
        error = "Can't deserialize bytes with zell serializer";
        return false;
    }
    try {
        BuildTable(*read, isArabic, isDefault);
    } catch (const std::exception& e) {
        error = FullText(e);
        return false;
    }
    data = std::move(read);
    error.clear();
    return true;
}

}  // namespace localization
