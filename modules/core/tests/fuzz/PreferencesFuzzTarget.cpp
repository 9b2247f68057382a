// Fuzz entry point: the preferences store's file and the values read out of it. The first byte
// picks the reader, the rest is its input. Neither raises past its documented errors or crashes;
// the store keeps every text value of the file and nothing else, and saves what reads back the
// same; a value that reads as a number or flag writes as a text that reads back to it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/core/DataManagement/IPreferencesStore.hpp"
#include "modules/core/DataManagement/PrefsDataProvider.hpp"
#include "modules/core/DataManagement/ValueText.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

namespace {

// The texts of the file, as the store promises to keep them.
void CheckHolds(const core::FilePreferencesStore& store, const nlohmann::json& file) {
    for (const auto& [key, value] : file.items()) {
        const auto held = store.GetString(key);
        if (value.is_string() ? held != value.get<std::string>() : held.has_value()) fuzz::Broken();
    }
}

void ReadFile(std::string_view text) {
    static const fuzz::ScratchFolder folder("preferences-fuzz");
    const auto path = folder.Path() / "prefs.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const core::FilePreferencesStore store(path);
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object()) return;
    CheckHolds(store, file);
    core::FilePreferencesStore saved(path);
    saved.Save();
    CheckHolds(core::FilePreferencesStore(path), file);
}

template <class T>
void ReadValue(core::IDataProvider& provider, const core::IJsonProvider& json) {
    T value{};
    try {
        value = provider.GetValue<T>("key", T{});
    } catch (const std::exception&) {
        // A text that is not a T is a format error for the caller.
        return;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return;
    }
    if (core::ValueText::Decode<T>(core::ValueText::Encode(value, json), json) != value) fuzz::Broken();
}

void ReadValues(std::string_view text) {
    static const fuzz::ScratchFolder folder("preferences-values-fuzz");
    static const auto json = std::make_shared<core::LibraryJsonProvider>();
    // Never saved: the store is only the provider's memory.
    static const auto store = std::make_shared<core::FilePreferencesStore>(folder.Path() / "never.json");
    static core::PrefsDataProvider provider(json, store);
    store->SetString("key", std::string(text));
    ReadValue<bool>(provider, *json);
    ReadValue<char>(provider, *json);
    ReadValue<std::int32_t>(provider, *json);
    ReadValue<std::int64_t>(provider, *json);
    ReadValue<std::uint32_t>(provider, *json);
    ReadValue<float>(provider, *json);
    ReadValue<double>(provider, *json);
    ReadValue<std::string>(provider, *json);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(std::span<const std::uint8_t>(data + 1, size - 1));
    if (data[0] % 2 == 0) ReadFile(text);
    else ReadValues(text);
    return 0;
}
