// Rich-text markup of the reward items of an activity.
#pragma once

#include <string>

struct ActivityTemplate;

// A document with one icon per reward item of the record that has an item template (the icon window takes
// the item's icon id, one of each item); empty when none has.
std::string MakeItemIconsMarkup(const ActivityTemplate* activity);
