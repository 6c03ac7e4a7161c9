#include "services/msgnames/GameMessageNames.h"

extern const GameMessageName kGameMessageNameTable[GameMessageNameCount];

const char* GetGameMessageName(std::int32_t id) {
    for (const GameMessageName& entry : kGameMessageNameTable) {
        if (entry.id == id) return entry.name;
    }
    return nullptr;
}

unsigned GetGameMessageNameCount() { return GameMessageNameCount; }

const GameMessageName* GetGameMessageNameEntry(unsigned index) {
    return index < GameMessageNameCount ? &kGameMessageNameTable[index] : nullptr;
}
