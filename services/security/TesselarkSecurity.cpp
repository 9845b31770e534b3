/*
 * Encrypts and decrypts text through OpenSSL's EVP interface. The string entry points check the
 * key text, cut the key and the vector from it, and wrap the byte-level pair: encryption ends with
 * Base64 encoding, decryption begins with decoding. The byte-level pair checks its own arguments
 * again, since it can be called directly. No state is kept between calls, and failures leave as
 * exceptions.
 */
#include "services/security/TesselarkSecurity.h"

#include <openssl/evp.h>

#include <memory>

namespace Tesselark::Security {

// The base class is initialised before the member, so the message is built from paramName before
// it is moved from.
ArgumentNullError::ArgumentNullError(std::string paramName)
    : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
      ParamName(std::move(paramName)) {}

ArgumentError::ArgumentError(const std::string& message, std::string paramName)
    : std::invalid_argument(message), ParamName(std::move(paramName)) {}

namespace {

constexpr std::size_t KeySize = 32;
constexpr std::size_t BlockSize = 16;
constexpr const char* WrongKey = "Wrong Decryption Key";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The smart pointer frees the context on every way out, including the throws in the callers.
CipherContext NewContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cipher context could not be made");
    return ctx;
}

// Refuses, by name, a key text the cipher cannot take; never echoes the key.
void CheckKeyText(const std::string& key) {
    // Tested before the length so that a missing key raises ArgumentNullError, not the length
    // error.
    if (key.empty()) throw ArgumentNullError("key");
    if (key.size() != KeySize) throw ArgumentError("The key must be 32 ASCII characters.", "key");
    // Read as unsigned char because a signed one would make bytes from 0x80 up negative, and they
    // would pass the comparison.
    for (unsigned char c : key)
        if (c >= 0x80) throw ArgumentError("The key must be 32 ASCII characters.", "key");
}

// The cipher set-up takes bare pointers and reads 32 and 16 bytes from them without knowing the
// vectors' sizes, so the lengths must be settled here first.
void CheckKeyAndVector(const std::vector<std::uint8_t>& key, const std::vector<std::uint8_t>& iv) {
    if (key.empty()) throw ArgumentNullError("key");
    if (iv.empty()) throw ArgumentNullError("iv");
    if (key.size() != KeySize) throw ArgumentError("The key must be 32 bytes.", "key");
    if (iv.size() != BlockSize) throw ArgumentError("The vector must be 16 bytes.", "iv");
}

// Requires count to be no more than the text's length; CheckKeyText has fixed that at 32 before
// either entry point calls this.
std::vector<std::uint8_t> Bytes(const std::string& text, std::size_t count) {
    return {text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    // Four characters for each started group of three bytes: 16 bytes give 4 * (18 / 3) = 24.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator and is
    // not in the returned count.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict standard Base64: whole quads, padding only at the end.
std::vector<std::uint8_t> FromBase64(const std::string& text) {
    if (text.size() % 4 != 0) throw FormatError("The input is not a valid Base-64 string.");
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // Only the last two positions may hold "=": in 8 characters, indexes 6 and 7. A letter
            // after a "=" is refused by the padding test below.
            if (i + 2 < text.size()) throw FormatError("The input is not a valid Base-64 string.");
            ++padding;
        } else if (!IsBase64Letter(c) || padding > 0) {
            throw FormatError("The input is not a valid Base-64 string.");
        }
    }
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) throw FormatError("The input is not a valid Base-64 string.");
    // EVP_DecodeBlock counts padding as zero bytes, so they are taken off here: "QQ==" decodes to
    // 3 bytes, less 2, leaving the single byte "A".
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

} // namespace

std::string TesselarkSecurity::EncryptStringAES(const std::string& plainText, const std::string& key) {
    CheckKeyText(key);
    return ToBase64(EncryptStringToBytes(plainText, Bytes(key, KeySize), Bytes(key, BlockSize)));
}

std::string TesselarkSecurity::DecryptStringAES(const std::string& cipherText, const std::string& key) {
    CheckKeyText(key);
    // Empty cipher text passes FromBase64 as zero bytes and is then refused by
    // DecryptStringFromBytes with ArgumentNullError.
    return DecryptStringFromBytes(FromBase64(cipherText), Bytes(key, KeySize), Bytes(key, BlockSize));
}

std::vector<std::uint8_t> TesselarkSecurity::EncryptStringToBytes(const std::string& plainText,
                                                                  const std::vector<std::uint8_t>& key,
                                                                  const std::vector<std::uint8_t>& iv) {
    if (plainText.empty()) throw ArgumentNullError("plainText");
    CheckKeyAndVector(key, iv);
    CipherContext ctx = NewContext();
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        throw std::runtime_error("cipher could not be set up");
    // Padding adds 1 to 16 bytes, so one extra block is always enough room: 20 bytes of text get a
    // buffer of 36 and fill 32 of it.
    std::vector<std::uint8_t> out(plainText.size() + BlockSize);
    int written = 0;
    int last = 0;
    // Update writes the whole blocks it has, and Final writes the padded last block straight after
    // them, hence the offset by written.
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written,
                          reinterpret_cast<const unsigned char*>(plainText.data()),
                          static_cast<int>(plainText.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw std::runtime_error("encryption failed");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string TesselarkSecurity::DecryptStringFromBytes(const std::vector<std::uint8_t>& cipherText,
                                                      const std::vector<std::uint8_t>& key,
                                                      const std::vector<std::uint8_t>& iv) {
    if (cipherText.empty()) throw ArgumentNullError("cipherText");
    CheckKeyAndVector(key, iv);
    CipherContext ctx = NewContext();
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        throw ArgumentError(WrongKey);
    // OpenSSL may need up to one block beyond the input length while decrypting; the surplus is
    // cut off once the true length is known.
    std::string out(cipherText.size() + BlockSize, '\0');
    int written = 0;
    int last = 0;
    // Final checks the padding, so a wrong key usually shows there; a cipher text that is not a
    // whole number of blocks fails there too. Both give the same message.
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                          cipherText.data(), static_cast<int>(cipherText.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1)
        throw ArgumentError(WrongKey);
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace Tesselark::Security
