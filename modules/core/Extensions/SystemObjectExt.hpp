#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Color.hpp"

namespace core {

// Text forms of values: JSON copies, and rich-text colour and size tags.
class SystemObjectExt {
public:
    SystemObjectExt() = delete;

    // The engine's JSON utility and the JSON library are one library here: a type's JSON is
    // what its `to_json` writes, without indentation.
    template <class T>
    static std::string ToEngineJson(const T& obj) {
        return nlohmann::json(obj).dump();
    }
    template <class T>
    static T CopyByEngineJson(const T& obj) {
        return nlohmann::json::parse(ToEngineJson(obj)).template get<T>();
    }
    template <class T>
    static std::string ToLibraryJson(const T& obj) {
        return nlohmann::json(obj).dump();
    }
    template <class T>
    static T CopyByLibraryJson(const T& obj) {
        return nlohmann::json::parse(ToLibraryJson(obj)).template get<T>();
    }

    struct Color32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    // "<color=#RRGGBBAA>text</color>".
    static std::string ToStringColorize(const std::string& text, Color32 color);
    // Each channel clamped to 0..1, times 255, rounded to nearest with ties to even.
    static std::string ToStringColorize(const std::string& text, engine::Color color);
    template <class T>
    static std::string ToStringColorize(const T& obj, engine::Color color) {
        return ToStringColorize(TextOf(obj), color);
    }
    // "<size=N>text</size>" with the size in its shortest round-trip form.
    static std::string ToStringSized(const std::string& text, float size);

private:
    template <class T>
    static std::string TextOf(const T& obj) {
        std::ostringstream out;
        out << obj;
        return out.str();
    }
};

}  // namespace core
