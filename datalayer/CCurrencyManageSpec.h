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

class CCurrencyManageSpec {
public:
    const CurrencyBalance* GetCurrencyBalance() const { return &balance_; }
    void SetCurrencyBalance(const CurrencyBalance& balance) { balance_ = balance; }

private:
    CurrencyBalance balance_;
};
