// A sub-catalogue of the mall: one of the five radio buttons under a catalogue.
#pragma once

#include <cstdint>
#include <string>

struct MallSubCatalogueTemplate {
    static constexpr std::size_t kNameBytes = 31; // UTF-8 bytes of the name (a 32-byte field with its end)
    std::int32_t catalogue = 0;                   // 0..5
    std::int32_t index = 0;                       // 0..4
    std::string name;                             // UTF-8
    std::int32_t shown = 1;                       // 0 hides the radio button
};
