// The text cipher against vectors frozen from the openssl command line
// (aes-256-cbc, key = the key text, vector = its first 16 characters), and its
// refusals.
#include "services/security/TesselarkSecurity.h"
#include "services/security/CipherKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace Tesselark::Security;

// Exactly 32 ASCII characters, which gives the 32 bytes of an AES-256 key. The vector used with it
// is "0123456789abcdef".
const std::string Key = "0123456789abcdefghijklmnopqrstuv";

// The lengths sit around the 16-byte block: 15 characters fit one padded block (24 base64
// characters), while 16 need a second block for padding alone (44). The non-ASCII text is 15 bytes
// in UTF-8 and so still fits one block.
TEST(TesselarkSecurity, MatchesTheOpensslCommandLine) {
    struct Case {
        std::string Plain;
        std::string Cipher;
    } cases[] = {
        {"a", "TFuCA4EcrYg+ga0SW3JSPQ=="},
        {"0123456789abcde", "Bt40D2S/PS+fG23nFzAjqg=="},
        {"0123456789abcdef", "gKhGr1W9XxjFLeAu874g4YT5fx3j+hlYeqZ+LSiptXo="},
        {"Grüße, 世界", "hOi+ISA5PxfilGqhJXXv2g=="},
        {"hello world", "wohicGwIf5WyeWTj6u42Qg=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TesselarkSecurity::EncryptStringAES(c.Plain, Key), c.Cipher) << c.Plain;
        EXPECT_EQ(TesselarkSecurity::DecryptStringAES(c.Cipher, Key), c.Plain) << c.Plain;
    }
}

// Lengths 1 to 49 cross the block edge three times, at 16, 32 and 48.
TEST(TesselarkSecurity, RoundTripsAcrossThePaddingBoundary) {
    for (std::size_t n = 1; n <= 49; ++n) {
        std::string plain;
        for (std::size_t i = 0; i < n; ++i)
            plain += static_cast<char>('A' + i % 26);
        const std::string cipher = TesselarkSecurity::EncryptStringAES(plain, Key);
        // Padding always adds 1 to 16 bytes, so n bytes take n / 16 + 1 blocks, and base64 turns
        // each started group of 3 bytes into 4 characters. For n = 16 that is 32 bytes, (32 + 2) /
        // 3 = 11 groups, 44 characters.
        EXPECT_EQ(cipher.size(), 4 * ((16 * (n / 16 + 1) + 2) / 3)) << n;
        EXPECT_EQ(TesselarkSecurity::DecryptStringAES(cipher, Key), plain) << n;
        // The vector is derived from the key and not drawn at random, so the same text under the
        // same key must give the same result.
        EXPECT_EQ(TesselarkSecurity::EncryptStringAES(plain, Key), cipher)
            << "equal texts, equal cipher texts";
    }
}

// Turns the outcome of a call into one string, so a single comparison checks both the error type
// and its text. A different std exception comes back with the prefix "other: ", and a call that
// returns normally gives "nothing".
template <class Error> std::string Thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        // Decided at compile time, so the helper also accepts error types that have no ParamName
        // member. Where the member exists but is empty, the message is returned instead.
        if constexpr (requires { e.ParamName; })
            return e.ParamName.empty() ? std::string(e.what()) : e.ParamName;
        else
            return e.what();
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
    return "nothing";
}

TEST(TesselarkSecurity, RefusesEmptyArgumentsByName) {
    // Key and vector have valid sizes, so in each call the empty argument is the only one that can
    // be refused for being empty.
    const std::vector<std::uint8_t> key(32, 1), iv(16, 2), none;
    EXPECT_EQ(Thrown<ArgumentNullError>([&] { TesselarkSecurity::EncryptStringAES("", Key); }), "plainText");
    EXPECT_EQ(Thrown<ArgumentNullError>([&] { TesselarkSecurity::EncryptStringAES("x", ""); }), "key");
    EXPECT_EQ(Thrown<ArgumentNullError>([&] { TesselarkSecurity::DecryptStringAES("", Key); }), "cipherText");
    EXPECT_EQ(Thrown<ArgumentNullError>(
                  [&] { TesselarkSecurity::DecryptStringAES("TFuCA4EcrYg+ga0SW3JSPQ==", ""); }),
              "key");
    EXPECT_EQ(Thrown<ArgumentNullError>([&] { TesselarkSecurity::EncryptStringToBytes("x", none, iv); }),
              "key");
    EXPECT_EQ(Thrown<ArgumentNullError>([&] { TesselarkSecurity::EncryptStringToBytes("x", key, none); }),
              "iv");
    EXPECT_EQ(Thrown<ArgumentNullError>([&] { TesselarkSecurity::DecryptStringFromBytes(none, key, iv); }),
              "cipherText");
    // One byte is no valid cipher text either, yet the vector is what gets named: empty arguments
    // are refused before the cipher text is decrypted.
    EXPECT_EQ(Thrown<ArgumentNullError>([&] { TesselarkSecurity::DecryptStringFromBytes({1}, key, none); }),
              "iv");
}

TEST(TesselarkSecurity, RefusesKeysThatAreNotThirtyTwoAsciiCharacters) {
    // Too short, 33 characters, 31 characters, and a key whose last letter takes two bytes in
    // UTF-8. That last one is 32 bytes long, so a check of the byte length alone would accept it.
    const std::string bad[] = {"short", Key + "w", Key.substr(0, 31), "0123456789abcdefghijklmnopqrstü"};
    for (const std::string& key : bad) {
        EXPECT_EQ(Thrown<ArgumentError>([&] { TesselarkSecurity::EncryptStringAES("x", key); }), "key")
            << key;
        EXPECT_EQ(Thrown<ArgumentError>(
                      [&] { TesselarkSecurity::DecryptStringAES("TFuCA4EcrYg+ga0SW3JSPQ==", key); }),
                  "key")
            << key;
    }
    // Sixteen bytes are a valid AES-128 key, but the byte functions take 32-byte keys only.
    EXPECT_EQ(Thrown<ArgumentError>([] {
                  TesselarkSecurity::EncryptStringToBytes("x", std::vector<std::uint8_t>(16, 1),
                                                          std::vector<std::uint8_t>(16, 1));
              }),
              "key");
}

TEST(TesselarkSecurity, AWrongKeyOrDamagedTextIsAWrongDecryptionKey) {
    const std::string cipher = TesselarkSecurity::EncryptStringAES("hello world", Key);
    std::vector<std::uint8_t> bytes = TesselarkSecurity::EncryptStringToBytes(
        "hello world", std::vector<std::uint8_t>(Key.begin(), Key.end()),
        std::vector<std::uint8_t>(Key.begin(), Key.begin() + 16));
    // "hello world" fills a single block with 11 bytes of text and 5 of padding. Changing one byte
    // of the cipher text scrambles that whole block, padding included. Key and text are fixed, so
    // the outcome is the same on every run.
    bytes.back() ^= 0x5a;
    const std::vector<std::uint8_t> key(Key.begin(), Key.end()), iv(Key.begin(), Key.begin() + 16);
    // The second key has the right length and alphabet, so it passes the key check and fails only
    // in the decryption.
    EXPECT_EQ(Thrown<ArgumentError>(
                  [&] { TesselarkSecurity::DecryptStringAES(cipher, "vutsrqponmlkjihgfedcba9876543210"); }),
              "Wrong Decryption Key");
    EXPECT_EQ(Thrown<ArgumentError>([&] { TesselarkSecurity::DecryptStringFromBytes(bytes, key, iv); }),
              "Wrong Decryption Key");
    EXPECT_EQ(Thrown<ArgumentError>([&] {
                  // Three bytes are not a whole number of 16-byte blocks. This gives the same
                  // message as a wrong key.
                  TesselarkSecurity::DecryptStringFromBytes({1, 2, 3}, key, iv);
              }),
              "Wrong Decryption Key");
}

TEST(TesselarkSecurity, BadBase64FailsBeforeDecryption) {
    // In order: a length that is no multiple of 4, padding before the end, a character outside the
    // alphabet, a trailing newline, and data after a padding sign.
    for (const std::string text :
         {"abc", "ab=c", "a*bc", "TFuCA4EcrYg+ga0SW3JSPQ==\n", "TFuCA4EcrYg+ga0SW3JSPQ=A"}) {
        // rfind with position 0 returns 0 only when the string starts with "other", so this
        // rejects a different exception type. It would also pass on "nothing", which is why the
        // EXPECT_THROW below is needed.
        EXPECT_NE(
            Thrown<FormatError>([&] { TesselarkSecurity::DecryptStringAES(text, Key); }).rfind("other", 0),
            0u)
            << text;
        EXPECT_THROW(TesselarkSecurity::DecryptStringAES(text, Key), FormatError) << text;
    }
}

TEST(CipherKey, ComesFromTheEnvironmentAndIsEmptyByDefault) {
    ::unsetenv("HEIST_CIPHER_KEY");
    EXPECT_EQ(CipherKey(), "");
    EXPECT_EQ(Thrown<ArgumentNullError>([] { TesselarkSecurity::EncryptStringAES("x", CipherKey()); }),
              "key");
    ::setenv("HEIST_CIPHER_KEY", Key.c_str(), 1);
    // The variable was already read while unset, so this holds only if the environment is read
    // again on each call and not remembered.
    EXPECT_EQ(CipherKey(), Key);
    ::unsetenv("HEIST_CIPHER_KEY");
}

} // namespace
