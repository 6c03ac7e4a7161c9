// The first "#coin:<amount>#" of a bulletin text becomes the money text of the amount (UTF-8). Without a
// closing "#" only the six characters "#coin:" are replaced and the digits stay; later markers stay.
#pragma once

#include <string>

std::string ExpandCoinMarker(const std::string& text);
