// Money and the other currencies: amounts, balances, affordability checks and their display texts. A
// money amount counts wen (1 liang = 100 wen, 1 ding = 100 liang). Checks answer false and getters 0
// when the data layer lacks the record they read.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDString.h"

struct CostRecord;
struct CurrencyBalance;

using CurrencyType = std::int32_t;

enum : CurrencyType {
    kCurrencyUnknown = 0,
    kCurrencyGold = 1,
    kCurrencyGoldTicket = 2,
    kCurrencySilver = 3,
    kCurrencySilverTicket = 4,
    kCurrencyGlory = 5,
    kCurrencyCampContribution = 6,
    kCurrencyGuildContribution = 7,
    kCurrencyFamilyContribution = 8,
    kCurrencyToken = 9,
    kCurrencyGamePoint = 10,
    kCurrencyScore = 11,
};

// ding * 10000 + liang * 100 + wen, in 64 bits.
std::int64_t MoneyFromUnits(std::int32_t ding, std::int32_t liang, std::int32_t wen);

CHUDString GetCurrencyName(CurrencyType type);
// UTF-8 names of types 1-4, 10 and 11 (kept from the first call); "" for the others.
const std::string& GetCurrencyNameAnsi(CurrencyType type);
int GetCurrencyIconStyle(CurrencyType type);
std::uint32_t GetCurrencyTextColor(bool enough);

std::int64_t GetGold();
std::int64_t GetGoldTicket();
std::int64_t GetSilver();
std::int64_t GetSilverTicket();
bool HasEnoughGold(std::int64_t amount);
bool HasEnoughGoldOrTicket(std::int64_t amount);
bool HasEnoughSilver(std::int64_t amount);
bool HasEnoughSilverOrTicket(std::int64_t amount);
bool HasEnoughCurrency(CurrencyType type, std::int64_t amount);
// 0 none, 1 gold, 2 gold ticket, 3 silver, 4 silver ticket. preferences[0]: prefer gold tickets,
// preferences[1]: prefer silver tickets.
int ChoosePaymentCurrency(std::int64_t amount, CurrencyType type, const CurrencyBalance& balances,
                          const std::uint8_t preferences[2]);
bool CheckCost(const CostRecord* cost);
std::int64_t GetPlayerScore();
std::int32_t GetAppraisalFee(std::int32_t itemTemplateId);

CHUDString& FormatMoney(CHUDString& out, std::int64_t amount, bool showAll, CurrencyType type);
// From 100 up (points aside): the ding when there is one, then the liang and the wen always, a zero one with a
// "0" before its part; showAll is not consulted. Below 100 and for points: FormatMoney.
CHUDString& FormatMoneyCached(CHUDString& out, std::int64_t amount, bool showAll, CurrencyType type);
CHUDString& FormatCurrency(CHUDString& out, CurrencyType type, std::int64_t amount, std::int32_t itemTemplateId);
CHUDString& FormatCurrencyCached(CHUDString& out, CurrencyType type, std::int64_t amount, std::int32_t itemTemplateId);
CHUDString& FormatCurrencyText(CHUDString& out, CurrencyType type, std::int32_t amount, const char* key);
std::string& FormatCostText(std::string& out, const CostRecord* cost);

