// The help tree file ("hud//TreeHelp.xml"): a "Root" element whose "Catalog" children name the help
// catalogues in display order, each with a caption ("name", UTF-8) and an integer "id".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HelpCatalog {
    std::string name;
    std::int32_t id = 0;
};

// The valid catalogues of the file's text in order: one without a name, or whose id is missing or not
// an integer, is skipped; other elements are ignored. Empty for text that is not such a file.
std::vector<HelpCatalog> ReadHelpCatalogs(const std::string& text);
