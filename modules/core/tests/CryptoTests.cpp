/*
 * Exercises the AES provider, its settings checks, salt generation, the pass-through mock and
 * Base64. Most provider tests share one instance built once for the suite, and build a second
 * provider only where different settings or the older class name matter. Messages travel through
 * matching encrypt and decrypt calls, in a byte form and a text form, and are then altered, cut or
 * read with other keys to pin down which exception results.
 */
#include "modules/core/Crypto/AesCryptoProvider.hpp"
#include "modules/core/Crypto/Base64.hpp"
#include "modules/core/Crypto/CryptographicException.hpp"
#include "modules/core/Crypto/MockCryptoProvider.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using core::AesCryptoProvider;
using core::CryptoProviderBase;
using core::CryptoSettings;
using Bytes = std::vector<std::uint8_t>;

// The defaults give the shared provider's settings, so a test that changes one argument differs
// from it in that argument alone. The iteration count is the minimum constant, to keep key
// derivation short.
CryptoSettings Settings(std::string password = "correct horse", Bytes salt = {1, 2, 3, 4, 5, 6, 7, 8}) {
    return {std::move(password), std::move(salt), CryptoSettings::kMinimumIterations};
}

template <class F>
std::string ArgumentMessage(F&& f) {
    // Only argument exceptions are turned into text. Another exception type passes through and
    // fails the calling test, and a call that throws nothing yields "no error", which matches no
    // expected message.
    try {
        f();
    } catch (const base::ArgumentException& e) { return e.Message(); }
    return "no error";
}

// Key derivation is slow on purpose: one provider serves the whole suite.
class Crypto : public testing::Test {
protected:
    // Runs once before the suite's first test. The tests share this instance, so none of them may
    // rely on being its first user.
    static void SetUpTestSuite() { provider = new AesCryptoProvider(Settings()); }
    static void TearDownTestSuite() { delete provider; }
    static AesCryptoProvider* provider;
};
AesCryptoProvider* Crypto::provider = nullptr;

TEST_F(Crypto, TextsAndBytesRoundTrip) {
    // The texts cover one byte, exactly 16 bytes, multi-byte UTF-8 characters and a long run of
    // one letter.
    for (const std::string& text :
         std::vector<std::string>{"a", "0123456789abcdef", "Grüße, 世界", std::string(1000, 'x')}) {
        EXPECT_EQ(provider->DecryptString(provider->EncryptString(text)), text);
        EXPECT_EQ(provider->GetDecryptedString(provider->GetEncryptedString(text)), text);
    }
    // Zero bytes at both positions inside and at the end show that length is carried explicitly
    // and data is not cut at a zero.
    const Bytes bytes{0, 255, 7, 0};
    EXPECT_EQ(provider->DecryptBytes(provider->EncryptBytes(bytes)), bytes);
}

TEST_F(Crypto, EachMessageGetsAFreshIvAndCarriesItsOverhead) {
    const Bytes first = provider->EncryptString("same text");
    const Bytes second = provider->EncryptString("same text");
    EXPECT_NE(first, second);
    // The size grows by the fixed overhead only: 9 bytes of text give 9 plus kOverheadBytes, with
    // no rounding up to a block.
    EXPECT_EQ(first.size(), std::string("same text").size() + AesCryptoProvider::kOverheadBytes);
}

TEST_F(Crypto, AnyAlteredOrCutMessageIsRefused) {
    const Bytes message = provider->EncryptString("transfer 10 coins");
    // One bit is flipped at each position in turn, so the added overhead is covered as well as the
    // encrypted text.
    for (std::size_t i = 0; i < message.size(); ++i) {
        Bytes altered = message;
        altered[i] ^= 0x01;
        EXPECT_THROW(provider->DecryptBytes(altered), core::CryptographicException) << "byte " << i;
    }
    // The first two sizes are too short to hold even the overhead; the last drops just the final
    // byte.
    for (std::size_t size : {std::size_t{1}, AesCryptoProvider::kOverheadBytes - 1, message.size() - 1}) {
        const Bytes cut(message.begin(), message.begin() + static_cast<long>(size));
        EXPECT_THROW(provider->DecryptBytes(cut), core::CryptographicException) << size;
    }
    // Text that is not Base64 fails while being decoded, so it raises a format error and not a
    // cryptographic one.
    EXPECT_THROW(provider->GetDecryptedString("not base64!"), base::FormatException);
}

TEST_F(Crypto, OtherSettingsCannotReadAndTheOlderNameReadsTheSame) {
    const Bytes message = provider->EncryptString("secret");
    // Password and salt are changed one at a time, which shows that each alone is enough to make
    // the message unreadable.
    EXPECT_THROW(AesCryptoProvider(Settings("wrong password")).DecryptString(message), core::CryptographicException);
    EXPECT_THROW(AesCryptoProvider(Settings("correct horse", {9, 9, 9})).DecryptString(message),
                 core::CryptographicException);
    const core::RijndaelCryptoProvider older(Settings());
    EXPECT_EQ(older.DecryptString(message), "secret");
    EXPECT_EQ(provider->DecryptString(older.EncryptString("back")), "back");
}

TEST_F(Crypto, KeyedNamesAreStablePerSettingsAndHideTheName) {
    // Unlike encryption, which differs on each call, a keyed name repeats for the same provider,
    // so it can serve as a lookup key. It changes with a single letter and with the password.
    EXPECT_EQ(provider->KeyedName("coins"), provider->KeyedName("coins"));
    EXPECT_NE(provider->KeyedName("coins"), provider->KeyedName("coinz"));
    EXPECT_NE(provider->KeyedName("coins"), AesCryptoProvider(Settings("other")).KeyedName("coins"));
    EXPECT_EQ(provider->KeyedName("coins").size(), 32u);
}

TEST_F(Crypto, EmptyInputIsAnArgumentError) {
    EXPECT_THROW(provider->EncryptString(""), base::ArgumentNullException);
    EXPECT_THROW(provider->EncryptBytes(Bytes{}), base::ArgumentNullException);
    EXPECT_THROW(provider->DecryptBytes(Bytes{}), base::ArgumentNullException);
    EXPECT_THROW(provider->DecryptString(Bytes{}), base::ArgumentNullException);
    EXPECT_THROW(provider->GetEncryptedString(""), base::ArgumentNullException);
}

TEST(CryptoSettingsCheck, PasswordSaltAndRoundsAreRequired) {
    // With both values empty the password is reported, so it is checked before the salt.
    EXPECT_EQ(ArgumentMessage([] { AesCryptoProvider p(Settings("", {})); }), "null or empty password");
    EXPECT_EQ(ArgumentMessage([] { AesCryptoProvider p(Settings("pw", {})); }), "null or empty salt");
    CryptoSettings weak = Settings();
    weak.iterations = 1000;
    // Braces matter here: with parentheses the statement would declare a new variable called weak
    // instead of building a provider from it.
    EXPECT_THROW(AesCryptoProvider{weak}, base::ArgumentOutOfRangeException);
}

TEST(CryptoSalt, SaltsHaveTheAskedLengthAndNoZeroBytes) {
    EXPECT_TRUE(CryptoProviderBase::GetSalt(0).empty());
    const Bytes salt = CryptoProviderBase::GetSalt(255);
    EXPECT_EQ(salt.size(), 255u);
    // Among 255 plain random bytes a zero would turn up about 63% of the time, so a salt this long
    // gives the check a real chance to notice one.
    EXPECT_EQ(std::ranges::count(salt, 0), 0);
    EXPECT_NE(CryptoProviderBase::GetSalt(16), CryptoProviderBase::GetSalt(16));
    // Accepted lengths run from 0 to 255; the values just outside both ends are refused.
    EXPECT_THROW(CryptoProviderBase::GetSalt(256), base::ArgumentOutOfRangeException);
    EXPECT_THROW(CryptoProviderBase::GetSalt(-1), base::ArgumentOutOfRangeException);
}

TEST(CryptoMock, PassesEverythingThrough) {
    const core::MockCryptoProvider mock;
    EXPECT_EQ(mock.EncryptString("abc"), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(mock.DecryptString(Bytes{'a', 'b'}), "ab");
    // The text forms return the text itself, without Base64, and empty input is accepted below
    // where the AES provider throws.
    EXPECT_EQ(mock.GetEncryptedString("x y"), "x y");
    EXPECT_EQ(mock.GetDecryptedString("x y"), "x y");
    EXPECT_EQ(mock.EncryptBytes(Bytes{}), Bytes{});
}

TEST(CryptoBase64, EncodesWithPaddingAndRefusesMalformedText) {
    // The rows step through each remainder modulo 3. "foob" is one full group, "Zm9v", plus one
    // byte that needs two padding signs: "Yg==".
    const struct {
        const char* clear;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        const std::string clear = c.clear;
        EXPECT_EQ(core::Base64::Encode(Bytes(clear.begin(), clear.end())), c.encoded);
        EXPECT_EQ(core::Base64::Decode(c.encoded), Bytes(clear.begin(), clear.end()));
    }
    // In order: a length that is not a multiple of 4, too much padding, a character outside the
    // alphabet, padding at the front, and padding before further data.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zg=", "Zg==Zg=="})
        EXPECT_THROW(core::Base64::Decode(bad), base::FormatException) << bad;
}

}  // namespace
