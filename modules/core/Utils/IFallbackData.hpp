#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "base/Object.hpp"

namespace core {

enum class FallbackReason {
    None = 0,
    Storage = 10001,
    Network = 10002,
    Exception = 10003,
    Message = 10004,
    Server = 10005,
};

// Why an online feature did not deliver its content, handed to the code that reports it.
// `ToString` is the one-line JSON object the failure is reported with; its string values are
// escaped as JSON, so any message still gives valid JSON.
class IFallbackData : public virtual base::Object {
public:
    virtual int Code() const = 0;
    virtual std::string ToString() const = 0;
};

class StorageFallbackData final : public IFallbackData {
public:
    std::int64_t RequiredStorageSpace = 0;  // bytes
    std::int64_t AvailableSpace = 0;        // bytes

    int Code() const override { return static_cast<int>(FallbackReason::Storage); }
    std::string ToString() const override;
};

class NetworkFallbackData final : public IFallbackData {
public:
    int Code() const override { return static_cast<int>(FallbackReason::Network); }
    std::string ToString() const override;
};

class ExceptionFallbackData final : public IFallbackData {
public:
    ExceptionFallbackData() = default;
    explicit ExceptionFallbackData(std::exception_ptr exception) : Exception(std::move(exception)) {}

    std::exception_ptr Exception;  // may be null: the text then has an empty message

    int Code() const override { return static_cast<int>(FallbackReason::Exception); }
    std::string ToString() const override;
};

class MessageFallbackData final : public IFallbackData {
public:
    MessageFallbackData() = default;
    explicit MessageFallbackData(std::string message) : Message(std::move(message)) {}

    std::string Message;

    int Code() const override { return static_cast<int>(FallbackReason::Message); }
    std::string ToString() const override;
};

class ServerFallbackData final : public IFallbackData {
public:
    std::string Url;
    std::int32_t ServerCode = 0;  // the HTTP status
    std::string Message;
    std::int32_t Time1s = 0;  // seconds, set by the sender; not part of the text

    int Code() const override { return static_cast<int>(FallbackReason::Server); }
    std::string ToString() const override;
};

}  // namespace core
