// Game message ids the data layer takes in (the numbers of the game's message vocabulary).
#pragma once

#include <cstdint>

namespace datalayer::msg {

// Gives names to the numbers that tell one game message from another, in the type DataLayerApply
// takes its messageId in. The shell hands each message to that intake first, with the reader
// standing just after this number, and then rewinds and dispatches it to its own handlers, so a
// message listed here can still be handled elsewhere. The values are fixed by the protocol: a
// changed number no longer matches what the server sends. Entries are grouped loosely by subject
// and not sorted, so look through the whole list for a number before adding one. Being constexpr
// at namespace scope, the constants have internal linkage and can be included by many sources.
constexpr std::uint32_t kAccountLogin = 1;            // INLMSG_S2C_ACCOUNT_LOGIN
constexpr std::uint32_t kAccountLogout = 2;           // INLMSG_S2C_ACCOUNT_LOGOUT
constexpr std::uint32_t kPlayerLogin = 3;             // INLMSG_S2C_PLAYER_LOGIN
constexpr std::uint32_t kPlayerLogout = 4;            // INLMSG_S2C_PLAYER_LOGOUT
constexpr std::uint32_t kReturnToCharSel = 27;        // INLMSG_RETURN_TO_CHARSEL
constexpr std::uint32_t kReturnToLogin = 28;          // INLMSG_RETURN_TO_LOGIN
constexpr std::uint32_t kServerThreadList = 29;       // INLMSG_SERVER_THREAD_LIST
constexpr std::uint32_t kServerLineListUpdate = 35;   // INLMSG_SERVER_LINE_LIST_UPDATE
constexpr std::uint32_t kCharPickInfoList = 89;       // INLMSG_CHAR_PICKINFOLIST
constexpr std::uint32_t kWorldEnterConfirm = 104;     // INLMSG_WORLD_ENTER_CONFIRM
// Character data has three separate ids: 109 here, 110 for the init form and 776 for the update
// form much further down. A change to how character data is taken in has to consider each of them.
constexpr std::uint32_t kCharData = 109;              // INLMSG_CHAR_DATA
constexpr std::uint32_t kCharDataInit = 110;          // INLMSG_CHAR_DATA_INIT
constexpr std::uint32_t kSwitchScreenIntoWorld = 117; // INLMSG_SWITCH_SCREEN_INTO_WORLD
constexpr std::uint32_t kCharDeleteApproved = 140;    // INLMSG_CHARDELETE_APPROVED
// Numeric order breaks here, 118 following 140. A comparison against a neighbouring constant
// therefore says nothing about which subject a message belongs to; compare with the exact id.
constexpr std::uint32_t kObjectSelected = 118;        // INLMSG_OBJECT_SELECTD
constexpr std::uint32_t kAddQuest = 229;              // INLMSG_S2C_ADD_QUEST
constexpr std::uint32_t kUpdateQuest = 230;           // INLMSG_S2C_UPDATE_QUEST
constexpr std::uint32_t kQuestCancel = 231;           // INLMSG_S2C_QUEST_CANCEL
// Cancelling (231) and removing (232) a quest are different messages, so handling one does not
// cover the other.
constexpr std::uint32_t kQuestRemove = 232;           // INLMSG_QUEST_REMOVE
constexpr std::uint32_t kQuestInit = 233;             // INLMSG_S2C_QUEST_INIT
constexpr std::uint32_t kFinishInit = 234;            // INLMSG_S2C_FINISH_INIT
constexpr std::uint32_t kItemInstanceUpdate = 258;    // INLMSG_ITEM_INSTANCE_UPDATE
constexpr std::uint32_t kItemContainerUpdate = 259;   // INLMSG_ITEM_CONTAINER_UPDATE
constexpr std::uint32_t kItemLockInfoUpdate = 260;    // INLMSG_ITEM_LOCK_INFO_UPDATE
constexpr std::uint32_t kItemCoolingUpdate = 265;     // INLMSG_S2C_ITEMCOOLING_UPDATE
constexpr std::uint32_t kRewardItemSprite = 750;      // INLMSG_NOTIFY_REWARD_ITEM_SPRITE
// The contest ids are 272, 273, 274 and 276, listed with 274 before 273. A range test from 272 to
// 276 would also admit 275, which has no name here.
constexpr std::uint32_t kPvpContestInfo = 272;        // INLMSG_GS2C_PVP_CONTEST_INFO_NOTIFY
constexpr std::uint32_t kPvpContestStandInfo = 274;   // INLMSG_GS2C_PVP_CONTEST_STAND_INFO_NOTIFY
constexpr std::uint32_t kPvpContestBaseInfo = 273;    // INLMSG_GS2C_PVP_CONTEST_BASE_INFO_NOTIFY
constexpr std::uint32_t kPvpContestScore = 276;       // INLMSG_GS2C_PVP_CONTEST_SCORE
constexpr std::uint32_t kMapPvpPointUpdate = 376;     // INLMSG_MAP_PVP_POINT_UPDATE
constexpr std::uint32_t kChatMessage = 299;           // INLMSG_CHAT_MESSAGE
constexpr std::uint32_t kChatBulletinUpdate = 306;    // INLMSG_CHAT_BULLETIN_UPDATE
constexpr std::uint32_t kPvpRevengeList = 597;        // INLMSG_PVP_REVENGE_TELEPORT_LIST
constexpr std::uint32_t kPvpRevengeNotify = 596;      // INLMSG_PVP_REVENGE_TELEPORT_NOTIFY
constexpr std::uint32_t kNotifyTitleInfo = 460;       // INLMSG_NOTIFY_TITLE_INFO
constexpr std::uint32_t kNotifyTitleUpdate = 461;     // INLMSG_NOTIFY_TITLE_UPDATE
constexpr std::uint32_t kCharBuffs = 340;             // INLMSG_CHAR_BUFFS
constexpr std::uint32_t kBuffUpdate = 341;            // INLMSG_BUFF_UPDATE
constexpr std::uint32_t kClearBuff = 343;             // INLMSG_CLEAR_BUFF
constexpr std::uint32_t kNetLagInfo = 344;            // INLMSG_NETLAGINFO
constexpr std::uint32_t kMapUpdateMapId = 370;        // INLMSG_MAP_UPDATE_MAPID
constexpr std::uint32_t kNotifyUrl = 397;             // INLMSG_S2C_NOTIFY_URL
constexpr std::uint32_t kObserverResponse = 608;      // INLMSG_OBSERVER_RESPONSE
constexpr std::uint32_t kWorldObjectAdd = 675;        // INLMSG_WORLD_OBJECT_ADD
constexpr std::uint32_t kWorldObjectRemove = 676;     // INLMSG_WORLD_OBJECT_REMOVE
constexpr std::uint32_t kWorldObjectReset = 677;      // INLMSG_WORLD_OBJECT_RESET
// This number is also the base of the single-attribute updates below whose comments give an
// attribute: id = 776 + attribute number. Attribute 179, for example, arrives as 776 + 179 = 955.
constexpr std::uint32_t kCharDataUpdate = 776;        // INLMSG_CHAR_DATA_UPDATE
// The neighbouring team ids 151 and 152 stand near the end of the list with the other team frame
// messages.
constexpr std::uint32_t kTeamUpdate = 153;            // INLMSG_S2C_TEAM_UPDATE
constexpr std::uint32_t kNotifyGlobalValList = 81;    // INLMSG_NOTIFY_GLOBAL_VAL_LIST
constexpr std::uint32_t kGfCreate = 289;              // INLMSG_D2C_GF_CREATE
constexpr std::uint32_t kGfDelete = 290;              // INLMSG_D2C_GF_DELETE
constexpr std::uint32_t kCurrencyNotify = 322;        // INLMSG_CURRENCY_NOTIFY
// The gang's messages are spread over several places: 552 and 554 are here, while 551, 553 and 555
// stand with the clan and gang members.
constexpr std::uint32_t kGangDataNotify = 552;        // INLMSG_GANG_DATA_NOTIFY
constexpr std::uint32_t kGangLeave = 554;             // INLMSG_GANG_LEAVE
constexpr std::uint32_t kGangTechnologyUpdate = 566;  // INLMSG_GANG_TECHNOLOGY_UPDATE
// The building list of this message is what GangBuildingEntry describes: per building its id, a
// state from 1 to 4, the level, the degree reached towards the next level and the durability.
constexpr std::uint32_t kGuildBuildingDataNotify = 593; // INLMSG_GUILDBUILDING_DATA_NOTIFY
// Where a comment says unnamed, the message vocabulary offers no name to search for, so the number
// is the only link to the protocol.
constexpr std::uint32_t kBagSlotsUpdate = 800;        // (unnamed) opened bag slots
constexpr std::uint32_t kStorageSlotsUpdate = 801;    // (unnamed) opened storage slots
// One id stands for two attributes: 944 - 776 = 168 is the first and 169 follows it.
constexpr std::uint32_t kNobleScoreUpdate = 944;      // (unnamed) point score, attributes 168-169
constexpr std::uint32_t kNobleLevelUpdate = 955;      // (unnamed) noble level, attribute 179
// 1106 - 776 = 330, the attribute number. The value is a float, so reading its four bytes as an
// integer would give a meaningless number instead of the experience.
constexpr std::uint32_t kNobleExpUpdate = 1106;       // (unnamed) noble experience, attribute 330 (float)
constexpr std::uint32_t kNobleHighestUpdate = 1107;   // (unnamed) highest noble level, attribute 331
// The related talent ids 653 and 655 are listed with the partner family below.
constexpr std::uint32_t kTalentOneDetail = 654;       // INLMSG_S2C_TALENT_ONEDETAIL
constexpr std::uint32_t kBeeRecordListNotify = 625;   // INLMSG_S2C_BEE_RECORD_LIST_NOTIFY
constexpr std::uint32_t kGuildChallengeInfo = 681;    // INLMSG_D2C_GUILDCHALLENGEINFO_NOTIFY
constexpr std::uint32_t kGuildBattleList = 683;       // INLMSG_D2C_GUILDBATTLE_NOTIFY_GUILDLIST
constexpr std::uint32_t kGuildBattleUpdate = 684;     // INLMSG_D2C_GUILDBATTLE_UPDATE
constexpr std::uint32_t kGuildBattleScore = 685;      // INLMSG_D2C_GUILDBATTLE_SCORE
// These are the rights of the local member alone; what a whole gang post may take out of the
// storage is kept per area in GangStorageArea.
constexpr std::uint32_t kGangRightsNotify = 809;      // (unnamed) the local member's gang rights
constexpr std::uint32_t kSyncSpousePos = 257;         // INLMSG_SYNC_SPOUSE_POS
constexpr std::uint32_t kAutoPathResponse = 377;      // INLMSG_AUTOPATH_RESPONSE
constexpr std::uint32_t kInstanceClientInfo = 605;    // INLMSG_INSTANCE_CLIENT_INFO
constexpr std::uint32_t kMailListInit = 614;          // INLMSG_O2C_MAIL_LIST_INIT
constexpr std::uint32_t kMailListAdd = 615;           // INLMSG_O2C_MAIL_LIST_ADD
// The answer to a mail operation (617) comes before the mail detail (616) in this list, so check
// the number and not the position when editing either.
constexpr std::uint32_t kMailOperateResponse = 617;   // INLMSG_S2O_MAIL_OPERATE_RESPONSE
constexpr std::uint32_t kMailDetailResponse = 616;    // INLMSG_S2O_MAIL_DETAIL_RESPONSE
constexpr std::uint32_t kClientCallUrlNotify = 622;   // INLMSG_S2O_CLIENT_CALL_URL_NOTIFY

constexpr std::uint32_t kGuideClear = 351;            // INLMSG_S2C_GUIDE_CLEAR
constexpr std::uint32_t kGuideAdd = 352;              // INLMSG_S2C_GUIDE_ADD
constexpr std::uint32_t kGuideNewFinish = 353;        // INLMSG_S2C_GUIDE_NEW_FINISH
constexpr std::uint32_t kGuideUpdate = 354;           // INLMSG_S2C_GUIDE_UPDATE
constexpr std::uint32_t kGuideUpdateFinish = 355;     // INLMSG_S2C_GUIDE_UPDATE_FINISH
// GuideHistorySet has room for guide ids 0 to 2047. Its Set ignores a larger id without any report
// and Has then answers false, so guide 2048 would never count as done.
constexpr std::uint32_t kGuideHistoryUpdate = 356;    // INLMSG_S2C_GUIDE_HISTORY_UPDATE
// Travels from the client to the server, unlike most of its neighbours. Sending needs the common
// interface given to DataLayerSetCommon; without it the operation logs a refusal instead.
constexpr std::uint32_t kGuideRequestAction = 359;    // INLMSG_C2S_GUIDE_REQUEST_ACTION (sent)
// Also sent by the client, so it is not a message to expect in the intake.
constexpr std::uint32_t kQuitDialogRequest = 366;     // INLMSG_CLIENT_QUIT_DLG_REQUEST (sent)
constexpr std::uint32_t kGuideSurpriseDay = 361;      // INLMSG_GS2C_GUIDE_ONLINE_SURPRISE_CREATE_DAY
constexpr std::uint32_t kSpellChangePose = 57;        // INLMSG_S2C_SPELL_CHANGEPOSE
constexpr std::uint32_t kSpellBook = 111;             // INLMSG_SPELL_BOOK
constexpr std::uint32_t kSpellBookChange = 112;       // INLMSG_SPELL_BOOKCHANGE
constexpr std::uint32_t kCoolSpell = 207;             // INLMSG_S2C_COOL_SPELL
constexpr std::uint32_t kSpellShortcuts = 333;        // INLMSG_SPELL_SHORTCUTS
constexpr std::uint32_t kSpellSetShortcutConfirm = 334; // INLMSG_SPELL_SETSHORTCUTCONFIRM

// Relations, clan and gang members.
constexpr std::uint32_t kNotifyCharRelation = 174;    // INLMSG_NOTIFY_CHAR_RELATION
constexpr std::uint32_t kNotifyRelationRemove = 175;  // INLMSG_NOTIFY_RELATION_REMOVE
constexpr std::uint32_t kUpdateFriendInfo = 176;      // INLMSG_UPDATE_FRIEND_INFO
constexpr std::uint32_t kNotifyCharStatus = 177;      // INLMSG_NOTIFY_CHAR_STATUS
// From here the changes of a buddy's data have an id for each kind of field, so a new kind needs
// its own entry. The numbers are not continuous: 178 and 183 have no name here.
constexpr std::uint32_t kBuddyUpdateThread = 179;     // INLMSG_NOTIFY_BUDDY_INFO_UPDATE_THREAD
constexpr std::uint32_t kBuddyUpdateLevel = 180;      // INLMSG_NOTIFY_BUDDY_INFO_UPDATE_LEVEL
constexpr std::uint32_t kBuddyUpdateChatChannel = 181; // INLMSG_NOTIFY_BUDDY_INFO_UPDATE_CHATCHANNEL
constexpr std::uint32_t kBuddyUpdateGangAbility = 182; // INLMSG_NOTIFY_BUDDY_INFO_UPDATE_GANG_ABILITY
constexpr std::uint32_t kBuddyUpdateVipInfo = 184;    // INLMSG_NOTIFY_BUDDY_INFO_UPDATE_VIPINFO
constexpr std::uint32_t kBuddyFieldUpdate = 185;      // INLMSG_BUFFYFRIEF_FIELD_UPDATE
constexpr std::uint32_t kClanNotifyInputString = 546; // INLMSG_CLAN_NOTIFY_INPUT_STRING
constexpr std::uint32_t kClanMemberNotify = 547;      // INLMSG_CLAN_MEMBER_NOTIFY
constexpr std::uint32_t kClanUpdate = 548;            // INLMSG_CLAN_UPDATE
constexpr std::uint32_t kClanUpdateTitle = 549;       // INLMSG_CLAN_UPDATE_TITLE
constexpr std::uint32_t kClanLeave = 550;             // INLMSG_CLAN_LEAVE
constexpr std::uint32_t kGangNameRequired = 551;      // INLMSG_GANG_NAME_REQUIRED
constexpr std::uint32_t kGangPlayerMemberNotify = 553; // INLMSG_GANG_PLAYER_MEMBER_NOTIFY
constexpr std::uint32_t kGangClanMemberNotify = 555;  // INLMSG_GANG_CLAN_MEMBER_NOTIFY
constexpr std::uint32_t kGuildScienceResult = 572;    // INLMSG_GUILDSCIENCE_RESULT
constexpr std::uint32_t kGuildTitleNameList = 216;    // INLMSG_S2C_GUILD_TITLE_NAME_LIST
constexpr std::uint32_t kNotifyGuildTitleName = 217;  // INLMSG_S2C_NOTIFY_GUILD_TITLE_NAME
constexpr std::uint32_t kCharRenown = 316;            // INLMSG_CHAR_RENOWN
constexpr std::uint32_t kNotifyCharGlory = 463;       // INLMSG_NOTIFY_CHAR_GLORY

// The partner family.
constexpr std::uint32_t kPartnerItemInstNotify = 254; // INLMSG_PARTNER_ITEM_INST_NOTIFY
constexpr std::uint32_t kRefineFurnaceNotify = 636;   // INLMSG_S2C_REFINE_FURNACE_NOTIFY
constexpr std::uint32_t kRefineProductNotify = 638;   // INLMSG_S2C_REFINE_PRODUCT_NOTIFY
constexpr std::uint32_t kPartnerUpdate = 645;         // INLMSG_O2C_PARTNER_UPDATE
constexpr std::uint32_t kPartnerUpdate4Pack = 646;    // INLMSG_O2C_PARTNER_UPDATE4PACK
constexpr std::uint32_t kFriendPartnerBrief = 649;    // INLMSG_FRIEND_PARTNER_BRIEF
constexpr std::uint32_t kRefineExpNotify = 650;       // INLMSG_REFINE_EXP_NTFY
constexpr std::uint32_t kPartnerExpNotify = 651;      // INLMSG_PARTNER_EXP_NTFY
constexpr std::uint32_t kTalentAllDetail = 653;       // INLMSG_S2C_TALENT_ALLDETAIL
// Sent by the client, while 653 and 654 bring the talent details in.
constexpr std::uint32_t kTalentEquip = 655;           // INLMSG_C2D_TALENT_EQUIP (sent)

// The gang storage.
constexpr std::uint32_t kGangStorHeaderNotify = 576;  // INLMSG_GANGSTOR_HEADER_NOTIFY
// An area's items are identified by a slot from 0 to 34, held in the slot byte of the
// GangStorageItem.
constexpr std::uint32_t kGangStorAreaInit = 577;      // INLMSG_GANGSTOR_AREA_INIT
constexpr std::uint32_t kGangStorAreaItemUpdate = 578; // INLMSG_GANGSTOR_AREA_ITEM_UPDATE
constexpr std::uint32_t kGangStorRecordNotify = 579;  // INLMSG_GANGSTOR_RECORD_NOTIFY
constexpr std::uint32_t kGangStorQuotaNotify = 581;   // INLMSG_GANGSTOR_QUOTA_NOTIFY
constexpr std::uint32_t kGuildStoreMoneyQuota = 582;  // INLMSG_GUILD_STORE_CHAR_MONEY_QUOTA_UPDATE
constexpr std::uint32_t kGuildStoreItemQuota = 583;   // INLMSG_GUILD_STORE_CHAR_ITEM_QUOTA_UPDATE
// The operation responses run from 584 to 591 with 590 left out, so list the cases one by one
// instead of testing the range.
constexpr std::uint32_t kGangStorTitleUp = 584;       // INLMSG_GANGSTOR_OP_RESPONSE_TITLE_UP
constexpr std::uint32_t kGangStorAreaOpen = 585;      // INLMSG_GANGSTOR_OP_RESPONSE_AREA_OPEN
// In GangStorageRight a bank quota is an amount of money a day, whereas an item quota is a number
// of items. In both, 0 means no limit and -1 no right, so a test such as quota > 0 would shut out
// members who have no limit.
constexpr std::uint32_t kGangStorBankAuth = 586;      // INLMSG_GANGSTOR_OP_RESPONSE_BANK_AUTH_UPDATE
constexpr std::uint32_t kGangStorItemAuth = 587;      // INLMSG_GANGSTOR_OP_RESPONSE_ITEM_AUTH_UPDATE
// The storage log numbers its operations separately: money in is op 4 in GangStorageLogRecord,
// money out 5 and item out 7. Do not store these message ids there.
constexpr std::uint32_t kGangStorDepositMoney = 588;  // INLMSG_GANGSTOR_OP_RESPONSE_DEPOSIT_MONEY
constexpr std::uint32_t kGangStorWithdrawMoney = 589; // INLMSG_GANGSTOR_OP_RESPONSE_WITHDRAW_MONEY
constexpr std::uint32_t kGangStorWithdrawItem = 591;  // INLMSG_GANGSTOR_OP_RESPONSE_WITHDRAW_ITEM
// The team frames.
constexpr std::uint32_t kTeamMemberFieldUpdate = 151; // INLMSG_TEAM_MBR_FIELD_UPDATE
constexpr std::uint32_t kTeamBuffUpdate = 152;        // INLMSG_S2C_TEAM_BUFF_UPDATE
constexpr std::uint32_t kTeammatePos = 725;           // INLMSG_NOTIFY_TEAMMATE_POS
constexpr std::uint32_t kTeammateOnlineState = 726;   // INLMSG_NOTIFY_TEAMMATE_OL_STATE
constexpr std::uint32_t kTeamMemberAdd = 728;         // INLMSG_TEAM_MBR_ADD
// The instance queue.
constexpr std::uint32_t kInstanceQueueQuit = 165;        // INLMSG_INSTANCE_QUEUE_QUIT_RESPONSE
constexpr std::uint32_t kInstanceQueueReady = 168;       // INLMSG_INSTANCE_QUEUE_READY_RESPONSE
constexpr std::uint32_t kInstanceQueueMemberList = 170;  // INLMSG_INSTANCE_QUEUE_MEMBER_LIST_NOTICE

} // namespace datalayer::msg
