// The mall goods cache, created with the scene singletons.
#pragma once

class MallGoodsCache {};

MallGoodsCache* MallGoodsCache_Instance();
MallGoodsCache* MallGoodsCache_Existing();
void MallGoodsCache_Destroy();
