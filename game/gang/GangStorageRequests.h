// The gang storage's requests to the server: INLMSG_GANGSTOR_REQ (573) with its operations and the area
// title (574). An area travels as its 16-bit key, page << 8 | side.
#pragma once

#include <cstdint>
#include <string>

namespace GangStorageOp {
constexpr std::int32_t kOpenArea = 1;
constexpr std::int32_t kBankRight = 2;
constexpr std::int32_t kItemRight = 3;
constexpr std::int32_t kDepositMoney = 4;
constexpr std::int32_t kWithdrawMoney = 5;
constexpr std::int32_t kDepositItem = 6;
constexpr std::int32_t kTakeItem = 7;
constexpr std::int32_t kLoadArea = 8;
} // namespace GangStorageOp

constexpr std::uint32_t kMsgGangStorageRequest = 573;  // INLMSG_GANGSTOR_REQ
constexpr std::uint32_t kMsgGangStorageTitle = 574;    // INLMSG_GANGSTOR_REQ_SET_AREA_TITLE

std::uint16_t GangStorageAreaKey(int page, int side);

// Ops 1 (open) and 8 (load): [op:32][key:16].
void SendGangStorageArea(std::int32_t op, int page, int side);
// Ops 2 (bank, key 0) and 3 (an area): [op:32][key:16][post:32][minimum devotion:32][daily quota:32].
void SendGangStorageRight(std::int32_t op, std::int32_t post, std::int32_t devotion, std::int32_t quota,
                          std::uint16_t key);
// Ops 4 and 5: [op:32][0:16][amount:32]. An amount outside 1..2^32-1 does not fit the field: nothing is
// sent, false.
bool SendGangStorageMoney(std::int32_t op, std::int64_t amount);
// Op 6: [6:32][key:16][bag slot:32][storage slot:32].
void SendGangStorageDeposit(int page, int side, std::int32_t storageSlot, std::int32_t bagSlot);
// Op 7: [7:32][key:16][storage slot:32][bag slot:32] (the client always sends bag slot 0).
void SendGangStorageTake(int page, int side, std::int32_t storageSlot, std::int32_t bagSlot);
// 574: [key:16][title, UTF-8].
void SendGangStorageTitle(const std::string& title, int page, int side);
