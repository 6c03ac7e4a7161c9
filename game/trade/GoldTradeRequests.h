// The gold trade's messages to the server: asking to place an order, taking or placing an order, and
// withdrawing or collecting one of the player's orders. Actions share one numbering with the server's
// results (INLMSG_SUBMIT_GOLDTRADE_RESULT).
#pragma once

#include <cstdint>
#include <string>

namespace goldtrade {

enum Action : std::uint8_t {
    kActionUnknown = 0,
    kPlaceSaleOrder = 1,
    kPlaceBuyOrder = 2,
    kSellIntoBuyOrder = 3,
    kBuyFromSaleOrder = 4,
    kWithdrawOpenSale = 5,
    kWithdrawOpenBuy = 6,
    kCollectCompletedSale = 7,
    kCollectCompletedBuy = 8,
    kWithdrawTimedOutSale = 9,
    kWithdrawTimedOutBuy = 10,
};

// Modes of INLMSG_REQUEST_START_GOLDTRADE and its answer.
enum StartMode : std::uint8_t { kStartSaleOrder = 1, kStartBuyOrder = 2 };

constexpr std::uint32_t kMsgFeeRateNotify = 475;  // INLMSG_GOLDTRADE_FEE_RATE_NOTIFY
constexpr std::uint32_t kMsgStartResult = 476;    // INLMSG_GOLDTRADE_START_RESULT
constexpr std::uint32_t kMsgSubmitResult = 477;   // INLMSG_SUBMIT_GOLDTRADE_RESULT
constexpr std::uint32_t kMsgRequestStart = 478;   // INLMSG_REQUEST_START_GOLDTRADE
constexpr std::uint32_t kMsgSubmit = 479;         // INLMSG_SUBMIT_GOLDTRADE
constexpr std::uint32_t kMsgRequestGetBack = 480; // INLMSG_REQUEST_GETBACK

// A hand is 10000 gold units; the purse never goes above 2,000,000,000 of any unit.
constexpr std::int64_t kGoldPerHand = 10000;
constexpr std::int64_t kPurseLimit = 2000000000;

// [8 bits mode]
void SendRequestStartGoldTrade(std::uint8_t mode);
// [8 bits action][32 bits hands][64 bits unit price, the 32-bit price sign-extended]
void SendSubmitGoldTrade(std::uint8_t action, std::int32_t hands, std::int32_t unitPrice);
// [8 bits action][text trade uuid][32 bits remaining hands]
void SendRequestGetBack(std::uint8_t action, const std::string& tradeUuid, std::int32_t remaining);

} // namespace goldtrade
