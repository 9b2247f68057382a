#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleRecords.hpp"
#include "modules/localdatastorage/DataWrappers/StopSafeDataWrapper.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_map {

// Where the map module keeps its records.
struct MapSimpleFiles {
    static constexpr const char* ModuleDirectory = "com.quorvanta.events.map-simple";
    static constexpr const char* CommonFile = "common_data";
    static constexpr const char* FinishFile = "finish_data";
    static constexpr const char* ProgressesFolder = "progresses";
    // The module folder under the operations save folder.
    static std::string Folder();
};

// The base of the map's record providers: read on first use, written after every change, and
// the last written state saved again at once when the app may stop or stops. That save comes on
// the native thread; it writes the byte image of the last save, never the record the main
// thread is changing.
template <class T>
class MapSimpleLazyDataWrapper : public localdatastorage::StopSafeDataWrapper<T> {
public:
    using localdatastorage::DataWrapper<T>::Initialize;
    // `subject` names the record in failure reports.
    void Initialize(std::string fullPath, std::string subject,
                    const std::shared_ptr<wrappers::IZellAppController>& appController) {
        fullPath_ = std::move(fullPath);
        subject_ = std::move(subject);
        if (!appController) return;
        sessionConnection_ = appController->SessionStateChanged.Connect([this](wrappers::ZellSessionState state) {
            if (state == wrappers::ZellSessionState::may_stop || state == wrappers::ZellSessionState::stopped)
                (void)this->WriteLastImage();
        });
    }
    const std::string& FullPath() const { return fullPath_; }
    // Why the last copy did not parse; empty when it did.
    std::string LastDeserializeError() const { return lastDeserializeError_; }

protected:
    using Container = serializer::GeneratedContainerV2<T>;

    T Create() override {
        T data{};
        this->ValidateDataAfterRead(data);
        return data;
    }
    bool TryDeserialize(const localdatastorage::Bytes& bytes, T& data) override {
        std::optional<T> read;
        std::optional<base::Error> error;
        if (!Container::DeserializeContainerSafe(bytes, read, error) || !read) {
            lastDeserializeError_ = error ? error->message : std::string("no record");
            return false;
        }
        lastDeserializeError_.clear();
        data = std::move(*read);
        return true;
    }
    std::optional<localdatastorage::Bytes> Serialize(const T& data) override {
        std::vector<std::uint8_t> bytes;
        std::optional<base::Error> error;
        // Zero bytes are refused by the storage as a write failure, which is reported.
        if (!Container::SerializeContainerSafe(data, bytes, error)) return localdatastorage::Bytes{};
        return bytes;
    }
    T OnReadFailed(const localdatastorage::DeserializationResult<T>& failed) override {
        // A read that worked on bytes that did not parse has no failure reason of its own.
        std::string message(localdatastorage::ToString(failed.FailureReason));
        if (failed.FailureReason == localdatastorage::ReadFailureReason::None && !lastDeserializeError_.empty())
            message = lastDeserializeError_;
        MapSimpleAnalytics::HandledException(fullPath_, subject_, message, MapSimpleAnalytics::Reason::read_exception);
        return Create();
    }
    void OnWriteFailed(const localdatastorage::WriteResult& failed) override {
        MapSimpleAnalytics::HandledException(fullPath_, subject_,
                                             std::string(localdatastorage::ToString(failed.FailureReason())),
                                             MapSimpleAnalytics::Reason::write_exception);
    }

private:
    std::string fullPath_;
    std::string subject_;
    std::string lastDeserializeError_;
    base::ScopedConnection sessionConnection_;
};

class MapSimpleCommonDataProvider final : public MapSimpleLazyDataWrapper<MapSimpleCommonData> {
public:
    static constexpr const char* Subject = "Quorvanta.Events.MapSimple.MapSimpleCommonData";
    // The one provider of the process; the app controller may be null until the map controller
    // hands it.
    static std::shared_ptr<MapSimpleCommonDataProvider> GetOrCreate(
        localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController);

protected:
    void ValidateDataAfterRead(MapSimpleCommonData& data) override;
};

class MapSimpleFinishDataProvider final : public MapSimpleLazyDataWrapper<MapSimpleFinishData> {
public:
    static constexpr const char* Subject = "Quorvanta.Events.MapSimple.MapSimpleFinishData";
    static std::shared_ptr<MapSimpleFinishDataProvider> GetOrCreate(
        localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController);

protected:
    void ValidateDataAfterRead(MapSimpleFinishData& data) override;
};

class MapSimpleEventDataProvider final : public MapSimpleLazyDataWrapper<MapSimpleEventData> {
public:
    static constexpr const char* Subject = "Quorvanta.Events.MapSimple.MapSimpleEventData";
    // One provider per event id, kept for the process.
    static std::shared_ptr<MapSimpleEventDataProvider> GetOrCreate(
        localdatastorage::LocalStorage& storage, std::uint32_t eventId,
        const std::shared_ptr<wrappers::IZellAppController>& appController);

    // Stores the packed onboarding steps and queues the write.
    void SetOnboarding(std::uint32_t value);

protected:
    void ValidateDataAfterRead(MapSimpleEventData&) override {}
};

// Forgets the providers of the process, so a test starts over a storage of its own.
void ResetMapSimpleProvidersForTests();

}  // namespace events_map
