// The item GUID fields of the bag messages: 37 bytes, the text up to its first zero; a field without a
// zero gives its 37 bytes and nothing beyond them is read.
#pragma once

#include <string>

namespace engine {
class MessageReader;
}

std::string ReadGuidField(engine::MessageReader& reader);
