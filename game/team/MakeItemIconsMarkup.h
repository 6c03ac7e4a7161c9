// Rich-text markup of the reward items of an activity.
#pragma once

#include <string>

struct ActivityTemplate;

// A document with one icon per non-zero reward item of the record; empty when it has none.
std::string MakeItemIconsMarkup(const ActivityTemplate* activity);
