// Engine message streams as the module sees them: bit-addressed, reference counted.
// The host provides the implementation (ILTCommon::NewMessageWriter creates writers). A new writer, and
// a reader from ToReader, come with one reference that the caller owns: the shell's message holders
// adopt it rather than adding one of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

using HOBJECT = std::uint32_t; // engine object handle: a 32-bit id, never a pointer
constexpr HOBJECT kNullObject = 0;

class MessageReader;

// Handle of a text owned by the engine (ILTServer::MakeEngineString / ReleaseEngineString).
using HSTRING = std::uint32_t;

class MessageWriter {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

    // Appends the low `bits` bits of `value` (1..32).
    virtual void PutBits(std::uint32_t value, unsigned bits) = 0;
    virtual void PutBits64(std::uint64_t value, unsigned bits = 64) = 0;
    virtual void PutData(const void* data, std::size_t bits) = 0;
    // Zero-terminated text (terminator written).
    virtual void PutText(const char* text) = 0;
    virtual void PutObject(HOBJECT object) = 0;
    virtual void PutEngineString(HSTRING str) = 0;
    // A new reader over everything written so far (reference count 1; caller releases).
    virtual MessageReader* ToReader() = 0;
    virtual std::size_t BitCount() const = 0;

protected:
    virtual ~MessageWriter() = default;
};

class MessageReader {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

    // A field the reader cannot read whole (past the end, or cut part way) reads as zero and marks the
    // reader overrun; never reads outside the buffer.
    virtual std::uint32_t TakeBits(unsigned bits) = 0;
    virtual std::uint64_t TakeBits64(unsigned bits = 64) = 0;
    virtual void TakeData(void* out, std::size_t bits) = 0;
    // Reads a zero-terminated text; copies at most maxBytes-1 bytes into out and always terminates
    // it (when maxBytes > 0). Returns the length copied. The whole text is consumed either way.
    virtual std::size_t TakeText(char* out, std::size_t maxBytes) = 0;
    virtual std::string TakeString() = 0;
    virtual HOBJECT TakeObject() = 0;
    virtual HSTRING TakeEngineString() = 0;

    virtual void Seek(std::size_t bitPos) = 0;
    virtual std::size_t Tell() const = 0;
    virtual std::size_t BitSize() const = 0;
    virtual bool AtEnd() const = 0;
    virtual bool Overrun() const = 0;
    // A new reader (reference count 1) over [bitPos, end) of this one; its bit 0 is bitPos here.
    virtual MessageReader* SubReader(std::size_t bitPos) = 0;

protected:
    virtual ~MessageReader() = default;
};

} // namespace engine
