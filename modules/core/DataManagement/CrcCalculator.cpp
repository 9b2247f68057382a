#include "modules/core/DataManagement/CrcCalculator.hpp"

#include <limits>
#include <memory>
#include <string>

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#define CORE_CRC_FOLDING 1
#endif

#include "base/Exceptions.hpp"
#include "base/File.hpp"

namespace core {

namespace {

#if CORE_CRC_FOLDING
// The system zlib computes CRC-32 with tables only, well below memory speed. On processors with
// carry-less multiplication we fold 64 bytes per step instead (four 128-bit lanes folded by
// x^512 and x^480, then into one lane, reduced to 64 and 32 bits and finished by Barrett
// reduction); the tail of under 16 bytes and short inputs stay with zlib. The constants are
// powers of x modulo the reflected polynomial 0xEDB88320.
__attribute__((target("pclmul,sse4.1"))) inline __m128i FoldInto(__m128i lane, __m128i k, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// `length` is a multiple of 16 and at least 64; `state` is the inverted running CRC.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t FoldedState(const std::uint8_t* p, std::size_t length,
                                                                   std::uint32_t state) {
    const __m128i by4 = _mm_set_epi64x(0x01c6e41596LL, 0x0154442bd4LL);
    const __m128i by1 = _mm_set_epi64x(0x00ccaa009eLL, 0x01751997d0LL);
    const __m128i to32 = _mm_set_epi64x(0, 0x0163cd6124LL);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641LL, 0x01db710641LL);
    __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
    p += 64;
    length -= 64;
    for (; length >= 64; p += 64, length -= 64) {
        x1 = FoldInto(x1, by4, Load(p));
        x2 = FoldInto(x2, by4, Load(p + 16));
        x3 = FoldInto(x3, by4, Load(p + 32));
        x4 = FoldInto(x4, by4, Load(p + 48));
    }
    x1 = FoldInto(FoldInto(FoldInto(x1, by1, x2), by1, x3), by1, x4);
    for (; length >= 16; p += 16, length -= 16) x1 = FoldInto(x1, by1, Load(p));

    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, by1, 0x10));
    const __m128i upper = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), to32, 0x00), upper);
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool HasCarrylessMultiply() {
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#endif

std::uint32_t ReadFileCrc(const std::filesystem::path& filePath, const base::CancellationToken& token) {
    // Only a regular file, opened without waiting: a FIFO in a cached file's place is refused.
    auto opened = base::File::OpenStream(filePath);
    if (!opened) {
        if (base::File::KindOf(filePath) == base::File::EntryKind::Missing)
            throw base::IOException("Could not find file '" + filePath.string() + "'.");
        throw base::IOException("Could not open file '" + filePath.string() + "': " + opened.error().message);
    }
    std::istream& file = **opened;
    // One heap buffer per call: a worker's stack is no place for half a megabyte.
    auto buffer = std::make_unique_for_overwrite<char[]>(CrcCalculator::kFileChunkBytes);
    std::uint32_t crc = 0;
    for (;;) {
        token.ThrowIfCancellationRequested();
        file.read(buffer.get(), static_cast<std::streamsize>(CrcCalculator::kFileChunkBytes));
        const auto count = static_cast<std::size_t>(file.gcount());
        if (count > 0) crc = CrcCalculator::Append(crc, {reinterpret_cast<const std::uint8_t*>(buffer.get()), count});
        if (file.bad()) throw base::IOException("Could not read file '" + filePath.string() + "'.");
        if (file.eof() || count == 0) break;
    }
    return crc;
}

}  // namespace

std::uint32_t CrcCalculator::GetCrc(Input data) {
    if (!data) throw base::ArgumentNullException("data");
    return Append(0, *data);
}

std::uint32_t CrcCalculator::Append(std::uint32_t initial, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    std::size_t length = bytes.size();
#if CORE_CRC_FOLDING
    if (length >= 64 && HasCarrylessMultiply()) {
        const std::size_t bulk = length & ~std::size_t{15};
        initial = ~FoldedState(p, bulk, ~initial);
        p += bulk;
        length -= bulk;
    }
#endif
    // crc32_z takes a size_t length, so arrays past 4 GiB need no splitting.
    return static_cast<std::uint32_t>(crc32_z(initial, p, length));
}

base::Task<std::uint32_t> CrcCalculator::GetCrcAsync(const std::filesystem::path& filePath,
                                                     base::CancellationToken cancellationToken) {
    return base::Task<std::uint32_t>::Run(
        [filePath, cancellationToken] { return ReadFileCrc(filePath, cancellationToken); }, cancellationToken);
}

std::uint32_t CrcCalculator::GetCrc(const std::filesystem::path& filePath) { return GetCrcAsync(filePath).Result(); }

}  // namespace core
