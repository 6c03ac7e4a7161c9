// A caller's reference to a played effect group; the instance points back to it.
#pragma once

class ClientFXInstance;

class ClientFXHandle {
public:
    ClientFXHandle() = default;
    // A handle going away lets go of its instance as Detach does: the instance no longer points back at it.
    ~ClientFXHandle() { Detach(this); }
    ClientFXHandle(const ClientFXHandle&) = delete;
    ClientFXHandle& operator=(const ClientFXHandle&) = delete;

    // Clears the link both ways (the instance's side only when it refers to this handle) and answers the
    // instance the handle referred to.
    static ClientFXInstance* Detach(ClientFXHandle* handle);
    // Links handle and instance, detaching the handle from any instance it referred to.
    static void Attach(ClientFXHandle* handle, ClientFXInstance* instance);

    ClientFXInstance* instance = nullptr;
};
