// The gang storage's records: an area's title and rights, a stored item, a log line.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/AppraisalItemRecord.h"

// What members of one gang post may take out: below the minimum devotion nothing; the daily quota is -1
// (no right), 0 (no limit) or the number of items (in the bank: the amount of money) a day.
struct GangStorageRight {
    std::int32_t minDevotion = 0;
    std::int32_t quota = -1;
};

struct GangStorageArea {
    static constexpr int kPosts = 7;
    std::string title; // UTF-8; empty when none was set
    GangStorageRight rights[kPosts];
};

// A stored item has the shape of an appraisal record: the item (its slot byte is the area slot 0..34),
// its kind (11 trump card, 47 partner, else plain) and the card's or the partner's record.
using GangStorageItem = AppraisalItemRecord;

struct GangStorageLogRecord {
    std::uint32_t time = 0; // seconds since 1970
    std::string name;       // UTF-8, at most 35 bytes
    std::int32_t title = 0; // the member's gang title 0..17
    std::int32_t op = 0;    // 4 money in, 5 money out, 6 item in, 7 item out
    std::int32_t itemTemplateId = 0;
    std::int32_t itemCount = 0;
    std::int64_t money = 0;
};
