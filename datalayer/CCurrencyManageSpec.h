// Money balances, payment preferences and exchange rates.
#pragma once

#include <cstdint>

// The balance record: amounts in wen (bytes 8, 16, 24 and 32 of the record the server sends).
struct CurrencyBalance {
    std::int64_t reserved = 0;
    std::int64_t gold = 0;
    std::int64_t goldTicket = 0;
    std::int64_t silver = 0;
    std::int64_t silverTicket = 0;
};

namespace datalayer {
class DataIntake;
}

class CCurrencyManageSpec {
public:
    const CurrencyBalance* GetCurrencyBalance() const { return &balance_; }
    void SetCurrencyBalance(const CurrencyBalance& balance) { balance_ = balance; }
    // Two payment preference bytes: [0] non-zero pays gold with gold tickets first, [1] silver with silver
    // tickets first.
    const std::uint8_t* GetCurrencyFlags() const { return flags_; }
    void SetCurrencyFlags(std::uint8_t preferGoldTickets, std::uint8_t preferSilverTickets) {
        flags_[0] = preferGoldTickets;
        flags_[1] = preferSilverTickets;
    }

    // The account's game points, and the rates: gold per game point, silver per gold, silver tickets per
    // gold ticket.
    std::int64_t GetExchangeBalance() const { return gamePoints_; }
    std::int32_t GetExchangeRate() const { return goldPerPoint_; }
    std::int32_t GetGoldExchangeRate() const { return silverPerGold_; }
    std::int32_t GetGoldTicketExchangeRate() const { return silverTicketPerGoldTicket_; }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    CurrencyBalance balance_;
    std::int64_t gamePoints_ = 0;
    std::int32_t goldPerPoint_ = 0;
    std::int32_t silverPerGold_ = 0;
    std::int32_t silverTicketPerGoldTicket_ = 0;
    std::uint8_t flags_[2] = {0, 0};
};
