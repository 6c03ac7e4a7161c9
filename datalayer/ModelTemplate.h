// A model template: the files the engine creates a model object from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct ModelTemplate {
    static constexpr int kSkinCount = 8;

    std::int32_t id = 0;
    std::string objectName;
    std::string modelFile;
    std::vector<std::string> skins; // skin files 0..7
    std::string renderStyle;
    std::string effectGroup; // client-effect group name; empty when none

    const std::string& Skin(int i) const { return datalayer::ListText(skins, i); }
};
