#pragma once
// Cryptographic primitives for the saved data: PBKDF2 with HMAC-SHA1 key
// derivation, a secure random source and strict Base64 come from OpenSSL's
// libcrypto; Rijndael with a 256-bit block (which no maintained library
// offers) is written here from the published algorithm, with CBC chaining
// and PKCS #7 padding. Every operation that can fail returns an empty
// optional (or false) instead of throwing.
#include "platform/crypto/base64.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/rijndael.h"
#include "platform/crypto/secure_random.h"
