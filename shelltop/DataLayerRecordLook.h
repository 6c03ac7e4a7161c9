// The data layer's own records as lines of text, for a look at what a message changed in them beside what
// the widgets show (the module's "records" answer): the missions, the purse, the gang storage and the stalls,
// each record on a line of its own, every field it keeps.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> DataLayerRecordLines();
