#include "modules/serializer/ZellSerializer.hpp"

#include "base/Utf.hpp"
#include "modules/serializer/Analytics.hpp"

namespace serializer {

namespace detail {

void ThrowTooDeep() {
    throw base::Exception("[Serializer] Data nested deeper than " + std::to_string(kMaxNesting) + " levels");
}

void ThrowTooManyEmpty(std::size_t count) {
    throw base::Exception("[Serializer] " + std::to_string(count) + " empty records in one read, more than " +
                          std::to_string(kMaxEmptyElements));
}

void ThrowPastEnd(std::size_t needed, std::size_t offset, std::size_t size) {
    throw base::IndexOutOfRangeException("[Serializer] " + std::to_string(needed) + " bytes needed at offset " +
                                         std::to_string(offset) + " run past the end of the data (" +
                                         std::to_string(size) + " bytes)");
}

void ThrowTooLong(std::string_view what, std::size_t length) {
    std::string message = "Try serialize too long " + std::string(what) + ". length";
    if (what == "string") message += " (bytes)";
    throw base::Exception(message + ": " + std::to_string(length) + ". limit: " + std::to_string(kMaxCount));
}

void ThrowRepeatedKey(const std::string& key) {
    throw base::ArgumentException("An item with the same key has already been added. Key: " + key);
}

void ThrowUnknownSkipType(std::string_view method, std::uint8_t id) {
    throw base::Exception("ZellSerializer." + std::string(method) + " Try skip unknown type with id: '" +
                          std::to_string(id) + "'");
}

void ThrowMalformedEntry(std::uint8_t id) {
    throw base::Exception("[Serializer] Collection type entry " + std::to_string(id) + " lacks its element types");
}

namespace {

// Length of the well-formed UTF-8 sequence at `p`, or 0.
std::size_t SequenceLength(const unsigned char* p, std::size_t left) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else return 0;
    if (left < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

}  // namespace

std::string ValidUtf8(const char* data, std::size_t size) {
    std::string text;
    AssignValidUtf8(data, size, text);
    return text;
}

void AssignValidUtf8(const char* data, std::size_t size, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size;) {
        const std::size_t n = SequenceLength(p + i, size - i);
        if (n == 0) {
            out = base::Utf16ToUtf8(base::Utf8ToUtf16(std::string_view(data, size)));
            return;
        }
        i += n;
    }
    // Well-formed text is copied into the string's own storage, which a kept record reuses.
    out.assign(data, size);
}

// ---- skipping, shared by both description models ----

template <class D>
void SkipValue(ConstBytes b, std::size_t& o, const typename D::Field& field, const D& description,
               std::string_view customName);

void SkipDefault(ConstBytes b, std::size_t& o, std::uint8_t id) {
    std::size_t width = 0;
    switch (id) {
        case TypeId::Bool:
        case TypeId::Byte: width = 1; break;
        case TypeId::Short:
        case TypeId::UShort:
        case TypeId::Reserved2: width = 2; break;
        case TypeId::Int:
        case TypeId::UInt:
        case TypeId::Float: width = 4; break;
        case TypeId::Long:
        case TypeId::ULong:
        case TypeId::Reserved8: width = 8; break;
        case TypeId::String: width = ZellSerializer::DeserializeUShort(b, o); break;
        default: width = 0; break;
    }
    Require(b.size(), o, width);
    o += width;
}

template <class D>
void SkipRecord(ConstBytes b, std::size_t& o, std::uint8_t classId, const D& description, std::string_view customName) {
    auto& memo = description.skipMemo_.state[classId];
    if (memo == SkipWidthMemo::Empty) return;
    const auto* descClass = description.FindClass(classId);
    if (descClass == nullptr) ThrowUnknownSkipType(customName, classId);
    NestingGuard guard;
    const std::size_t start = o;
    for (const auto& field : descClass->Fields) SkipValue(b, o, field, description, customName);
    memo = o == start ? SkipWidthMemo::Empty : SkipWidthMemo::Reads;
}

template <class D>
void SkipCollectionImpl(ConstBytes b, std::size_t& o, const typename D::Field& field, const D& description,
                        std::string_view customName) {
    const std::size_t needed = field.Id == TypeId::Dictionary ? 2 : 1;
    if (field.Subfields.size() < needed) ThrowMalformedEntry(field.Id);
    const std::uint16_t n = ZellSerializer::DeserializeUShort(b, o);
    if (n == 0) return;
    NestingGuard guard;
    const auto& first = field.Subfields[0];
    if (field.Id == TypeId::Array && first.Id == TypeId::Byte) {
        Require(b.size(), o, n);
        o += n;
        return;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::size_t start = o;
        SkipValue(b, o, first, description, customName);
        if (field.Id == TypeId::Dictionary) SkipValue(b, o, field.Subfields[1], description, customName);
        // Whether an element reads any byte does not depend on the data: when the first read
        // none, the others read none either.
        if (o == start) return;
    }
}

template <class D>
void SkipValue(ConstBytes b, std::size_t& o, const typename D::Field& field, const D& description,
               std::string_view customName) {
    if (field.IsCollection()) SkipCollectionImpl(b, o, field, description, customName);
    else if (field.Id < kFirstDefaultType) SkipRecord(b, o, field.Id, description, customName);
    else SkipDefault(b, o, field.Id);
}

template <class D>
std::size_t MinRecordWidth(std::uint8_t classId, const D& description);

template <class D>
std::size_t MinEntryWidth(const typename D::Field& field, const D& description) {
    switch (field.Id) {
        case TypeId::Bool:
        case TypeId::Byte: return 1;
        case TypeId::Short:
        case TypeId::UShort:
        case TypeId::Reserved2: return 2;
        case TypeId::Int:
        case TypeId::UInt:
        case TypeId::Float: return 4;
        case TypeId::Long:
        case TypeId::ULong:
        case TypeId::Reserved8: return 8;
        case TypeId::String:
        case TypeId::Array:
        case TypeId::List:
        case TypeId::Dictionary: return 2;
        default: return field.Id < kFirstDefaultType ? MinRecordWidth(field.Id, description) : 0;
    }
}

template <class D>
std::size_t MinRecordWidth(std::uint8_t classId, const D& description) {
    auto& memo = description.skipMemo_.minWidthPlusOne[classId];
    if (memo != 0) return memo - 1;
    const auto* descClass = description.FindClass(classId);
    if (descClass == nullptr) return 0;
    NestingGuard guard;
    // Capped: it only has to be compared with a buffer's length.
    constexpr std::size_t cap = std::size_t{1} << 24;
    std::size_t width = 0;
    for (const auto& field : descClass->Fields) width = std::min(cap, width + MinEntryWidth(field, description));
    memo = static_cast<std::uint32_t>(width + 1);
    return width;
}

template <class Field>
void ReadTypeEntry(Field& field, ConstBytes b, std::size_t& o) {
    field.Id = ZellSerializer::DeserializeByte(b, o);
    int count = 0;
    if (!ZellSerializer::IsCollection(field.Id, count)) return;
    NestingGuard guard;
    field.Subfields.resize(static_cast<std::size_t>(count));
    for (auto& sub : field.Subfields) ReadTypeEntry(sub, b, o);
}

template <class Class>
Class ReadClass(ConstBytes b, std::size_t& o) {
    Class descClass;
    descClass.Id = ZellSerializer::DeserializeByte(b, o);
    descClass.FieldCount = ZellSerializer::DeserializeByte(b, o);
    // Each field entry takes at least two bytes.
    Require(b.size(), o, 2 * std::size_t{descClass.FieldCount});
    descClass.Fields.resize(descClass.FieldCount);
    for (auto& field : descClass.Fields) {
        field.Index = ZellSerializer::DeserializeByte(b, o);
        ReadTypeEntry(field, b, o);
    }
    return descClass;
}

template <class Class>
std::vector<Class> ReadClasses(ConstBytes b, std::size_t& o, std::size_t length) {
    std::vector<Class> classes;
    if (length == 0) return classes;
    const std::size_t start = o;
    // A class that begins inside the descriptions is read to its end, wherever that is.
    while (o < start + length) classes.push_back(ReadClass<Class>(b, o));
    return classes;
}

template <class H>
void WriteHeader(Bytes b, std::size_t& o, const H& h) {
    WriteRaw(b, o, h.PayloadType);
    WriteRaw(b, o, h.PayloadVersion);
    WriteRaw(b, o, h.DescriptionPointer);
    WriteRaw(b, o, h.DescriptionLength);
    WriteRaw(b, o, h.ContentPointer);
    WriteRaw(b, o, h.ContentLength);
}

template <class H>
H ReadHeader(ConstBytes b, std::size_t& o) {
    Require(b.size(), o, kHeaderSize);
    H h;
    h.PayloadType = ReadRaw<std::uint16_t>(b, o);
    h.PayloadVersion = ReadRaw<std::uint16_t>(b, o);
    h.DescriptionPointer = ReadRaw<std::uint32_t>(b, o);
    h.DescriptionLength = ReadRaw<std::uint16_t>(b, o);
    h.ContentPointer = ReadRaw<std::uint32_t>(b, o);
    h.ContentLength = ReadRaw<std::uint32_t>(b, o);
    return h;
}

}  // namespace detail

void ZellSerializer::SkipData(ConstBytes b, std::size_t& o,
                              const std::vector<SerializationDescriptionClassField>& fields, std::size_t startIndex,
                              const SerializationDescription& description) {
    for (std::size_t i = startIndex; i < fields.size(); ++i)
        detail::SkipValue(b, o, fields[i], description, "SkipCustomTypeItem");
}
void ZellSerializer::SkipData(ConstBytes b, std::size_t& o, const SerializationDescriptionClassField& field,
                              const SerializationDescription& description) {
    detail::SkipValue(b, o, field, description, "SkipCustomTypeItem");
}
void ZellSerializer::SkipCollection(ConstBytes b, std::size_t& o, const SerializationDescriptionClassField& field,
                                    const SerializationDescription& description) {
    detail::SkipCollectionImpl(b, o, field, description, "SkipCustomTypeItem");
}
void ZellSerializer::SkipDefaultTypeItem(ConstBytes b, std::size_t& o,
                                         const SerializationDescriptionClassField& field) {
    detail::SkipDefault(b, o, field.Id);
}
void ZellSerializer::SkipCustomTypeItem(ConstBytes b, std::size_t& o, const SerializationDescriptionClassField& field,
                                        const SerializationDescription& description) {
    detail::SkipRecord(b, o, field.Id, description, "SkipCustomTypeItem");
}

void ZellSerializer::SkipDataV2(ConstBytes b, std::size_t& o,
                                const std::vector<SerializationDescriptionClassFieldV2>& fields, std::size_t startIndex,
                                const SerializationDescriptionV2& description) {
    for (std::size_t i = startIndex; i < fields.size(); ++i)
        detail::SkipValue(b, o, fields[i], description, "SkipCustomTypeItemV2");
}
void ZellSerializer::SkipDataV2(ConstBytes b, std::size_t& o, const SerializationDescriptionClassFieldV2& field,
                                const SerializationDescriptionV2& description) {
    detail::SkipValue(b, o, field, description, "SkipCustomTypeItemV2");
}
void ZellSerializer::SkipCollectionV2(ConstBytes b, std::size_t& o, const SerializationDescriptionClassFieldV2& field,
                                      const SerializationDescriptionV2& description) {
    detail::SkipCollectionImpl(b, o, field, description, "SkipCustomTypeItemV2");
}
void ZellSerializer::SkipDefaultTypeItemV2(ConstBytes b, std::size_t& o,
                                           const SerializationDescriptionClassFieldV2& field) {
    detail::SkipDefault(b, o, field.Id);
}
void ZellSerializer::SkipCustomTypeItemV2(ConstBytes b, std::size_t& o,
                                          const SerializationDescriptionClassFieldV2& field,
                                          const SerializationDescriptionV2& description) {
    detail::SkipRecord(b, o, field.Id, description, "SkipCustomTypeItemV2");
}

std::size_t ZellSerializer::MinStoredRecordSize(std::uint8_t classId, const SerializationDescription& description) {
    return detail::MinRecordWidth(classId, description);
}
std::size_t ZellSerializer::MinStoredRecordSize(std::uint8_t classId, const SerializationDescriptionV2& description) {
    return detail::MinRecordWidth(classId, description);
}

void ZellSerializer::SerializeHeader(Bytes b, std::size_t& o, const SerializationHeader& header) {
    detail::WriteHeader(b, o, header);
}
void ZellSerializer::SerializeHeaderV2(Bytes b, std::size_t& o, const SerializationHeaderV2& header) {
    detail::WriteHeader(b, o, header);
}
SerializationHeader ZellSerializer::DeserializeHeader(ConstBytes b, std::size_t& o) {
    return detail::ReadHeader<SerializationHeader>(b, o);
}
SerializationHeaderV2 ZellSerializer::DeserializeHeaderV2(ConstBytes b, std::size_t& o) {
    return detail::ReadHeader<SerializationHeaderV2>(b, o);
}

SerializationDescription ZellSerializer::DeserializeDescription(ConstBytes b, std::size_t& o, std::size_t length) {
    SerializationDescription description;
    description.Classes = detail::ReadClasses<SerializationDescriptionClass>(b, o, length);
    return description;
}
std::vector<SerializationDescriptionClassV2> ZellSerializer::DeserializeDescriptionV2(ConstBytes b, std::size_t& o,
                                                                                      std::size_t length) {
    return detail::ReadClasses<SerializationDescriptionClassV2>(b, o, length);
}
SerializationDescriptionClass ZellSerializer::DeserializeDescriptionClass(ConstBytes b, std::size_t& o) {
    return detail::ReadClass<SerializationDescriptionClass>(b, o);
}
SerializationDescriptionClassV2 ZellSerializer::DeserializeDescriptionClassV2(ConstBytes b, std::size_t& o) {
    return detail::ReadClass<SerializationDescriptionClassV2>(b, o);
}
void ZellSerializer::DeserializeDescriptionClassField(SerializationDescriptionClassField& field, ConstBytes b,
                                                      std::size_t& o) {
    detail::ReadTypeEntry(field, b, o);
}
void ZellSerializer::DeserializeDescriptionClassFieldV2(SerializationDescriptionClassFieldV2& field, ConstBytes b,
                                                        std::size_t& o) {
    detail::ReadTypeEntry(field, b, o);
}

void ZellSerializer::CheckFormatVersion(ConstBytes b, std::size_t& o) {
    const std::uint8_t version = DeserializeByte(b, o);
    if (version != kFormatVersion)
        throw base::NotSupportedException("[Serializer] Required version not equal to supported. required " +
                                          std::to_string(version));
}

void ZellSerializer::LogNullRef(std::string_view typeName) {
    // No call stack is available to us here; the report names the type, which is what matters.
    Analytics::SendGameHandledException("[ZellSerializer] NullRef type: " + std::string(typeName),
                                        Analytics::GameHandledException::serialize_error, std::nullopt, "");
}

void ZellSerializer::LogException(const std::exception& error) {
    const auto* own = dynamic_cast<const base::Exception*>(&error);
    Analytics::SendGameHandledException("[ZellSerializer] Exception:", Analytics::GameHandledException::serialize_error,
                                        own ? own->Message() : std::string(error.what()), "");
}

}  // namespace serializer
