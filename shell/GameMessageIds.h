// Game message ids (and the engine's message classes) that many dialogs use, defined once here so that
// the dialogs' sources can compile in shared batches.
#pragma once

#include <cstdint>

// Gives names to two message classes and to numbers of the engine's messages, so that dialogs can
// compare an incoming id without writing the bare number. Some messages carry two or three names
// with one value, because different dialogs use different spellings. The names are interchangeable
// in comparisons, but two names of one value cannot both be case labels in the same switch. As
// inline constexpr variables they can be included in many sources without duplicate definitions at
// link time.
inline constexpr std::uint32_t kToServer = 6;
inline constexpr std::uint32_t kToClient = 7;
// Same value as kMsgPlayerLogin. A change to one must be made to the other, or dialogs would
// disagree about the same message.
inline constexpr std::uint32_t kMsgLogin = 3; // INLMSG_S2C_PLAYER_LOGIN
inline constexpr std::uint32_t kMsgPlayerLogin = 3; // INLMSG_S2C_PLAYER_LOGIN
// Pairs with kMsgPlayerLogout, both 4.
inline constexpr std::uint32_t kMsgLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
inline constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
inline constexpr std::uint32_t kMsgEnterWorld = 5; // INLMSG_C2C_ENTER_WORLD
inline constexpr std::uint32_t kMsgAuthFailed = 20; // INLMSG_AUTH_LOGIN_FAILED
inline constexpr std::uint32_t kMsgThreadConfirm = 30; // INLMSG_SERVER_THREAD_CONFIRM
inline constexpr std::uint32_t kMsgGotoMap = 43; // INLMSG_NOTIFY_GOTO_MAP
// Pairs with kMsgPlayerDead, both 71.
inline constexpr std::uint32_t kMsgDead = 71;
inline constexpr std::uint32_t kMsgPlayerDead = 71; // INLMSG_S2C_PLAYER_DEAD
inline constexpr std::uint32_t kMsgCharData = 109; // INLMSG_CHAR_DATA
inline constexpr std::uint32_t kMsgSpellBook = 111; // INLMSG_SPELL_BOOK
inline constexpr std::uint32_t kMsgSpellBookChange = 112; // INLMSG_SPELL_BOOKCHANGE
inline constexpr std::uint32_t kMsgRelation = 174;
inline constexpr std::uint32_t kMsgRelationRemove = 175;
inline constexpr std::uint32_t kMsgStatus = 177;
inline constexpr std::uint32_t kMsgFieldUpdate = 185;
inline constexpr std::uint32_t kMsgShowGui = 202; // INLMSG_SHOW_GUI
// One of three names for 258, with kMsgInstanceUpdate and kMsgItemInstanceUpdate. A handler that
// tests one of them already catches the other two.
inline constexpr std::uint32_t kMsgInstance = 258; // INLMSG_ITEM_INSTANCE_UPDATE
inline constexpr std::uint32_t kMsgInstanceUpdate = 258; // INLMSG_ITEM_INSTANCE_UPDATE
inline constexpr std::uint32_t kMsgItemInstanceUpdate = 258; // INLMSG_ITEM_INSTANCE_UPDATE
// Pairs with kMsgItemContainerUpdate, both 259; the neighbours 258 and 260 are different messages,
// so the names are easy to mix up.
inline constexpr std::uint32_t kMsgContainerUpdate = 259; // INLMSG_ITEM_CONTAINER_UPDATE
inline constexpr std::uint32_t kMsgItemContainerUpdate = 259;
inline constexpr std::uint32_t kMsgItemLockInfoUpdate = 260;
inline constexpr std::uint32_t kMsgItemMove = 261; // INLMSG_C2D_ITEMMOVE
inline constexpr std::uint32_t kMsgBuyResult = 278; // INLMSG_S2C_GOODS_BUY_RESULT
inline constexpr std::uint32_t kMsgBulletinUpdate = 306; // INLMSG_CHAT_BULLETIN_UPDATE
inline constexpr std::uint32_t kMsgSystemBulletin = 308; // INLMSG_SYSTEM_BULLETIN_NOTIFY
inline constexpr std::uint32_t kMsgCharRenown = 316; // INLMSG_CHAR_RENOWN
inline constexpr std::uint32_t kMsgCurrency = 322; // INLMSG_CURRENCY_NOTIFY
inline constexpr std::uint32_t kMsgBuffUpdate = 341; // INLMSG_BUFF_UPDATE
inline constexpr std::uint32_t kMsgNetLag = 344; // INLMSG_NETLAGINFO
inline constexpr std::uint32_t kMsgShopServerFinish = 387;
inline constexpr std::uint32_t kMsgTrumpState = 407; // INLMSG_TRUMP_STATE
inline constexpr std::uint32_t kMsgTrumpInfoUpdate = 417; // INLMSG_TRUMP_INFO_UPDATE
inline constexpr std::uint32_t kMsgTitleInfo = 460; // INLMSG_NOTIFY_TITLE_INFO
inline constexpr std::uint32_t kMsgTitleUpdate = 461; // INLMSG_NOTIFY_TITLE_UPDATE
inline constexpr std::uint32_t kMsgFurnace = 636;
inline constexpr std::uint32_t kMsgProduct = 638;
inline constexpr std::uint32_t kMsgBrief = 649;
inline constexpr std::uint32_t kMsgMessageUpdate = 667; // INLMSG_PERSONALSHOP_MESSAGEUPDATE
inline constexpr std::uint32_t kMsgClearMessages = 668; // INLMSG_PERSONALSHOP_CLEARMSGOK
// Differs from kMsgEquipSwap by one, yet the two are separate messages and need separate branches.
inline constexpr std::uint32_t kMsgNewEquip = 729; // INLMSG_PACK_NEW_EQUIP
inline constexpr std::uint32_t kMsgEquipSwap = 730; // INLMSG_PACK_EQUIP_POS_CHANGE_SWAP
inline constexpr std::uint32_t kMsgCharUpdate = 776; // INLMSG_CHAR_DATA_UPDATE
inline constexpr std::uint32_t kMsgRequirementsChanged = 810;
