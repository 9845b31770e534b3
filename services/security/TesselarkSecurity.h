#pragma once
// A text cipher kept for peers that already read and write its form: AES-256
// in CBC mode with PKCS #7 padding, the cipher text in standard Base64.
//
// Weak by design, kept only because peers derive the vector the same way: the
// vector is the key's first 16 characters, so equal texts under one key give
// equal cipher texts, and nothing authenticates a cipher text. Use it for
// nothing new.
//
// Errors go to the caller as exceptions (ArgumentNullError, ArgumentError,
// FormatError); callers catch them and carry a value on. The key is never
// logged, nor put into any message.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tesselark::Security {

// An absent or empty argument; ParamName names it ("plainText", "key", ...).
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName);
    const std::string ParamName;
};

// A bad argument: a key that is not 32 ASCII characters, a vector that is not
// 16 bytes, or a cipher text that does not decrypt ("Wrong Decryption Key").
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName = {});
    const std::string ParamName;
};

// A cipher text that is not valid standard Base64.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TesselarkSecurity {
public:
    TesselarkSecurity() = default;

    static std::string EncryptStringAES(const std::string& plainText, const std::string& key);
    static std::string DecryptStringAES(const std::string& cipherText, const std::string& key);

    static std::vector<std::uint8_t> EncryptStringToBytes(const std::string& plainText,
                                                          const std::vector<std::uint8_t>& key,
                                                          const std::vector<std::uint8_t>& iv);
    static std::string DecryptStringFromBytes(const std::vector<std::uint8_t>& cipherText,
                                              const std::vector<std::uint8_t>& key,
                                              const std::vector<std::uint8_t>& iv);
};

} // namespace Tesselark::Security
