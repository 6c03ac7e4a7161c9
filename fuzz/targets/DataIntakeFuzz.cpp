// The data layer's message intake: a run of game messages (every id it takes in, or any id) with payloads
// from the input, on a data layer loaded once from the sample data, with no records at the start of each
// input. The records must stay usable.
#include <cstdint>
#include <memory>

#include "datalayer/CActivityDAO.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/CDAOFriendPresent.h"
#include "datalayer/CChatSpec.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CDAOBee.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDAORefine.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/CGuildChallengeSpec.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/CJugdeSpec.h"
#include "datalayer/CMakeMaterialSpec.h"
#include "datalayer/CShopManage.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CCharListInfoSpec.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDAOPVPRevenge.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGangStorageDAO.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CLoginSpec.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CPVPContestDAO.h"
#include "datalayer/CPlayerViewSpec.h"
#include "datalayer/CQuizSpec.h"
#include "datalayer/CRouletteSpec.h"
#include "datalayer/CSaleAgentSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CShortcutSpec.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/SpellEffectTemplate.h"
#include "datalayer/GameMessageIds.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "host/BitMessage.h"
#include "platform/Log.h"

namespace {

namespace msg = datalayer::msg;

// An entry is picked by its position: selector 0 gives kNotifyGlobalValList and 3 gives
// kPlayerLogin. An id inserted in the middle shifts those behind it and changes what saved inputs
// mean, so new ids are better added at the end.
constexpr std::uint32_t kIds[] = {
    msg::kNotifyGlobalValList,
    msg::kGfCreate,
    msg::kGfDelete,
    msg::kPlayerLogin,
    msg::kPlayerLogout,
    msg::kReturnToCharSel,
    msg::kReturnToLogin,
    msg::kCharPickInfoList,
    msg::kWorldEnterConfirm,
    msg::kCharData,
    msg::kCharDataInit,
    msg::kSwitchScreenIntoWorld,
    msg::kObjectSelected,
    msg::kAddQuest,
    msg::kUpdateQuest,
    msg::kQuestCancel,
    msg::kQuestRemove,
    msg::kQuestInit,
    msg::kFinishInit,
    msg::kItemInstanceUpdate,
    msg::kItemContainerUpdate,
    msg::kPvpContestStandInfo,
    msg::kCharBuffs,
    msg::kBuffUpdate,
    msg::kClearBuff,
    msg::kNetLagInfo,
    msg::kMapUpdateMapId,
    msg::kNotifyUrl,
    msg::kWorldObjectAdd,
    msg::kWorldObjectRemove,
    msg::kWorldObjectReset,
    msg::kCharDataUpdate,
    msg::kBagSlotsUpdate,
    msg::kStorageSlotsUpdate,
    msg::kAccountLogin,
    msg::kAccountLogout,
    msg::kServerThreadList,
    msg::kServerLineListUpdate,
    msg::kCharDeleteApproved,
    msg::kItemLockInfoUpdate,
    msg::kTalentOneDetail,
    msg::kTeamUpdate,
    msg::kCurrencyNotify,
    msg::kGangDataNotify,
    msg::kGangLeave,
    msg::kGangTechnologyUpdate,
    msg::kGuildBuildingDataNotify,
    msg::kItemCoolingUpdate,
    msg::kRewardItemSprite,
    msg::kBeeRecordListNotify,
    msg::kGuildBattleList,
    msg::kGuildBattleUpdate,
    msg::kGangRightsNotify,
    msg::kObserverResponse,
    msg::kPvpContestBaseInfo,
    msg::kMapPvpPointUpdate,
    msg::kPvpContestScore,
    msg::kPvpRevengeList,
    msg::kPvpRevengeNotify,
    msg::kNotifyTitleInfo,
    msg::kNotifyTitleUpdate,
    msg::kGuideClear,
    msg::kGuideAdd,
    msg::kGuideNewFinish,
    msg::kGuideUpdate,
    msg::kGuideUpdateFinish,
    msg::kGuideHistoryUpdate,
    msg::kGuideSurpriseDay,
    msg::kChatMessage,
    msg::kChatBulletinUpdate,
    msg::kSpellBook,
    msg::kSpellBookChange,
    msg::kCoolSpell,
    msg::kSpellShortcuts,
    msg::kSpellSetShortcutConfirm,
    msg::kSpellChangePose,
    msg::kSyncSpousePos,
    msg::kAutoPathResponse,
    msg::kInstanceClientInfo,
    msg::kMailListInit,
    msg::kMailListAdd,
    msg::kMailOperateResponse,
    msg::kNotifyCharRelation,
    msg::kNotifyRelationRemove,
    msg::kUpdateFriendInfo,
    msg::kNotifyCharStatus,
    msg::kBuddyUpdateThread,
    msg::kBuddyUpdateLevel,
    msg::kBuddyUpdateChatChannel,
    msg::kBuddyUpdateGangAbility,
    msg::kBuddyUpdateVipInfo,
    msg::kBuddyFieldUpdate,
    msg::kClanMemberNotify,
    msg::kClanUpdate,
    msg::kClanUpdateTitle,
    msg::kClanLeave,
    msg::kGangPlayerMemberNotify,
    msg::kGangClanMemberNotify,
    msg::kPartnerItemInstNotify,
    msg::kRefineFurnaceNotify,
    msg::kRefineProductNotify,
    msg::kPartnerUpdate,
    msg::kPartnerUpdate4Pack,
    msg::kFriendPartnerBrief,
    msg::kTalentAllDetail,
    msg::kMailDetailResponse,
    msg::kClientCallUrlNotify,
    msg::kGuildTitleNameList,
    msg::kNotifyGuildTitleName,
    msg::kGangStorHeaderNotify,
    msg::kGangStorAreaInit,
    msg::kGangStorAreaItemUpdate,
    msg::kGangStorRecordNotify,
    msg::kGangStorQuotaNotify,
    msg::kGuildStoreMoneyQuota,
    msg::kGuildStoreItemQuota,
    msg::kGangStorTitleUp,
    msg::kGangStorAreaOpen,
    msg::kGangStorBankAuth,
    msg::kGangStorItemAuth,
    msg::kGangStorDepositMoney,
    msg::kGangStorWithdrawMoney,
    msg::kGangStorWithdrawItem,
    msg::kTeamMemberFieldUpdate,
    msg::kTeamBuffUpdate,
    msg::kTeammatePos,
    msg::kTeammateOnlineState,
    msg::kTeamMemberAdd,
    471, // INLMSG_ROULETTE_ITEM_LIST
    msg::kPvpContestInfo,
    msg::kGuildBattleScore,
    msg::kInstanceQueueMemberList,
    msg::kInstanceQueueQuit,
    msg::kInstanceQueueReady,
};

// Filled once by the initializer and handed to the data layer. No input replaces its files, so the
// templates are the same for every input and only the records differ.
std::shared_ptr<fuzz::SampleDataHost> g_host;

// Runs after every message and reads the records back through the data layer's own accessors. The
// values are dropped; what counts is that each pointer, string and list can still be read. The
// global objects are used without a null check, so they must exist from the initializer on and
// survive ForgetDataLayerRecords. Lookups that may find nothing are checked before use, while an
// unchecked one states that the record has to be there.
void TouchRecords() {
    if (const PlayerRecord* local = g_pServerObjectMgr->GetLocalPlayerRecord()) (void)local->name.size();
    (void)g_pItemDAO->FindItemByGuidString("x");
    (void)g_pItemDAO->IsSlotLocked(2, 5);
    float total = 0, passed = 0;
    (void)g_pItemDAO->GetItemCooldown(total, passed, 20001);
    (void)g_pItemDAO->HasItemMark(20001);
    (void)g_pItemDAO->CountItemsByTemplateEx(2, 41011, 1);
    (void)g_pItemDAO->CountFreeSlots(2);
    // Numbers held by the item go back in as template ids, so these lookups must cope with ids
    // that no data file defines. Reading gems[3] needs room for at least four gems.
    if (const ItemInstanceRecord* item = g_pItemDAO->GetItem(2, 0)) {
        (void)g_pDataTemplate->GetItemSplitTemplate(item->starBonusId);
        (void)g_pDataTemplate->GetItemAlterationCost(4, item->gems[0], item->starBonusId);
        (void)g_pDataTemplate->GetStoneMakeTemplate(item->gems[3]);
    }
    std::int32_t counter = 0;
    (void)g_pMiscSpec->GetCounter(3, counter);
    (void)g_pMiscSpec->GetFollowTargetId();
    (void)g_pTeamManage->IsTeamLeader();
    (void)g_pCurrencyManageSpec->GetCurrencyBalance()->gold;
    (void)g_pBuffSpec->LocalHasBuffKind(1);
    if (const TalentRecord* talent = g_pDaoFellow->GetFellowTemplateInfo(12)) (void)talent->level;
    for (const TalentRecord& talent : g_pDaoFellow->GetFellowList()) (void)talent.bank;
    if (const PartnerRecord* partner = g_pDaoFellow->GetFellow(1)) (void)partner->name.size();
    if (const PartnerBrief* brief = g_pDaoFellow->GetFellowSlot(1)) (void)brief->level;
    // GetRefineSlotState is called while the furnace's slots are being walked, so it must not add
    // or remove any, or the loop would continue on a stale iterator.
    if (const auto* furnace = g_pDaoFellowRefine->GetRefineRecord(1))
        for (const FurnaceSlot& slot : *furnace) (void)g_pDaoFellowRefine->GetRefineSlotState(1, 0, slot.slot);
    for (const RefineProductEntry& e : g_pDaoFellowRefine->GetRefineProduct(1)) (void)e.itemTemplateId;
    for (std::int32_t point : {0, 1, 77})
        if (const ContestPointSide* side = g_pPVPContestDao->GetContestSide(point)) (void)(side->holder.size() + side->extraLine.size());
    // Points and scores are looked up separately by the area's id, and either may be absent. An
    // area announced without them is therefore valid and only its name is read.
    for (const ContestArea& area : g_pPVPContestDao->GetContestAreas()) {
        (void)area.name.size();
        if (const auto* points = g_pPVPContestDao->GetContestPoint(area.id))
            for (const ContestPoint& point : *points) (void)point.occupier.size();
        if (const ContestScore* score = g_pPVPContestDao->GetContestScore(area.id))
            for (const ContestCampScore& camp : score->camps) (void)camp.campName.size();
    }
    for (const RevengeRecord& record : g_pDAOPVPRevenge->GetRecords()) (void)record.placeName.size();
    (void)g_pTitelSpec->HasTitle(21);
    // The history may be empty, which gives null. Otherwise only the one line returned is read.
    if (const ChatMessage* line = g_pChatSpec->GetChatHistory()) (void)(line->text.size() + line->senderName.size());
    for (const LearnedSpell& spell : g_pSpellSpec->GetLearnedSpellList()) (void)spell.bookPosition;
    (void)g_pSpellSpec->GetLearnedSpellAt(0);
    float whole = 0, left = 0;
    (void)g_pSpellSpec->GetSpellCooldown(1102, whole, left);
    for (const ShortcutEntry& entry : g_pShortcutSpec->GetShortcutList()) (void)entry.id;
    (void)g_pShortcutSpec->GetStance();
    if (const MapInstanceRecord* instance = g_pMapInstanceDao->GetInstanceList()) (void)instance->adaptedLevel;
    (void)g_pMapInstanceDao->GetInstanceCount(0);
    (void)g_pDaoMail->HasNewMail();
    // Both mail boxes are listed, each into a fresh vector, so nothing from box 0 is seen again in
    // box 1.
    for (int box = 0; box < 2; ++box) {
        std::vector<MailRecord*> mails;
        g_pDaoMail->GetMailList(mails, box);
        // The result of FindMail is used without a check: a mail that is in the list must also be
        // found by its key. If removing a mail updated one and not the other, this would crash on
        // a null pointer.
        for (const MailRecord* mail : mails) (void)(g_pDaoMail->FindMail(mail->key)->title.size() + mail->GetRemainingSeconds());
    }
    if (const MailDetailRecord* detail = g_pDaoMail->GetCurrentMail())
        for (const ItemInstanceRecord& item : detail->attachments) (void)(detail->body.size() + item.guid.size());
    std::string callUrl;
    g_pDaoMail->GetCallUrl(callUrl);
    (void)g_pSaleAgentSpec->GetWebRootUrl().size();
    (void)g_pLoginSpec->GetAccountName().size();
    // The group is used without a check, so GetServerGroup has to return one for every index below
    // the count. With a count of 3, indexes 0, 1 and 2 must all exist.
    for (int i = 0; i < g_pLoginSpec->GetServerGroupCount(); ++i) (void)g_pLoginSpec->GetServerGroup(i)->state;
    for (const InstanceQueueEntry& e : g_pTeamManage->GetQueueList()) (void)(e.Name().size() + e.IsReadyForEntering());
    for (const TeamMemberRecord* m : g_pTeamManage->GetMemberList()) {
        (void)m->name.size();
        // A buff may have no effect attached. The effect's own id is read when there is one, which
        // follows the pointer; otherwise the number in the buff itself is used.
        for (const BuffInstance& b : g_pTeamManage->GetMemberBuffs(m->id, 0)) (void)(b.effect ? b.effect->id : b.buffId);
    }
    (void)g_pCurrencyManageSpec->GetCurrencyBalance()->silver;
    // Null while the player has no gang, and then none of the lookups by gang id run. The building
    // state may be missing even for a known gang.
    if (const GangRecord* gang = g_pGangSpec->GetMyGang()) {
        (void)gang->name.size();
        (void)g_pGangSpec->GetGangBuilding(gang->id, 12);
        if (const auto* buildings = g_pGangSpec->GetGangBuildingState(gang->id))
            for (const GangBuildingEntry& b : *buildings) (void)(std::int64_t{b.degree} + b.durability);
    }
    for (const GangTechnologyState& t : g_pGangSpec->GetGangTechnologyStates()) (void)t.state;
    (void)g_pGangSpec->GetGangTechnologyTierPoints(1);
    (void)g_pGangSpec->GetGangTechnology(601);
    if (const TeleportRecord* record = g_pDaoBee->GetTeleportRecord(3)) (void)record->name.size();
    for (const GuildBattleRecord& b : g_pGuildBattleSpec->GetBattleList()) (void)b.gangName.size();
    (void)g_pGuildBattleSpec->HasBattleRight(6);
    (void)(g_pGuildBattleSpec->IsBattleDayBooked(7) + g_pGuildBattleSpec->GetBattleInfo().name1.size());
    (void)g_pPlayerViewSpec->GetViewedPlayer().name.size();
    for (const ItemInstanceRecord& item : g_pPlayerViewSpec->GetViewedAttributes()) (void)item.guid.size();
    for (const PartnerRecord& entry : g_pPlayerViewSpec->GetViewedSuites()) (void)entry.name.size();
    // Reads the fourth check point, so every progress entry must have at least four, however short
    // the message was that made it.
    for (const GuideProgressEntry& e : g_pGuideManage->GetGuideProgressList()) (void)e.checkPoints[3];
    (void)g_pGuideManage->IsGuideFinished(2047);
    (void)g_pServerObjectMgr->FindObjectByName("x");
    // The relation map and the persons are looked up separately, so an id in the map without a
    // person is accepted.
    for (const auto& entry : g_pSocialitySpec->GetRelationMap())
        if (const SocialityPerson* person = g_pSocialitySpec->FindPerson(entry.first)) (void)person->name.size();
    (void)g_pClanSpec->GetMyClan().bulletin.size();
    // Only the call itself is tested here; the person is not followed, so a clan member without a
    // person record does no harm to the loop.
    for (std::uint32_t id : g_pClanSpec->GetClanMemberList()) (void)g_pSocialitySpec->GetPerson(id);
    for (const GangMemberEntry& member : g_pGangSpec->GetGangMemberList()) (void)member.name.size();
    for (const GangTitleEntry& title : g_pSocialitySpec->GetGangTitleList()) (void)title.title.size();
    (void)g_pServerObjectMgr->FindObjectByNumber(1);
    (void)g_pServerObjectMgr->GetGroundItemOwner(1);
    // IsCharListReady serves as a count here, not as a yes or no: at 3, characters 0, 1 and 2 are
    // read. GetCharacter has to return a record for each of them, as the result is not checked.
    for (int i = 0; i < g_pCharListInfoSpec->IsCharListReady(); ++i) (void)g_pCharListInfoSpec->GetCharacter(i)->name.size();
    // There may be no current shop. If there is one, GetGoodsAt must return goods for every index
    // below the count, each with at least three prices.
    if (const ShopRecord* shop = g_pShopManage->GetCurrentShop())
        for (std::uint32_t i = 0; i < shop->GetGoodsCount(); ++i) (void)shop->GetGoodsAt(i)->prices[2].amount;
    for (const AppraisalItemRecord& r : g_pJugdeSpec->GetJudgeState()) (void)(r.item.guid.size() + r.partner.name.size());
    for (const CBusinessSpec::MarketPrice& p : g_pBusinessSpec->GetMarketPrices()) (void)p.unitPrice;
    // The list of learned ids is walked while IsRecipeLearned is asked about each, so that query
    // must leave the list unchanged.
    for (std::int32_t id : g_pMakeMaterialSpec->GetMakeState()->learned) (void)g_pMakeMaterialSpec->IsRecipeLearned(id);
    (void)g_pItemDAO->CountFreeSlots(24);
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(9)) (void)item.guid.size();
    for (int page = 0; page < CGangStorageDAO::kPages; ++page) {
        int left = 0, right = 0;
        // The two results start at zero and are not used to limit the loop below: both sides of a
        // page are asked for whether they are open or not.
        g_pGangStorageDAO->GetPageAreasOpen(page, left, right);
        for (int side = 0; side < 2; ++side) {
            // The page is the high byte of the key and the side the low one; the shift binds
            // before the or. Page 2, side 1 gives 2 * 256 + 1 = 513. The cast keeps 16 bits,
            // enough for pages up to 255.
            const auto key = static_cast<std::uint16_t>(page << 8 | side);
            if (const GangStorageArea* area = g_pGangStorageDAO->GetArea(key)) (void)(area->title.size() + area->rights[6].quota);
            if (const auto* items = g_pGangStorageDAO->GetAreaItems(key))
                for (const GangStorageItem& item : *items) (void)(item.item.slot + item.partner.name.size());
        }
    }
    // The pointer carries no length. Whenever it is not null, at least seven rights must stand
    // behind it.
    if (const GangStorageRight* bank = g_pGangStorageDAO->GetBankRights()) (void)bank[6].quota;
    for (const GangStorageLogRecord* record : g_pGangStorageDAO->GetItemLog()) (void)record->name.size();
    for (const GangStorageLogRecord* record : g_pGangStorageDAO->GetMoneyLog()) (void)record->name.size();
    for (const ActivityRecord& e : g_pActivityDao->GetActivityList()) (void)e.Remark().size();
    if (const FriendPresentRecord* present = g_pDaoFriendPresent->GetPresent(7)) (void)present->friendName.size();
    // Trump and Entry may both be null, in which case they add 0. The sum starts in 64 bits,
    // because a count taken from a message can be near the limit of an int.
    for (const StallSaleItem& goods : g_pStallSpec->GetShownSaleList())
        (void)(std::int64_t{goods.item.count} + (goods.Trump() ? goods.Trump()->level : 0) +
               (goods.Entry() ? goods.Entry()->level : 0));
    // Every goods entry in the list of a kind must be found again by its slotIndex, since
    // GetStallGoods is used without a check. This catches a list and a lookup that disagree after
    // an update.
    for (int kind = 0; kind < 2; ++kind)
        for (const StallGoods& goods : g_pStallSpec->GetOwnGoodsList(kind))
            (void)g_pStallSpec->GetStallGoods(kind, goods.slotIndex)->count;
    for (const StallMessage& m : g_pStallSpec->GetMessageList()) (void)(m.name.size() + m.markup.size());
    // Null as long as there are no messages, so the newest one is checked before its markup is
    // read.
    if (const StallMessage* newest = g_pStallSpec->GetNewestMessage()) (void)newest->markup.size();
    for (std::int32_t style : g_pStallSpec->GetMyStall().styleIds) (void)g_pStallSpec->GetStyleTimeLeft(style);
    // The state is asked for by the id of each listed record, so this query too must leave the
    // list it is called from as it is.
    for (const ActivityRecord& record : g_pActivityDao->GetActivityList()) (void)g_pActivityDao->GetActivityState(record.id);
    for (const DailyEntry& entry : g_pActivityDao->GetDailyList()) (void)g_pActivityDao->GetActivity(entry.instanceId);
    for (const ActivityRecord& record : g_pGangSpec->GetGangActivityList()) (void)record.transportsAllowed;
    for (const GangActivityTemplate& t : g_pGangSpec->GetGangActivityTemplates()) (void)t.name.size();
    for (const std::string& answer : g_pQuizSpec->GetAnswerList()) (void)(answer.size() + g_pQuizSpec->GetQuestionText().size());
    for (const QuizRankEntry& entry : g_pQuizSpec->GetQuizRankList()) (void)entry.name.size();
    for (const ItemInstanceRecord& item : g_pRouletteSpec->GetRouletteItems()) (void)(item.templateId + item.guid.size());
    // Reads the fourth check point of each challenge. The challenge id need not have a template: a
    // missing one just adds 0.
    for (const GuildChallengeProgress& p : g_pGuildChallengeSpec->GetChallengeList())
        (void)(std::int64_t{p.checkPoints[3].progress} +
               (g_pDataTemplate->GetGuildChallengeTemplate(p.challengeId) ? 1 : 0));
    if (const GangRecord* gang = g_pGangSpec->GetMyGang())
        (void)(std::int64_t{gang->achievementCount} + gang->achievementPoints);
}

} // namespace

// The log is silenced before the data files load, so messages from the load are dropped as well.
// Loading here and not per input saves reading the files again each time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {}); // refusals are expected
    g_host = std::make_shared<fuzz::SampleDataHost>();
    InitDataTemplateWithHost(".xds", g_host); // the data files once; each input starts from no records
    return 0;
}

// Input: messages, each a selector byte (an id of the list, or with the top bit set a raw 32-bit id), a
// 16-bit payload length, a byte of bits to drop from the end, and the payload.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Comes before anything else, so that the result depends on this input's bytes alone and a
    // crash can be repeated from the one input. Records are kept between the messages of an input,
    // so a later message can change or remove what an earlier one made.
    ForgetDataLayerRecords();
    fuzz::FuzzInput in(data, size);
    // Each round takes at least the selector byte, so the loop ends with the input, or after 32
    // messages, which bounds the time spent in TouchRecords.
    for (int messages = 0; !in.Empty() && messages < 32; ++messages) {
        const std::uint8_t selector = in.Byte();
        // Selector 0x03 takes the list's entry 3. Selector 0x83 has the top bit set, so the id is
        // read from the input and may be one the data layer does not know.
        const std::uint32_t id = (selector & 0x80) ? in.U32() : kIds[selector % std::size(kIds)];
        const std::size_t length = in.U16();
        const unsigned drop = in.Byte() % 8;
        const std::vector<std::uint8_t> payload = in.Bytes(length);
        // Counted from the bytes really returned, not from the length asked for. Three bytes with
        // drop 5 leave 24 - 5 = 19 bits, so a field can end in the middle of a byte. For an empty
        // payload the test matters: 0 - 5 would wrap round to a huge unsigned count.
        const std::size_t bits = payload.size() * 8 >= drop ? payload.size() * 8 - drop : 0;
        // The payload is declared in the same round and outlives the reader, so its bytes stay
        // valid until after the release.
        engine::MessageReader* r = host::NewMessageReader(payload.data(), bits);
        DataLayerApply(id, r);
        // Standing exactly at the end is fine; one bit beyond means a handler moved on without
        // regard to the message's size. This has to be asked before the reader is released.
        if (r->Tell() > r->BitSize()) std::abort();
        r->Release();
        // The records are read after the reader is gone, so one that kept a pointer to it would
        // show here. The payload still exists now but is destroyed before the next message, whose
        // pass reads the surviving records again.
        TouchRecords();
    }
    return 0;
}
