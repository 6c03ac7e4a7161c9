// A friend present offer by kind and level: the dialog's caption, the button's look, the description, the
// worth formula's multiplier, four presents (silver price, worth formula, percentage), four prepared
// messages and the initial text of the player's own message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct FriendPresentTemplate {
    static constexpr int kPresentCount = 4;
    static constexpr int kMessageCount = 4;

    std::int32_t kind = 0;
    std::int32_t level = 0;
    std::string caption;           // UTF-8
    std::int32_t buttonStyle = 0;  // background style of the present button
    std::string description;       // a format with one %s for the friend's name
    float multiplier = 0;          // of the worth formula
    std::vector<std::int32_t> prices;      // silver, presents 0..3
    std::vector<std::int32_t> formulaIds;  // worth formula of presents 0..3
    std::vector<std::int32_t> percentages; // presents 0..3
    std::vector<std::string> messages;     // prepared messages 1..4 (UTF-8)
    std::string ownMessage;                // initial own message (UTF-8)

    std::int32_t Price(int i) const { return datalayer::ListValue(prices, i); }
    std::int32_t FormulaId(int i) const { return datalayer::ListValue(formulaIds, i); }
    std::int32_t Percentage(int i) const { return datalayer::ListValue(percentages, i); }
    const std::string& Message(int i) const { return datalayer::ListText(messages, i); }
};
