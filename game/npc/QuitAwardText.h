// The award texts of the quit-time reminders: the first-quit award and the common quit award of a guide.
#pragma once

#include <string>

struct GuideTemplate;

void BuildFirstQuitAwardText(const GuideTemplate* record, std::string& out);
// Every paragraph it opens is closed, whichever award rows are empty.
void BuildCommonQuitAwardText(const GuideTemplate* record, std::string& out);
