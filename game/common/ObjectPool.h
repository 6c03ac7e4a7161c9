// A pool of objects of one type: a free list of fixed-size elements, grown 32 at a time, under the
// pool's own lock.
#pragma once

#include <new>

#include "game/common/ObjectPoolBase.h"
#include "services/crypto/FixedSizePool.h"
#include "services/system/ThreadHelpers.h"

template <class T>
class ObjectPool : public ObjectPoolBase {
public:
    static constexpr std::size_t kGrowCount = 32;

    ObjectPool() : lock_(NewLock()) { pool_.Init(sizeof(T), kGrowCount); }
    ~ObjectPool() override {
        pool_.FreeAll();
        DeleteLock(lock_);
        lock_ = nullptr;
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void* Alloc() override {
        EnterLock(lock_);
        void* element = pool_.Take(); // grows by the grow count when the free list is empty
        T* object = element ? new (element) T() : nullptr;
        LeaveLock(lock_);
        return object;
    }
    void Free(void* object) override {
        if (!object) return;
        EnterLock(lock_);
        static_cast<T*>(object)->~T();
        pool_.Return(object);
        LeaveLock(lock_);
    }
    void Reset() override {
        EnterLock(lock_);
        pool_.FreeAll();
        pool_.Init(sizeof(T), kGrowCount);
        LeaveLock(lock_);
    }

    std::size_t BlockCount() const { return pool_.BlockCount(); }
    std::size_t FreeCount() const { return pool_.FreeCount(); }

private:
    FixedSizePool pool_;
    CriticalLock* lock_;
};
