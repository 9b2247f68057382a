#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/localdatastorage/DataWrappers/StopSafeDataWrapper.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_postcard {

// Where the postcard module keeps its records.
struct PostcardFiles {
    static constexpr const char* ModuleDirectory = "com.quorvanta.events.postcard";
    static constexpr const char* CommonFile = "common_data";
    static constexpr const char* FinishFile = "finish_data";
    static constexpr const char* ProgressesFolder = "progresses";
    static std::string Folder();
    // A path as reports show it: the device's data folder becomes "_persistentDataPath".
    static std::string ReportedPath(const std::string& fullPath);
};

// The base of the postcard record providers: read on first use, written after every change, and
// the last written state saved again at once when the app may stop or stops. That save comes on
// the native thread; it writes the byte image of the last save, never the record the main
// thread is changing, and a provider never saved in this process writes nothing.
template <class T>
class PostcardLazyDataWrapper : public localdatastorage::StopSafeDataWrapper<T> {
public:
    using localdatastorage::DataWrapper<T>::Initialize;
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
        if (!Container::DeserializeContainerSafe(bytes, read, error) || !read) return false;
        data = std::move(*read);
        return true;
    }
    std::optional<localdatastorage::Bytes> Serialize(const T& data) override {
        std::vector<std::uint8_t> bytes;
        std::optional<base::Error> error;
        // Zero bytes are refused by the storage as a write failure, which is reported, and the
        // good copy on disk stays.
        if (!Container::SerializeContainerSafe(data, bytes, error)) return localdatastorage::Bytes{};
        return bytes;
    }
    T OnReadFailed(const localdatastorage::DeserializationResult<T>& failed) override {
        PostcardAnalytics::HandledException(PostcardFiles::ReportedPath(fullPath_), subject_,
                                            std::string(localdatastorage::ToString(failed.FailureReason)),
                                            PostcardAnalytics::Reason::read_exception);
        return Create();
    }
    void OnWriteFailed(const localdatastorage::WriteResult& failed) override {
        PostcardAnalytics::HandledException(PostcardFiles::ReportedPath(fullPath_), subject_,
                                            std::string(localdatastorage::ToString(failed.FailureReason())),
                                            PostcardAnalytics::Reason::write_exception);
    }

private:
    std::string fullPath_;
    std::string subject_;
    base::ScopedConnection sessionConnection_;
};

class PostcardCommonDataProvider final : public PostcardLazyDataWrapper<PostcardCommonData> {
public:
    static constexpr const char* Subject = "Quorvanta.Events.Postcard.PostcardCommonData";
    static std::shared_ptr<PostcardCommonDataProvider> GetOrCreate(
        localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController);
    // No readable file existed and a fresh record was made.
    bool IsNew() const { return isNew_; }

protected:
    PostcardCommonData Create() override {
        isNew_ = true;
        return PostcardLazyDataWrapper::Create();
    }
    void ValidateDataAfterRead(PostcardCommonData& data) override;

private:
    bool isNew_ = false;
};

class PostcardFinishDataProvider final : public PostcardLazyDataWrapper<PostcardFinishData> {
public:
    static constexpr const char* Subject = "Quorvanta.Events.Postcard.PostcardFinishData";
    static std::shared_ptr<PostcardFinishDataProvider> GetOrCreate(
        localdatastorage::LocalStorage& storage, const std::shared_ptr<wrappers::IZellAppController>& appController);

protected:
    void ValidateDataAfterRead(PostcardFinishData& data) override;
};

class PostcardEventDataProvider final : public PostcardLazyDataWrapper<PostcardEventData> {
public:
    static constexpr const char* Subject = "Quorvanta.Events.Postcard.PostcardEventData";
    // One provider per event id, kept for the process.
    static std::shared_ptr<PostcardEventDataProvider> GetOrCreate(
        localdatastorage::LocalStorage& storage, std::uint32_t eventId,
        const std::shared_ptr<wrappers::IZellAppController>& appController);

    void SetOnboarding(std::uint32_t value);

protected:
    void ValidateDataAfterRead(PostcardEventData& data) override;
};

// Forgets the providers of the process, so a test starts over a storage of its own.
void ResetPostcardProvidersForTests();

}  // namespace events_postcard
