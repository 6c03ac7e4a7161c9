/*
 * Checks the table of message names through lookup by id and lookup by index. Ids 0 to 776 sit at
 * the index of the same number, while the last entry, at index 777, carries id 1776. An id without
 * an entry and an index past the end both give null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "services/msgnames/GameMessageNames.h"

namespace {

TEST(GameMessageNamesTest, LookupsByIdAndIndex) {
    struct Case {
        std::int32_t id;
        const char* name; // null: no entry
    };
    const Case cases[] = {
        {0, "INLMSG_NULL"},
        {1, "INLMSG_S2C_ACCOUNT_LOGIN"},
        {2, "INLMSG_S2C_ACCOUNT_LOGOUT"},
        {748, "INLMSG_SEND_UICLICK_STAT"},
        {776, "INLMSG_CHAR_DATA_UPDATE"},
        {777, nullptr},
        {809, nullptr}, // used as a bus id, but unnamed
        {1775, nullptr},
        {1776, "INLMSG_LAST"},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        const char* name = GetGameMessageName(c.id);
        if (c.name == nullptr) {
            EXPECT_EQ(name, nullptr) << c.id;
        } else {
            ASSERT_NE(name, nullptr) << c.id;
            EXPECT_STREQ(name, c.name);
        }
    }
    // 777 is a valid index although it is not a known id, so the two lookups cannot stand in for
    // each other.
    ASSERT_NE(GetGameMessageNameEntry(777), nullptr);
    EXPECT_EQ(GetGameMessageNameEntry(777)->id, 1776);
    EXPECT_EQ(GetGameMessageNameEntry(778), nullptr);
    EXPECT_EQ(GetGameMessageNameEntry(0xFFFFFFFFu), nullptr);
}

TEST(GameMessageNamesTest, TableHas778EntriesInIdOrderWithDistinctNames) {
    ASSERT_EQ(GetGameMessageNameCount(), 778u);
    std::set<std::string> names;
    for (unsigned i = 0; i < GetGameMessageNameCount(); ++i) {
        const GameMessageName* entry = GetGameMessageNameEntry(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->id, i < 777 ? static_cast<std::int32_t>(i) : 1776) << i;
        ASSERT_NE(entry->name, nullptr);
        EXPECT_EQ(std::strncmp(entry->name, "INLMSG_", 7), 0) << entry->name;
        names.insert(entry->name);
    }
    // A set drops repeats, so a size of 778 proves that no two entries share a name.
    EXPECT_EQ(names.size(), 778u);
}

} // namespace
