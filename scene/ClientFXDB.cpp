#include "scene/ClientFXDB.h"

bool ClientFXDB::Init(engine::ILTClient* client) {
    loaded_ = client != nullptr;
    return loaded_;
}

ClientFXDB& ClientFXDB_Instance() {
    static ClientFXDB library;
    return library;
}
