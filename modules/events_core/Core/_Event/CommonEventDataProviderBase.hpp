#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Exceptions.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_Event/CommonEventBinaryFilesProvider.hpp"

namespace events_core {

// One saved record of an event type, kept in one file of the type's syncable folder. Nothing
// reaches the caller as an error: a missing file gives a fresh record silently, a bad one a
// fresh record and one report, a failed write keeps the record and reports.
template <class T>
class CommonEventDataProviderBase {
public:
    using Bytes = CommonEventBinaryFilesProvider::Bytes;
    using Error = CommonEventBinaryFilesProvider::Error;
    using Reason = EventsCoreAnalytics::ExceptionReason;

    explicit CommonEventDataProviderBase(std::shared_ptr<CommonEventBinaryFilesProvider> provider)
        : _provider(std::move(provider)) {
        if (!_provider) throw base::ArgumentNullException("provider");
    }
    virtual ~CommonEventDataProviderBase() = default;

    // `path` is relative to the type's syncable folder; both are sent with every failure report.
    void Initialize(std::optional<std::string> analyticsSubject, std::optional<std::string> path) {
        _analyticsSubject = std::move(analyticsSubject);
        _path = std::move(path);
    }

    void Read() {
        if (TryReadFile()) return;
        CreateNewData();
    }

    void Save() {
        const Bytes bytes = Serialize(Data_);
        Error error;
        if (!_provider->TrySaveFileSyncable(_path, bytes, error))
            HandledExceptionEventData(Reason::write_exception, error);
    }

    const T& Data() const { return Data_; }
    T& Data() { return Data_; }

protected:
    virtual void CreateNewData() = 0;
    [[nodiscard]] virtual bool TryDeserialize(const Bytes& bytes, T& data, Error& error) = 0;
    virtual Bytes Serialize(const T& data) = 0;
    virtual void AfterRead() {}

    void SetData(T data) { Data_ = std::move(data); }

    void HandledExceptionEventData(Reason reason, const std::optional<std::string>& message) {
        EventsCoreAnalytics::GameHandledExceptionInternal(_path, reason, _analyticsSubject, message);
    }

    std::shared_ptr<CommonEventBinaryFilesProvider> _provider;
    std::optional<std::string> _analyticsSubject;
    std::optional<std::string> _path;

private:
    // True when the file held a record; false (after at most one report) for a fresh one.
    bool TryReadFile() {
        if (!_provider->IsFileExistsSyncable(_path)) return false;
        Bytes bytes;
        Error error;
        if (!_provider->TryGetFileBytesSyncable(_path, bytes, error)) {
            HandledExceptionEventData(Reason::read_exception, error);
            return false;
        }
        // A file always reads as bytes here, so "data bytes are null" has no road of its own.
        if (bytes.empty()) {
            HandledExceptionEventData(Reason::read_exception, std::string("data bytes are empty"));
            return false;
        }
        T data{};
        if (!TryDeserialize(bytes, data, error)) {
            HandledExceptionEventData(Reason::parse_error, "deserialize error: " + error.value_or(""));
            return false;
        }
        Data_ = std::move(data);
        AfterRead();
        return true;
    }

    T Data_{};
};

}  // namespace events_core
