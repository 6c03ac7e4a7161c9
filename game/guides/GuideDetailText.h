// The rich-text documents of a guide's details, shared by the level page, the online surprise page and
// the learner dialog. Every result is UTF-8 markup wrapped in the Content element.
#pragma once

#include <cstdint>
#include <string>

struct GuideTemplate;

// The description of the guide.
std::string BuildGuideDescriptionText(const GuideTemplate* guide);
// The money, experience, title, reputation and honour lines (no Content element).
void AppendGuideValueLines(const GuideTemplate* guide, std::string& out);
// One paragraph with the icons of the prize items, then the value lines.
std::string BuildGuidePrizeText(const GuideTemplate* guide);
// `before` (markup), then one paragraph with the icon of prize item `row` (1 to 4) when it has an item.
std::string BuildGuidePrizeRowText(const GuideTemplate* guide, int row, const std::string& before = std::string());
// Check points `first` to `last` (1 to 4) with their states (0 open, 1 complete, 2 failed); escaped
// "&lt;" and "&gt;" in the texts become markup.
std::string BuildGuideCheckPointText(const GuideTemplate* guide, const std::int32_t states[4], int first = 1,
                                     int last = 4);
