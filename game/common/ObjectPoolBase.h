// The operations every typed object pool offers, whatever type it makes.
#pragma once

class ObjectPoolBase {
public:
    virtual ~ObjectPoolBase() = default;
    // A new object built in a free element, or null when no memory is left.
    virtual void* Alloc() = 0;
    // Destroys the object in place and puts its element back on the free list.
    virtual void Free(void* object) = 0;
    // Releases every block and starts over empty, with the same element size and grow count.
    virtual void Reset() = 0;
};
