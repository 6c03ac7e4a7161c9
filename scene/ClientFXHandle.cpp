/*
 * Keeps handle and instance pointing at each other, with at most one partner on either side.
 */
#include "scene/ClientFXHandle.h"

#include "scene/ClientFXInstance.h"

ClientFXInstance* ClientFXHandle::Detach(ClientFXHandle* handle) {
    if (!handle) return nullptr;
    ClientFXInstance* instance = handle->instance;
    if (instance && instance->handle == handle) instance->handle = nullptr;
    handle->instance = nullptr;
    return instance;
}

void ClientFXHandle::Attach(ClientFXHandle* handle, ClientFXInstance* instance) {
    if (!handle || !instance) return;
    Detach(handle);
    // The instance's former handle is emptied, or it would still refer to an instance that now
    // answers to another.
    if (instance->handle && instance->handle != handle) instance->handle->instance = nullptr;
    handle->instance = instance;
    instance->handle = handle;
}
