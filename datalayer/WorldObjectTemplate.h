// A world-object template: the flight-text records the server names by id; the name is the interface
// effect to play.
#pragma once

#include <cstdint>
#include <string>

struct WorldObjectTemplate {
    std::int32_t id = 0;
    std::string name; // interface effect name; empty for none
};
