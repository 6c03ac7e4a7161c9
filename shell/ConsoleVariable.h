// A console variable the module owns: created with a default when the engine does not know it yet,
// then read as a float (or as text) with a fallback while it is unusable.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

namespace engine {
class ILTClient;
}

class ConsoleVariable {
public:
    // 1 when the variable was found or created, 0 otherwise (the record then stays unusable). The name
    // is kept either way. A null default text uses the float default formatted with "%5f".
    int Init(engine::ILTClient* client, const char* name, const char* defaultText, float defaultFloat);
    bool IsUsable() const { return client_ != nullptr && handle_ != 0; }
    float GetFloat(float fallback) const;
    // The text of the variable, or null while it is unusable.
    const char* GetText() const;
    // Runs "<name> <value>" ("%s %f") as a console line; 0 without client or name.
    engine::LTRESULT SetFloat(float value) const;
    // Unusable again (the client it was found with goes away); the name is kept.
    void Forget() {
        handle_ = 0;
        client_ = nullptr;
    }

    engine::HCONSOLEVAR GetHandle() const { return handle_; }
    engine::ILTClient* GetClient() const { return client_; }
    const char* GetName() const { return name_; }

private:
    engine::HCONSOLEVAR handle_ = 0;
    engine::ILTClient* client_ = nullptr;
    const char* name_ = nullptr;
};
