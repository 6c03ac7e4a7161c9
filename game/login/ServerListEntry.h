// One game server of the operator's server list.
#pragma once

#include <cstdint>
#include <string>

struct ServerListEntry {
    std::int32_t id = 0;
    std::wstring openTime;
    std::int32_t agent = 0;
    std::int32_t workload = 0; // 0-5; 5: not open
    std::int32_t newMark = 0;
    std::int32_t level = 0;
    std::wstring name;
    std::wstring description;
    std::wstring notOpenTip;
    std::string address; // as the answer gives it
    std::string port;
};
