// The effect library: the effects module and its effect files.
#pragma once

namespace engine {
class ILTClient;
}

class ClientFXDB {
public:
    // True when the effect module and every effect file were loaded.
    bool Init(engine::ILTClient* client);
    // Frees the effect lists and unloads the module.
    void Unload() { loaded_ = false; }
    bool IsLoaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

ClientFXDB& ClientFXDB_Instance();
