/*
 * Supplies the shared pieces for localization tests: a recorder for analytics events, builders
 * that turn key and value pairs into in-memory language files, and a device with fixed languages.
 * Files are encoded by the real serializer, so tests read the same format as production code. A
 * ScopedAnalytics must be created before the code whose reports are wanted, because it swaps the
 * global analytics implementation for as long as it lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"
#include "modules/localization/Parts/Providers/LanguageDetector.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace localization_test {

using namespace localization;

// The analytics events sent while it lives, as (event id, parameters in order).
class AnalyticsCapture : public wrappers::IAnalytics {
public:
    struct Event {
        std::string id;
        nlohmann::ordered_json params;
    };
    // Common parameters are dropped, so a recorded event holds just what its sender passed and can
    // be compared exactly.
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        // Parsing throws if the sender's text is not valid JSON, so a malformed report fails the
        // test.
        events.push_back({std::string(eventId), nlohmann::ordered_json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
    std::vector<Event> events;
};

class ScopedAnalytics {
public:
    ScopedAnalytics() : capture(std::make_shared<AnalyticsCapture>()) {
        wrappers::QuorvantaAnalytics::SetImplementation(capture);
    }
    // Restores no earlier implementation, it just clears the current one. Scopes therefore must
    // not be nested: after the inner one ends, the outer one would record nothing more.
    ~ScopedAnalytics() { wrappers::QuorvantaAnalytics::SetImplementation(nullptr); }
    std::vector<AnalyticsCapture::Event>& events() { return capture->events; }
    // The localization module's reports only.
    std::vector<nlohmann::ordered_json> Localization() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : capture->events)
            if (e.params.value("module", "") == "localization") out.push_back(e.params);
        return out;
    }
    std::shared_ptr<AnalyticsCapture> capture;
};

using Items = std::vector<std::pair<std::string, std::string>>;

// Items are written in the given order with repeated and empty keys kept, which lets tests build
// files that the reader must refuse. It relies on a default LocalizationData already holding a
// list.
inline std::vector<std::uint8_t> Binary(const Items& items) {
    LocalizationData data;
    for (const auto& [k, v] : items) data.LocalizationList->push_back({k, v});
    return LocalizationDataSerializerFacade::Serialize(data);
}

inline std::shared_ptr<LocalizationTextLabelFile> File(std::vector<LocalizationLanguage> languages, std::string code,
                                                       const Items& items, bool isDefault = false,
                                                       bool isArabic = false, std::string name = "") {
    // The name has to be taken from the code here, before the code is moved away below. Note the
    // flag order too: this helper takes isDefault first, the constructor takes isArabic first.
    if (name.empty()) name = code;
    auto asset = std::make_shared<TextAsset>(TextAsset{name, Binary(items)});
    return std::make_shared<LocalizationTextLabelFile>(std::move(languages), std::move(code), TextAssetReference(asset),
                                                       isArabic, isDefault);
}

inline std::shared_ptr<LocalizationLabelFiles> Files(std::vector<std::shared_ptr<LocalizationTextLabelFile>> list) {
    auto files = std::make_shared<LocalizationLabelFiles>();
    files->FilesList = std::move(list);
    return files;
}

inline LocalizationLanguage Lang(std::optional<std::string> code, std::optional<std::string> country = std::nullopt,
                                 std::optional<std::string> script = std::nullopt) {
    return LocalizationLanguage(std::move(code), std::move(country), std::move(script));
}

// Device utilities that prefer the given languages.
class FixedDeviceLanguages : public wrappers::testing::FakeZellUtils {
public:
    explicit FixedDeviceLanguages(std::vector<Language> languages) : FakeZellUtils(std::move(languages)) {}
};

}  // namespace localization_test
