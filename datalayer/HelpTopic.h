// A help topic of the guide book's help page, and a topic's text.
#pragma once

#include <cstdint>
#include <string>

struct HelpTopic {
    std::int32_t id = 0;        // help id
    std::int32_t catalogId = 0; // the catalogue of the help tree the topic is listed under
    std::string caption;        // UTF-8
};

struct HelpTextRecord {
    std::int32_t id = 0; // help id
    std::string text;    // UTF-8 rich-text content without the Content element
};
