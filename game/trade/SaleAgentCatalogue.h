// The consignment market's catalogue tree file ("hud//TreeSaleAgent.xml"): a root "SaleAgent" whose
// "Catalog" children (attributes "name", UTF-8, and "id") each hold "Item" children ("name", "id").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SaleAgentCatalogueItem {
    std::string name; // UTF-8
    std::int32_t id = 0;
};

struct SaleAgentCatalogue {
    std::string name; // UTF-8
    std::int32_t id = 0;
    std::vector<SaleAgentCatalogueItem> items;
};

// The catalogues in file order. A "Catalog" without "name" makes none of its own: its items join the
// catalogue read before it, and are dropped when there is none. An "id" that is not a number reads 0.
// Empty for a text that is no XML or has no root "SaleAgent" (the reason in `error` when given).
std::vector<SaleAgentCatalogue> ReadSaleAgentCatalogues(const std::string& text, std::string* error = nullptr);
