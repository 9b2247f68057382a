#include <charconv>
#include <cmath>
#include <limits>

#include "modules/wrappers/Config/IConfigController.hpp"

namespace wrappers {
namespace {

using nlohmann::json;

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Describe(const json& value) { return std::string(value.type_name()); }

template <class Int>
bool ToInteger(const json& value, Int& out, std::string& error) {
    constexpr auto low = std::numeric_limits<Int>::min();
    constexpr auto high = std::numeric_limits<Int>::max();
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto wide = value.get<std::int64_t>();
        if (wide >= low && wide <= high) {
            out = static_cast<Int>(wide);
            return true;
        }
    } else if (value.is_number_unsigned()) {
        const auto wide = value.get<std::uint64_t>();
        if (wide <= static_cast<std::uint64_t>(high)) {
            out = static_cast<Int>(wide);
            return true;
        }
    } else if (value.is_number_float()) {
        // Whole numbers written with a fraction part ("3.0") count; a real fraction is no integer
        // rather than silently rounded.
        const double number = value.get<double>();
        if (std::trunc(number) != number) {
            error = "Input string was not in a correct format.";
            return false;
        }
        // -low is a power of two, so the upper bound is exact in a double.
        if (number >= static_cast<double>(low) && number < -static_cast<double>(low)) {
            out = static_cast<Int>(number);
            return true;
        }
    } else if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    } else if (value.is_string()) {
        std::string_view text = Trim(value.get_ref<const std::string&>());
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        Int parsed = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (!text.empty() && failure == std::errc() && end == text.data() + text.size()) {
            out = parsed;
            return true;
        }
        error = "Input string was not in a correct format.";
        return false;
    } else {
        error = "Can not convert " + Describe(value) + " to an integer.";
        return false;
    }
    error = "Value was either too large or too small.";
    return false;
}

bool ToDouble(const json& value, double& out, std::string& error) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    if (value.is_string()) {
        std::string_view text = Trim(value.get_ref<const std::string&>());
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double parsed = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (!text.empty() && failure == std::errc() && end == text.data() + text.size() && std::isfinite(parsed)) {
            out = parsed;
            return true;
        }
        error = "Input string was not in a correct format.";
        return false;
    }
    error = "Can not convert " + Describe(value) + " to a number.";
    return false;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool ConfigValueConverter::Convert(const json& value, std::int32_t& out, std::string& error) {
    return ToInteger(value, out, error);
}

bool ConfigValueConverter::Convert(const json& value, std::int64_t& out, std::string& error) {
    return ToInteger(value, out, error);
}

bool ConfigValueConverter::Convert(const json& value, double& out, std::string& error) {
    return ToDouble(value, out, error);
}

bool ConfigValueConverter::Convert(const json& value, float& out, std::string& error) {
    double wide = 0;
    if (!ToDouble(value, wide, error)) return false;
    if (std::abs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        error = "Value was either too large or too small for a Single.";
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool ConfigValueConverter::Convert(const json& value, bool& out, std::string& error) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>() != 0;
        return true;
    }
    if (value.is_string()) {
        const std::string_view text = Trim(value.get_ref<const std::string&>());
        if (EqualsIgnoreCase(text, "true") || EqualsIgnoreCase(text, "false")) {
            out = EqualsIgnoreCase(text, "true");
            return true;
        }
        error = "String '" + value.get<std::string>() + "' was not recognized as a valid Boolean.";
        return false;
    }
    error = "Can not convert " + Describe(value) + " to a boolean.";
    return false;
}

bool ConfigValueConverter::Convert(const json& value, std::string& out, std::string& error) {
    if (value.is_string()) out = value.get<std::string>();
    else if (value.is_boolean()) out = value.get<bool>() ? "True" : "False";
    else if (value.is_number()) out = value.dump();
    else if (value.is_null()) out.clear();
    else {
        error = "Can not convert " + Describe(value) + " to a text.";
        return false;
    }
    return true;
}

bool ConfigValueConverter::Convert(const json& value, json& out, std::string&) {
    out = value;
    return true;
}

}  // namespace wrappers
