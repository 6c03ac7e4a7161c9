/*
 * Reads one fixed-width GUID field from a message and returns its text as a string.
 */
#include "game/items/GuidField.h"

#include <cstring>

#include "datalayer/ItemInstanceRecord.h"
#include "engine/LTMessage.h"

std::string ReadGuidField(engine::MessageReader& reader) {
    char field[ItemInstanceRecord::kGuidSize] = {};
    // The length is given in bits.
    reader.TakeData(field, sizeof field * 8);
    return std::string(field, strnlen(field, sizeof field));
}
