/*
 * Holds the one pooled object factory, made on the first call.
 */
#include "game/screens/PooledObjectFactory.h"

PooledObjectFactory& PooledObjectFactory_Instance() {
    static PooledObjectFactory factory;
    return factory;
}
