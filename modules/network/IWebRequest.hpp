#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/net/DownloadHandler.hpp"
#include "engine/net/UploadHandler.hpp"

namespace network {

// The queue's view of one engine web request.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;

    virtual bool isDone() const = 0;
    virtual bool isHttpError() const = 0;
    virtual bool isNetworkError() const = 0;
    virtual long responseCode() const = 0;
    virtual void SetDisposeDownloadHandlerOnDispose(bool value) = 0;
    // Whole seconds; 0 means none.
    virtual void SetTimeout(int seconds) = 0;
    virtual std::shared_ptr<engine::UploadHandler> uploadHandler() const = 0;
    virtual void SetUploadHandler(std::shared_ptr<engine::UploadHandler> handler) = 0;
    virtual std::shared_ptr<engine::DownloadHandler> downloadHandler() const = 0;
    virtual void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) = 0;
    // A header the engine cannot carry raises an argument error.
    virtual void SetRequestHeader(const std::string& headerKey, const std::string& headerValue) = 0;
    // The value set for the key (ignoring case), or the empty string.
    virtual std::string GetRequestHeader(const std::string& headerKey) const = 0;
    virtual void SendWebRequest() = 0;
    virtual std::map<std::string, std::string> GetResponseHeaders() const = 0;
    virtual void Abort() = 0;
    virtual void Dispose() = 0;
};

}  // namespace network
