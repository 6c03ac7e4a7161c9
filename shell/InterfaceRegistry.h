// The module's interface registry: one root with three database links (local: the module's own
// database while it exists; master: the engine's database once given; current: where registrations
// go) and a module-wide reference count. Runs on the loading thread only.
#pragma once

#include <cstdint>

#include "engine/InterfaceManager.h"
#include "shell/DatabaseLink.h"

namespace shell {

class InterfaceDatabase;

class InterfaceRegistry {
public:
    DatabaseLink local;
    DatabaseLink master;
    DatabaseLink current;

    // The root, or null when there is none.
    static InterfaceRegistry* Root();
    static std::int32_t RefCount();
    // The module's own database (null once attached or before the first registration).
    static InterfaceDatabase* LocalDatabase();
};

void InterfaceDatabase_EnsureRoot();
void InterfaceDatabase_AddRef();
void InterfaceDatabase_Release();
void InterfaceDatabase_AddHolder(engine::InterfaceHolder* holder);
void InterfaceDatabase_AddImplementation(engine::IBase* implementation, const char* name, std::uint32_t version);
void InterfaceDatabase_AddSelector(engine::InterfaceSelector* selector);
void InterfaceDatabase_RemoveHolder(engine::InterfaceHolder* holder);
void InterfaceDatabase_RemoveImplementation(engine::IBase* implementation, const char* name);
engine::InterfaceManager* InterfaceDatabase_GetDatabase();

} // namespace shell

// The module's only export.
extern "C" __attribute__((visibility("default"))) void SetMasterDatabase(engine::InterfaceManager* master);
