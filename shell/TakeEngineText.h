// Reads an engine string from a message and gives it back to the engine at once, keeping a copy of its
// text: the string is returned through the client interface, or the server interface when there is no
// client, so it never stays behind in the engine's string table.
#pragma once

#include <string>

#include "engine/LTMessage.h"

// The text of the message's next engine string ("" for a null string or without an engine interface).
std::string TakeEngineText(engine::MessageReader& reader);
