#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Exceptions.hpp"
#include "modules/serializer/SerializationDescription.hpp"
#include "modules/serializer/SerializationHeader.hpp"

namespace serializer {

static_assert(std::endian::native == std::endian::little,
              "the wire format is little-endian and the codecs copy values as they lie in memory");

// A list as opposed to an array: the same elements, described by its own type id.
template <class T>
struct List : std::vector<T> {
    using std::vector<T>::vector;
    List() = default;
    explicit List(std::vector<T> items) : std::vector<T>(std::move(items)) {}
};

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

inline constexpr std::size_t kMaxCount = 65535;

namespace detail {

[[noreturn, gnu::cold]] void ThrowPastEnd(std::size_t needed, std::size_t offset, std::size_t size);
[[noreturn, gnu::cold]] void ThrowTooDeep();
[[noreturn, gnu::cold]] void ThrowTooManyEmpty(std::size_t count);
[[noreturn]] void ThrowTooLong(std::string_view what, std::size_t length);
[[noreturn]] void ThrowRepeatedKey(const std::string& key);
[[noreturn]] void ThrowUnknownSkipType(std::string_view method, std::uint8_t id);
[[noreturn]] void ThrowMalformedEntry(std::uint8_t id);
std::string ValidUtf8(const char* data, std::size_t size);
// The same into `out`, reusing its storage.
void AssignValidUtf8(const char* data, std::size_t size, std::string& out);

// The bounds test of every read and write: inlined at each use, its failure out of line.
[[gnu::always_inline]] inline void Require(std::size_t size, std::size_t offset, std::size_t needed) {
    if (offset > size || size - offset < needed) ThrowPastEnd(needed, offset, size);
}

// Refuses a count whose elements cannot all fit in what is left, before anything is allocated.
inline void RequireCount(std::size_t size, std::size_t offset, std::size_t count, std::size_t minElementSize) {
    if (minElementSize != 0) Require(size, offset, count * minElementSize);
}

// How deep records, collections and description entries may nest while reading or skipping.
// Hostile input can describe a class inside itself; without a bound that recursion would run
// until the stack overflowed.
inline constexpr int kMaxNesting = 64;

// Records described with no stored fields take no bytes, so what is left of the buffer cannot
// bound how many of them a count makes (a few bytes of nested counts would make gigabytes of
// them). All the collections of one read make at most this many together.
inline constexpr std::size_t kMaxEmptyElements = 65535;

class NestingGuard {
public:
    [[gnu::always_inline]] NestingGuard() {
        if (depth_ >= kMaxNesting) ThrowTooDeep();
        // The outermost level starts a new read.
        if (depth_ == 0) emptyElements_ = 0;
        ++depth_;
    }
    // Counts `count` elements that take no bytes against the read's allowance.
    static void ChargeEmptyElements(std::size_t count) {
        emptyElements_ += count;
        if (emptyElements_ > kMaxEmptyElements) ThrowTooManyEmpty(emptyElements_);
    }
    [[gnu::always_inline]] ~NestingGuard() { --depth_; }
    // Fails as guards for `levels` more levels below this one would.
    static void RequireRoom(int levels) {
        if (depth_ + levels > kMaxNesting) ThrowTooDeep();
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    // Defined here, constant-initialized, so every guard reaches it directly.
    static inline thread_local int depth_ = 0;
    static inline thread_local std::size_t emptyElements_ = 0;
};

template <class T>
std::string KeyText(const T& key) {
    if constexpr (std::is_same_v<T, std::string>) return key;
    else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<std::underlying_type_t<T>>(key));
    else if constexpr (std::is_same_v<T, bool>) return key ? "True" : "False";
    else return std::to_string(key);
}

template <class T>
[[gnu::always_inline]] inline T ReadRaw(ConstBytes bytes, std::size_t& offset) {
    Require(bytes.size(), offset, sizeof(T));
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    offset += sizeof(T);
    return value;
}

template <class T>
void WriteRaw(Bytes bytes, std::size_t& offset, T value) {
    Require(bytes.size(), offset, sizeof(T));
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
    offset += sizeof(T);
}

template <class F, class D>
decltype(auto) CallReader(F& read, ConstBytes bytes, std::size_t& offset, const D* description) {
    if constexpr (std::is_invocable_v<F&, ConstBytes, std::size_t&, const D&>) return read(bytes, offset, *description);
    else return read(bytes, offset);
}

struct NoDescription {};

}  // namespace detail

// The value and collection codecs of the container format. Every operation works at a running
// offset into the caller's buffer and advances it; every access is tested against the buffer's
// end. Writers never grow the buffer: it is sized beforehand by the GetSize rules.
class ZellSerializer {
public:
    ZellSerializer() = delete;

    static constexpr bool NeedFixEndian() noexcept { return false; }

    // ---- primitive writers ----
    static void Serialize(Bytes b, std::size_t& o, bool v) { detail::WriteRaw<std::uint8_t>(b, o, v ? 1 : 0); }
    static void Serialize(Bytes b, std::size_t& o, std::uint8_t v) { detail::WriteRaw(b, o, v); }
    static void Serialize(Bytes b, std::size_t& o, std::int16_t v) { detail::WriteRaw(b, o, v); }
    static void Serialize(Bytes b, std::size_t& o, std::uint16_t v) { detail::WriteRaw(b, o, v); }
    static void Serialize(Bytes b, std::size_t& o, std::int32_t v) { detail::WriteRaw(b, o, v); }
    static void Serialize(Bytes b, std::size_t& o, std::uint32_t v) { detail::WriteRaw(b, o, v); }
    static void Serialize(Bytes b, std::size_t& o, std::int64_t v) { detail::WriteRaw(b, o, v); }
    static void Serialize(Bytes b, std::size_t& o, std::uint64_t v) { detail::WriteRaw(b, o, v); }
    static void Serialize(Bytes b, std::size_t& o, float v) { detail::WriteRaw(b, o, v); }

    // An absent or empty text is the count 0 alone. The limit counts UTF-8 bytes.
    static void Serialize(Bytes b, std::size_t& o, std::string_view text) {
        if (text.size() > kMaxCount) detail::ThrowTooLong("string", text.size());
        detail::Require(b.size(), o, 2 + text.size());
        detail::WriteRaw(b, o, static_cast<std::uint16_t>(text.size()));
        if (!text.empty()) std::memcpy(b.data() + o, text.data(), text.size());
        o += text.size();
    }
    static void Serialize(Bytes b, std::size_t& o, const std::string& text) { Serialize(b, o, std::string_view(text)); }
    static void Serialize(Bytes b, std::size_t& o, const char* text) = delete;
    static void Serialize(Bytes b, std::size_t& o, const std::optional<std::string>& text) {
        Serialize(b, o, text ? std::string_view(*text) : std::string_view());
    }

    // A byte array: its length, then the bytes as they are.
    static void Serialize(Bytes b, std::size_t& o, const std::optional<std::vector<std::uint8_t>>& data) {
        const std::size_t n = data ? data->size() : 0;
        if (n > kMaxCount) detail::ThrowTooLong("byte[]", n);
        detail::Require(b.size(), o, 2 + n);
        detail::WriteRaw(b, o, static_cast<std::uint16_t>(n));
        if (n != 0) std::memcpy(b.data() + o, data->data(), n);
        o += n;
    }

    // ---- primitive readers ----
    static bool DeserializeBool(ConstBytes b, std::size_t& o) { return detail::ReadRaw<std::uint8_t>(b, o) == 1; }
    static std::uint8_t DeserializeByte(ConstBytes b, std::size_t& o) { return detail::ReadRaw<std::uint8_t>(b, o); }
    static std::int16_t DeserializeShort(ConstBytes b, std::size_t& o) { return detail::ReadRaw<std::int16_t>(b, o); }
    static std::uint16_t DeserializeUShort(ConstBytes b, std::size_t& o) {
        return detail::ReadRaw<std::uint16_t>(b, o);
    }
    static std::int32_t DeserializeInt(ConstBytes b, std::size_t& o) { return detail::ReadRaw<std::int32_t>(b, o); }
    static std::uint32_t DeserializeUInt(ConstBytes b, std::size_t& o) { return detail::ReadRaw<std::uint32_t>(b, o); }
    static std::int64_t DeserializeLong(ConstBytes b, std::size_t& o) { return detail::ReadRaw<std::int64_t>(b, o); }
    static std::uint64_t DeserializeULong(ConstBytes b, std::size_t& o) { return detail::ReadRaw<std::uint64_t>(b, o); }
    static float DeserializeFloat(ConstBytes b, std::size_t& o) { return detail::ReadRaw<float>(b, o); }

    // Count 0 reads back absent. Ill-formed UTF-8 is kept readable: each bad sequence becomes U+FFFD.
    static std::optional<std::string> DeserializeString(ConstBytes b, std::size_t& o) {
        const std::uint16_t n = DeserializeUShort(b, o);
        if (n == 0) return std::nullopt;
        detail::Require(b.size(), o, n);
        std::string text = detail::ValidUtf8(reinterpret_cast<const char*>(b.data() + o), n);
        o += n;
        return text;
    }

    static std::optional<std::vector<std::uint8_t>> DeserializeByteArray(ConstBytes b, std::size_t& o) {
        const std::uint16_t n = DeserializeUShort(b, o);
        if (n == 0) return std::nullopt;
        detail::Require(b.size(), o, n);
        std::vector<std::uint8_t> data(b.begin() + static_cast<std::ptrdiff_t>(o),
                                       b.begin() + static_cast<std::ptrdiff_t>(o + n));
        o += n;
        return data;
    }

    // ---- collection writers: an absent or empty collection is the count 0 alone ----
    template <class T, class F>
        requires std::invocable<F&, Bytes, std::size_t&, const T&>
    static void Serialize(Bytes b, std::size_t& o, const std::optional<std::vector<T>>& array, F&& writeElement) {
        WriteSequence("array", b, o, array ? &*array : nullptr, writeElement);
    }
    template <class T, class F>
        requires std::invocable<F&, Bytes, std::size_t&, const T&>
    static void Serialize(Bytes b, std::size_t& o, const std::optional<List<T>>& list, F&& writeElement) {
        WriteSequence("list", b, o, list ? &*list : nullptr, writeElement);
    }
    template <class K, class V, class FK, class FV>
        requires std::invocable<FK&, Bytes, std::size_t&, const K&> &&
                 std::invocable<FV&, Bytes, std::size_t&, const V&>
    static void Serialize(Bytes b, std::size_t& o, const std::optional<std::map<K, V>>& dictionary, FK&& writeKey,
                          FV&& writeValue) {
        const std::size_t n = dictionary ? dictionary->size() : 0;
        if (n > kMaxCount) detail::ThrowTooLong("dictionary", n);
        Serialize(b, o, static_cast<std::uint16_t>(n));
        if (n == 0) return;
        for (const auto& [key, value] : *dictionary) {
            writeKey(b, o, key);
            writeValue(b, o, value);
        }
    }

    // ---- collection readers: count 0 reads back absent ----
    // The callback reads one element; when it also takes a description, it is handed `description`.
    template <class T, class F>
    static std::optional<std::vector<T>> DeserializeArray(ConstBytes b, std::size_t& o, F&& readElement) {
        return ReadSequence<std::vector<T>>(b, o, 0, static_cast<const detail::NoDescription*>(nullptr), readElement);
    }
    template <class T, class D, class F>
    static std::optional<std::vector<T>> DeserializeArray(ConstBytes b, std::size_t& o, const D& description,
                                                          F&& readElement) {
        return ReadSequence<std::vector<T>>(b, o, 0, &description, readElement);
    }
    template <class T, class F>
    static std::optional<List<T>> DeserializeList(ConstBytes b, std::size_t& o, F&& readElement) {
        return ReadSequence<List<T>>(b, o, 0, static_cast<const detail::NoDescription*>(nullptr), readElement);
    }
    template <class T, class D, class F>
    static std::optional<List<T>> DeserializeList(ConstBytes b, std::size_t& o, const D& description, F&& readElement) {
        return ReadSequence<List<T>>(b, o, 0, &description, readElement);
    }
    template <class K, class V, class FK, class FV>
    static std::optional<std::map<K, V>> DeserializeDictionary(ConstBytes b, std::size_t& o, FK&& readKey,
                                                               FV&& readValue) {
        return ReadDictionary<K, V>(b, o, 0, static_cast<const detail::NoDescription*>(nullptr), readKey, readValue);
    }
    template <class K, class V, class D, class FK, class FV>
    static std::optional<std::map<K, V>> DeserializeDictionary(ConstBytes b, std::size_t& o, const D& description,
                                                               FK&& readKey, FV&& readValue) {
        return ReadDictionary<K, V>(b, o, 0, &description, readKey, readValue);
    }

    // The same with the smallest wire size of one element (one pair) known, so that a count that
    // cannot fit in the rest of the buffer fails before anything is allocated.
    template <class Seq, class D, class F>
    static std::optional<Seq> ReadSequence(ConstBytes b, std::size_t& o, std::size_t minElementSize,
                                           const D* description, F& readElement) {
        const std::uint16_t n = DeserializeUShort(b, o);
        if (n == 0) return std::nullopt;
        detail::RequireCount(b.size(), o, n, minElementSize);
        Seq items;
        items.reserve(minElementSize != 0 ? n : std::min<std::size_t>(n, b.size() - o));
        for (std::uint16_t i = 0; i < n; ++i) items.push_back(detail::CallReader(readElement, b, o, description));
        return items;
    }
    template <class K, class V, class D, class FK, class FV>
    static std::optional<std::map<K, V>> ReadDictionary(ConstBytes b, std::size_t& o, std::size_t minPairSize,
                                                        const D* description, FK& readKey, FV& readValue) {
        const std::uint16_t n = DeserializeUShort(b, o);
        if (n == 0) return std::nullopt;
        detail::RequireCount(b.size(), o, n, minPairSize);
        std::map<K, V> items;
        for (std::uint16_t i = 0; i < n; ++i) {
            K key = detail::CallReader(readKey, b, o, description);
            V value = detail::CallReader(readValue, b, o, description);
            if (!items.try_emplace(std::move(key), std::move(value)).second)
                detail::ThrowRepeatedKey(detail::KeyText(key));
        }
        return items;
    }

    // ---- size rules: each adds what the matching writer writes ----
    static void GetSize(std::size_t& size, std::string_view text) { size += 2 + text.size(); }
    static void GetSize(std::size_t& size, const std::string& text) { size += 2 + text.size(); }
    static void GetSize(std::size_t& size, const std::optional<std::string>& text) {
        size += 2 + (text ? text->size() : 0);
    }
    static void GetSize(std::size_t& size, const std::optional<std::vector<std::uint8_t>>& data) {
        size += 2 + (data ? data->size() : 0);
    }
    template <class Seq>
    static void GetSize(std::size_t& size, const std::optional<Seq>& items, std::size_t itemSize) {
        size += 2 + (items ? itemSize * items->size() : 0);
    }
    template <class Seq, class F>
        requires(!std::convertible_to<F, std::size_t>)
    static void GetSize(std::size_t& size, const std::optional<Seq>& items, F&& sizeOf) {
        size += 2;
        if (!items) return;
        for (const auto& item : *items) sizeOf(size, item);
    }
    template <class K, class V>
    static void GetSize(std::size_t& size, const std::optional<std::map<K, V>>& items, std::size_t sizeKey,
                        std::size_t sizeValue) {
        size += 2 + (items ? items->size() * (sizeKey + sizeValue) : 0);
    }
    template <class K, class V, class FV>
        requires(!std::convertible_to<FV, std::size_t>)
    static void GetSize(std::size_t& size, const std::optional<std::map<K, V>>& items, std::size_t sizeKey,
                        FV&& sizeValue) {
        size += 2;
        if (!items) return;
        size += items->size() * sizeKey;
        for (const auto& [key, value] : *items) sizeValue(size, value);
    }
    template <class K, class V, class FK, class FV>
        requires(!std::convertible_to<FK, std::size_t> && !std::convertible_to<FV, std::size_t>)
    static void GetSize(std::size_t& size, const std::optional<std::map<K, V>>& items, FK&& sizeKey, FV&& sizeValue) {
        size += 2;
        if (!items) return;
        for (const auto& [key, value] : *items) {
            sizeKey(size, key);
            sizeValue(size, value);
        }
    }

    // ---- skipping values a reader does not declare ----
    static void SkipData(ConstBytes b, std::size_t& o, const std::vector<SerializationDescriptionClassField>& fields,
                         std::size_t startIndex, const SerializationDescription& description);
    static void SkipData(ConstBytes b, std::size_t& o, const SerializationDescriptionClassField& field,
                         const SerializationDescription& description);
    static void SkipCollection(ConstBytes b, std::size_t& o, const SerializationDescriptionClassField& field,
                               const SerializationDescription& description);
    static void SkipDefaultTypeItem(ConstBytes b, std::size_t& o, const SerializationDescriptionClassField& field);
    static void SkipCustomTypeItem(ConstBytes b, std::size_t& o, const SerializationDescriptionClassField& field,
                                   const SerializationDescription& description);

    static void SkipDataV2(ConstBytes b, std::size_t& o,
                           const std::vector<SerializationDescriptionClassFieldV2>& fields, std::size_t startIndex,
                           const SerializationDescriptionV2& description);
    static void SkipDataV2(ConstBytes b, std::size_t& o, const SerializationDescriptionClassFieldV2& field,
                           const SerializationDescriptionV2& description);
    static void SkipCollectionV2(ConstBytes b, std::size_t& o, const SerializationDescriptionClassFieldV2& field,
                                 const SerializationDescriptionV2& description);
    static void SkipDefaultTypeItemV2(ConstBytes b, std::size_t& o, const SerializationDescriptionClassFieldV2& field);
    static void SkipCustomTypeItemV2(ConstBytes b, std::size_t& o, const SerializationDescriptionClassFieldV2& field,
                                     const SerializationDescriptionV2& description);

    // The fewest bytes one value of a described class can take: what a count of such records
    // must at least leave in the buffer. A class the description lacks counts as 0.
    static std::size_t MinStoredRecordSize(std::uint8_t classId, const SerializationDescription& description);
    static std::size_t MinStoredRecordSize(std::uint8_t classId, const SerializationDescriptionV2& description);

    // ---- header and descriptions ----
    static void SerializeHeader(Bytes b, std::size_t& o, const SerializationHeader& header);
    static void SerializeHeaderV2(Bytes b, std::size_t& o, const SerializationHeaderV2& header);
    static SerializationHeader DeserializeHeader(ConstBytes b, std::size_t& o);
    static SerializationHeaderV2 DeserializeHeaderV2(ConstBytes b, std::size_t& o);

    static SerializationDescription DeserializeDescription(ConstBytes b, std::size_t& o, std::size_t length);
    static std::vector<SerializationDescriptionClassV2> DeserializeDescriptionV2(ConstBytes b, std::size_t& o,
                                                                                 std::size_t length);
    static SerializationDescriptionClass DeserializeDescriptionClass(ConstBytes b, std::size_t& o);
    static SerializationDescriptionClassV2 DeserializeDescriptionClassV2(ConstBytes b, std::size_t& o);
    static void DeserializeDescriptionClassField(SerializationDescriptionClassField& field, ConstBytes b,
                                                 std::size_t& o);
    static void DeserializeDescriptionClassFieldV2(SerializationDescriptionClassFieldV2& field, ConstBytes b,
                                                   std::size_t& o);

    static bool IsCollection(std::uint8_t id, int& fieldsCount) noexcept {
        fieldsCount = (id == TypeId::Array || id == TypeId::List) ? 1 : id == TypeId::Dictionary ? 2 : 0;
        return fieldsCount != 0;
    }
    static constexpr bool IsDefaultType(std::uint8_t id) noexcept { return id >= kFirstDefaultType; }

    // Reads the format version byte and fails unless it is the one supported.
    static void CheckFormatVersion(ConstBytes b, std::size_t& o);

    // ---- failure reports ----
    static void LogNullRef(std::string_view typeName);
    static void LogException(const std::exception& error);

private:
    template <class Seq, class F>
    static void WriteSequence(std::string_view kind, Bytes b, std::size_t& o, const Seq* items, F& writeElement) {
        const std::size_t n = items ? items->size() : 0;
        if (n > kMaxCount) detail::ThrowTooLong(kind, n);
        Serialize(b, o, static_cast<std::uint16_t>(n));
        if (n == 0) return;
        for (const auto& item : *items) writeElement(b, o, item);
    }
};

}  // namespace serializer
