// Reads the values of an ".fxf" effect file from a resource stream, in its text or binary form. Every
// read is bounded: a text value longer than its field, a number beyond 32 bits, a line of more than
// 2047 characters or a file that ends early stops the reading (logged once); every later read fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ILTClient;
class ILTStream;
} // namespace engine

class FxfReader {
public:
    // The form is chosen from the first seven bytes ("Groups:" in any case: text); the stream is then
    // read from its start.
    FxfReader(engine::ILTStream* stream, engine::ILTClient* console);

    bool IsText() const { return text_; }
    bool Failed() const { return failed_; }
    // Bytes not read yet.
    std::uint32_t Remaining();

    // One value line (text) or field (binary). Text lines whose value is missing leave the output as it
    // was, as the original line format did.
    bool ReadUnsigned(std::uint32_t& out);
    bool ReadSigned(std::int32_t& out);
    bool ReadFloat(float& out);
    // A one-word text of at most maxChars characters; binary: a field of fieldBytes bytes, of which at
    // most maxChars are kept. out gets the text (empty when the value is missing).
    bool ReadWord(std::string& out, std::size_t maxChars, std::size_t fieldBytes);
    // Text: one line of count floats. Binary: count floats.
    bool ReadFloats(float* out, int count);
    // Binary only: a name given by a length byte (at most maxChars) and its bytes.
    bool ReadShortName(std::string& out, std::size_t maxChars);
    // Binary only: raw bytes.
    bool ReadBytes(void* out, std::size_t bytes);
    // Text: skips one line; binary: skips bytes.
    bool Skip(std::size_t binaryBytes);

    // Stops the reading with a logged reason.
    bool Fail(const char* reason);

private:
    // The values of the next text line (label dropped); false at the end of the file or on a bad line.
    bool NextLine(std::vector<std::string>& values);

    engine::ILTStream* stream_;
    engine::ILTClient* console_;
    bool text_ = false;
    bool failed_ = false;
};
