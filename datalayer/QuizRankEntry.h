// An entry of the quiz's rank list.
#pragma once

#include <cstdint>
#include <string>

struct QuizRankEntry {
    std::string name; // UTF-8
    std::int32_t score = 0;
};
