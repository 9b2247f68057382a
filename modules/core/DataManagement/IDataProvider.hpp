#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Object.hpp"
#include "modules/core/DataManagement/ValueText.hpp"

namespace core {

// A typed key-value store. Values are written as text (ValueText: invariant text for simple
// values, JSON for the rest); each store decides where the text lives. An absent or empty text
// reads as the caller's default.
class IDataProvider : public virtual base::Object {
public:
    template <class T>
    void SetValue(std::string_view key, const T& value) {
        std::string text;
        try {
            text = ValueText::Encode(value, Json());
        } catch (const std::exception& error) {
            if (!EncodeFailed(error)) throw;
            return;
        }
        WriteText(key, std::move(text));
    }
    void SetValue(std::string_view key, const char* value) { SetValue(key, std::string(value ? value : "")); }

    template <class T>
    T GetValue(std::string_view key, const T& defaultValue = T{}) {
        const std::optional<std::string> text = ReadText(key);
        if (!text || text->empty()) return defaultValue;
        try {
            return ValueText::Decode<T>(*text, Json());
        } catch (const std::exception& error) {
            if (!DecodeFailed(error)) throw;
            return defaultValue;
        }
    }

    // The type argument of the original interface selected nothing; these take the key alone.
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void ForceSave() = 0;

protected:
    virtual const IJsonProvider& Json() const = 0;
    virtual void WriteText(std::string_view key, std::string text) = 0;
    // Nothing when the key holds no value.
    virtual std::optional<std::string> ReadText(std::string_view key) = 0;
    // Whether the store swallows (and reports) a failed conversion instead of raising it.
    virtual bool EncodeFailed(const std::exception&) { return false; }
    virtual bool DecodeFailed(const std::exception&) { return false; }
};

// A data provider whose values are files, addressable by a full path as well as by key.
class IPathDataProvider : public IDataProvider {
public:
    template <class T>
    void SetValueByFullPath(const std::filesystem::path& fullPath, const T& value) {
        std::string text;
        try {
            text = ValueText::Encode(value, Json());
        } catch (const std::exception& error) {
            if (!EncodeFailed(error)) throw;
            return;
        }
        WriteTextAt(fullPath, std::move(text));
    }

    template <class T>
    T GetValueByFullPath(const std::filesystem::path& fullPath, const T& defaultValue = T{}) {
        const std::optional<std::string> text = ReadTextAt(fullPath);
        if (!text || text->empty()) return defaultValue;
        try {
            return ValueText::Decode<T>(*text, Json());
        } catch (const std::exception& error) {
            if (!DecodeFailed(error)) throw;
            return defaultValue;
        }
    }

protected:
    virtual void WriteTextAt(const std::filesystem::path& fullPath, std::string text) = 0;
    virtual std::optional<std::string> ReadTextAt(const std::filesystem::path& fullPath) = 0;
    virtual std::filesystem::path PathOf(std::string_view key) const = 0;

    void WriteText(std::string_view key, std::string text) override { WriteTextAt(PathOf(key), std::move(text)); }
    std::optional<std::string> ReadText(std::string_view key) override { return ReadTextAt(PathOf(key)); }
};

}  // namespace core
