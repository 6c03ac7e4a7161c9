/*
 * Keeps one global object: the first Instance call creates it, Existing gives null while there is
 * none, and after Destroy Instance creates a new one.
 */
#include "game/trade/MallGoodsCache.h"

namespace {
MallGoodsCache* g_mallGoodsCache = nullptr;
}

MallGoodsCache* MallGoodsCache_Instance() {
    if (!g_mallGoodsCache) g_mallGoodsCache = new MallGoodsCache;
    return g_mallGoodsCache;
}

MallGoodsCache* MallGoodsCache_Existing() {
    return g_mallGoodsCache;
}

void MallGoodsCache_Destroy() {
    delete g_mallGoodsCache;
    g_mallGoodsCache = nullptr;
}
