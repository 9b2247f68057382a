#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "modules/event_preparation/Analytics/EventPreparationAnalytics.hpp"
#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/localdatastorage/DataWrappers/StopSafeDataWrapper.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace event_preparation {

// Where the module keeps its records.
struct EventPreparationFiles {
    static constexpr const char* ModuleDirectory = "com.quorvanta.event.preparation";
    static constexpr const char* CommonFile = "common_data";
    static constexpr const char* EventsFolder = "events";
    static constexpr const char* ConfigsFolder = "event_configs";
    static constexpr const char* PackagesFolder = "event_packages";
    static std::string Folder();
    // The path as reports show it: the persistent data folder becomes "_persistentDataPath".
    static std::string ReportedPath(const std::string& path);
};

// The app controller whose session changes save the records; set by the event-type controller.
void SetEventPreparationAppController(std::shared_ptr<wrappers::IZellAppController> appController);

// A record read on first use, written after every change, and its last written state written
// again at once when the app may stop or stops. That write may come on the native thread: it
// writes the byte image of the last save, never the record the main thread is changing. A record
// never saved in this run, or deleted since its last save, is not written then.
template <class T>
class EventPreparationLazyDataWrapper : public localdatastorage::StopSafeDataWrapper<T> {
public:
    using localdatastorage::DataWrapper<T>::Initialize;

    void Initialize(std::string fullPath, const std::shared_ptr<wrappers::IZellAppController>& appController) {
        _fullPath = std::move(fullPath);
        if (!appController) return;
        sessionConnection_ = appController->SessionStateChanged.Connect(
            [this](wrappers::ZellSessionState state) { OnSessionStateChanged(state); });
    }
    const std::string& FullPath() const { return _fullPath; }

    void Save() {
        ValidateData(this->Data());
        (void)this->Write();
        Touched();
    }
    // The queued write, for whoever needs to wait for it.
    base::Task<localdatastorage::WriteResult> SaveAsync() {
        ValidateData(this->Data());
        base::Task<localdatastorage::WriteResult> task = this->WriteAsync();
        Touched();
        return task;
    }
    // Forgets the record and removes the file; nothing is written at a stop until the next save.
    void Delete() {
        std::lock_guard lock(stopMutex_);
        deleted_ = true;
        localdatastorage::DataWrapper<T>::Delete();
    }
    // The same, with the files removed on a worker in the record's own queue, so that later reads
    // and writes of the record still come after the removal; a stop waits for it, so the record
    // can't come back at the next start.
    void DeleteAsync() {
        std::lock_guard lock(stopMutex_);
        deleted_ = true;
        this->data_.reset();
        pendingDeletion_ = this->io_->DeleteFileWithBackupsAsync(this->path_);
    }

    void OnSessionStateChanged(wrappers::ZellSessionState state) {
        if (state != wrappers::ZellSessionState::may_stop && state != wrappers::ZellSessionState::stopped) return;
        std::lock_guard lock(stopMutex_);
        if (!deleted_) (void)this->WriteLastImage();
        else if (pendingDeletion_) pendingDeletion_->Wait();
    }

protected:
    using Container = serializer::GeneratedContainerV2<T>;
    virtual void ValidateData(T& data) = 0;
    virtual const char* RecordName() const = 0;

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
    void ValidateDataAfterRead(T& data) override { ValidateData(data); }
    T OnReadFailed(const localdatastorage::DeserializationResult<T>& failed) override {
        // Bytes that were read but did not parse have no failure reason of their own.
        std::string message(localdatastorage::ToString(failed.FailureReason));
        if (failed.FailureReason == localdatastorage::ReadFailureReason::None && !lastDeserializeError_.empty())
            message = lastDeserializeError_;
        EventPreparationAnalytics::GameHandledException(EventPreparationFiles::ReportedPath(_fullPath),
                                                        EventPreparationAnalytics::Reason::read_exception,
                                                        std::string(RecordName()), message);
        return Create();
    }
    void OnWriteFailed(const localdatastorage::WriteResult& failed) override {
        EventPreparationAnalytics::GameHandledException(
            EventPreparationFiles::ReportedPath(_fullPath), EventPreparationAnalytics::Reason::write_exception,
            std::string(RecordName()), std::string(localdatastorage::ToString(failed.FailureReason())));
    }

private:
    void Touched() {
        std::lock_guard lock(stopMutex_);
        deleted_ = false;
    }

    std::string _fullPath;
    std::string lastDeserializeError_;
    std::mutex stopMutex_;
    bool deleted_ = false;
    std::optional<base::Task<bool>> pendingDeletion_;
    base::ScopedConnection sessionConnection_;
};

class EventsDataController final : public EventPreparationLazyDataWrapper<EventsPersistantData> {
public:
    static std::shared_ptr<EventsDataController> GetOrCreateController(localdatastorage::LocalStorage& localStorage);

    bool IsTutorialPopUpShown() { return Data().isTutorialPopUpShown; }
    void SetIsTutorialPopUpShown(bool value);
    bool IsPlayButtonPressed() { return Data().isPlayButtonPressed; }
    void SetIsPlayButtonPressed(bool value);
    // "1.0.0", stored, while nothing is stored.
    std::string Version();
    void SetVersion(const std::string& value);
    const serializer::List<CachedEventPersistantData>& CachedEvents();
    std::uint64_t AdditionalFlags() { return Data().additionalFlags; }

    void CreateOrUpdateCachedEvent(std::uint32_t eventId, PreparationEventState state);
    std::optional<CachedEventPersistantData> GetEvent(std::uint32_t eventId);
    bool IsEventDisappeared(std::uint32_t eventId);

protected:
    void ValidateData(EventsPersistantData& data) override;
    const char* RecordName() const override { return "Quorvanta.Event.Preparation.EventsPersistantData"; }
};

class EventDataController final : public EventPreparationLazyDataWrapper<EventPersistantData> {
public:
    static std::shared_ptr<EventDataController> GetOrCreateController(localdatastorage::LocalStorage& localStorage,
                                                                      std::uint32_t eventId);

    PreparationEventState State() { return static_cast<PreparationEventState>(Data().state); }
    void SetState(PreparationEventState value);
    std::uint32_t StartTime() { return Data().startTime; }
    void SetStartTime(std::uint32_t value);
    std::uint32_t FinishTime() { return Data().finishTime; }
    void SetFinishTime(std::uint32_t value);
    std::uint32_t ContentSegment() { return Data().contentSegment; }
    void SetContentSegment(std::uint32_t value);
    std::uint32_t OnboardingValue() { return Data().onboardingValue; }
    void SetOnboardingValue(std::uint32_t value);
    bool IsBannerShown() { return Data().isBannerShown; }
    void SetIsBannerShown(bool value);
    bool NeedSkipFinishPopup() { return Data().needSkipFinishPopup; }
    void SetNeedSkipFinishPopup(bool value);
    bool IsEventScreenShown() { return Data().isEventScreenShown; }
    void SetIsEventScreenShown(bool value);
    float CurrentLevelProgress() { return Data().currentLevelProgress; }
    std::string CurrentLevelId() { return Data().currentLevelId.value_or(""); }
    std::uint64_t AdditionalFlags() { return Data().additionalFlags; }
    // Always saved.
    void SetAdditionalFlags(std::uint64_t value);

    bool NeedWidgetAnimation() { return Has(PreparationEventFlags::NeedWidgetAnimation); }
    void SetNeedWidgetAnimation(bool on) { SetFlag(PreparationEventFlags::NeedWidgetAnimation, on); }
    bool IsWidgetCompleted() { return Has(PreparationEventFlags::IsWidgetCompleted); }
    void SetIsWidgetCompleted(bool on) { SetFlag(PreparationEventFlags::IsWidgetCompleted, on); }
    bool NeedBadgeOnWidget() { return Has(PreparationEventFlags::NeedBadgeOnWidget); }
    void SetNeedBadgeOnWidget(bool on) { SetFlag(PreparationEventFlags::NeedBadgeOnWidget, on); }
    bool IsWin() { return Has(PreparationEventFlags::IsWin); }
    void SetIsWin(bool on) { SetFlag(PreparationEventFlags::IsWin, on); }
    bool IsBannerHidden() { return Has(PreparationEventFlags::IsBannerHidden); }
    void SetIsBannerHidden(bool on) { SetFlag(PreparationEventFlags::IsBannerHidden, on); }
    bool IsWidgetShown() { return Has(PreparationEventFlags::IsWidgetShown); }
    void SetIsWidgetShown(bool on) { SetFlag(PreparationEventFlags::IsWidgetShown, on); }
    bool IsSegmentSet() { return Has(PreparationEventFlags::IsSegmentSet); }
    void SetIsSegmentSet(bool on) { SetFlag(PreparationEventFlags::IsSegmentSet, on); }

    std::int32_t GetCurrentLevelIndex(const SegmentBalance* segmentBalance);
    void SetCurrentLevel(std::int32_t index, const std::string& id, float progress);
    std::int32_t GetLastAwardedLevelIndex(const SegmentBalance* segmentBalance);
    void SetLastAwardedLevel(std::int32_t index, const std::string& id);

protected:
    void ValidateData(EventPersistantData& data) override;
    const char* RecordName() const override { return "Quorvanta.Event.Preparation.EventPersistantData"; }

private:
    bool Has(std::uint64_t bit) { return (Data().additionalFlags & bit) != 0; }
    void SetFlag(std::uint64_t bit, bool on) {
        SetAdditionalFlags(on ? (AdditionalFlags() | bit) : (AdditionalFlags() & ~bit));
    }
};

class EventConfigDataController final : public EventPreparationLazyDataWrapper<EventConfigData> {
public:
    static std::shared_ptr<EventConfigDataController> GetOrCreateController(
        localdatastorage::LocalStorage& localStorage, std::uint32_t eventId);
    static void DeleteControllerAndData(localdatastorage::LocalStorage& localStorage, std::uint32_t eventId);
    // The record's files removed on a worker (see DeleteAsync); the emptied controller stays open.
    static void DeleteDataAsync(localdatastorage::LocalStorage& localStorage, std::uint32_t eventId);

    const events_core::MasterConfigEvent& Config() { return Data().config; }
    // Always saved.
    void SetConfig(events_core::MasterConfigEvent config);

protected:
    void ValidateData(EventConfigData& data) override;
    const char* RecordName() const override { return "Quorvanta.Event.Preparation.EventConfigData"; }
};

class EventPackagesDataController final : public EventPreparationLazyDataWrapper<EventPackagesPersistantData> {
public:
    static std::shared_ptr<EventPackagesDataController> GetOrCreateController(
        localdatastorage::LocalStorage& localStorage, std::uint32_t eventId);

    std::vector<events_core::MasterConfigEventPackage> Packages();
    std::vector<events_core::MasterConfigEventPackage>& PackagesCurrent();
    serializer::List<events_core::MasterConfigEventPackage>& PackagesUpdate();
    void SetPackages(std::vector<events_core::MasterConfigEventPackage> newCurrentPackages,
                     serializer::List<events_core::MasterConfigEventPackage> newUpdatePackages);
    // The balance stays.
    void ClearPackagesData();

    const EventBalance& Balance() { return Data().balance; }
    // The prepared balance of the segment; none when no balance is stored.
    SegmentBalance* GetSegmentBalance(std::uint32_t segment);
    void SetBalance(EventBalance balance, SegmentBalance segmentBalance);

    std::uint64_t FlagsEnum() { return Data().flags; }
    // Always saved.
    void SetFlagsEnum(std::uint64_t value);
    bool BannerLoaded() { return Has(PreparationEventPackagesFlags::BannerLoaded); }
    void SetBannerLoaded(bool on) { SetFlag(PreparationEventPackagesFlags::BannerLoaded, on); }
    bool ResourcesLoaded() { return Has(PreparationEventPackagesFlags::ResourcesLoaded); }
    void SetResourcesLoaded(bool on) { SetFlag(PreparationEventPackagesFlags::ResourcesLoaded, on); }
    bool BalanceSet() { return Has(PreparationEventPackagesFlags::BalanceSet); }
    void SetBalanceSet(bool on) { SetFlag(PreparationEventPackagesFlags::BalanceSet, on); }
    bool NeedUpdateBalance() { return Has(PreparationEventPackagesFlags::NeedUpdateBalance); }
    void SetNeedUpdateBalance(bool on) { SetFlag(PreparationEventPackagesFlags::NeedUpdateBalance, on); }
    bool NeedCustomActionSheet() { return Has(PreparationEventPackagesFlags::NeedCustomActionSheet); }
    void SetNeedCustomActionSheet(bool on) { SetFlag(PreparationEventPackagesFlags::NeedCustomActionSheet, on); }

protected:
    void ValidateData(EventPackagesPersistantData& data) override;
    const char* RecordName() const override { return "Quorvanta.Event.Preparation.EventPackagesPersistantData"; }

private:
    bool Has(std::uint64_t bit) { return (Data().flags & bit) != 0; }
    void SetFlag(std::uint64_t bit, bool on) { SetFlagsEnum(on ? (FlagsEnum() | bit) : (FlagsEnum() & ~bit)); }
};

// Forgets the controllers of the process, so a test starts over a storage of its own.
void ResetEventPreparationDataControllersForTests();

}  // namespace event_preparation
