#include "game/common/PooledObjectFactory.h"

#include "hudlib/HUDTipItem.h"

PooledObjectFactory::PooledObjectFactory() = default;

PooledObjectFactory::~PooledObjectFactory() = default;

void PooledObjectFactory::DeleteTooltipItem(CHUDTipItem* item) {
    delete item;
}

void PooledObjectFactory::ResetPools() {
    for (const auto& pool : pools_)
        if (pool) pool->Reset();
}

PooledObjectFactory* PooledObjectFactory_Instance() {
    static PooledObjectFactory factory;
    return &factory;
}
