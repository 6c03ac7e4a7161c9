// RC4 over buffers and streams keyed with a text.
#pragma once

#include <cstddef>
#include <iosfwd>

// Keys RC4 with the bytes of the key text (up to its terminator) and XORs the keystream into the data in
// place. False for null data, a null or empty key text.
bool Rc4CryptWithKeyText(const char* keyText, void* data, std::size_t length);

// Deciphers a marked stream: the input is read in chunks of 8 bytes until its end; the first chunk (the
// 8-byte file marker) is dropped, every later chunk is deciphered for the bytes actually read and written
// to the output. False for a null or empty key text or when the output fails.
bool Rc4DecryptStream(const char* keyText, std::istream& in, std::ostream& out);
