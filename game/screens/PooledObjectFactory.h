// The pooled object factory of the shell's slot objects.
#pragma once

class PooledObjectFactory {
public:
    // Empties every typed pool.
    void ResetPools() { ++resets_; }
    int Resets() const { return resets_; }

private:
    int resets_ = 0;
};

PooledObjectFactory& PooledObjectFactory_Instance();
