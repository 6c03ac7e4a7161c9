// The game's data templates, read from the data files of the client folder ("Data\<Kind><ext>").
// Read-only once loaded; every lookup answers null for a record the data does not hold. Records keep
// their addresses until the data layer is freed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datalayer/ActivityTemplate.h"
#include "datalayer/GrowAssistEntry.h"
#include "datalayer/GrowAssistLink.h"
#include "datalayer/InstanceTemplate.h"
#include "datalayer/FriendPresentTemplate.h"
#include "datalayer/AwardRecord.h"
#include "datalayer/SlotOpenCost2.h"
#include "datalayer/GuildBattleTemplate.h"
#include "datalayer/GuildChallengeGroup.h"
#include "datalayer/GuildChallengeTemplate.h"
#include "datalayer/MallSubCatalogueTemplate.h"
#include "datalayer/MapRegion.h"
#include "datalayer/ServerLevelLimit.h"
#include "datalayer/AlterationRule.h"
#include "datalayer/AlterationCost.h"
#include "datalayer/SplitRecord.h"
#include "datalayer/StoneMakeRecord.h"
#include "datalayer/CursorRecord.h"
#include "datalayer/DialogConfigTemplate.h"
#include "datalayer/ErrorRecord.h"
#include "datalayer/FaceRecord.h"
#include "datalayer/FindNpcRecord.h"
#include "datalayer/FormulaTemplate.h"
#include "datalayer/GuideLabelTemplate.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/HelpTopic.h"
#include "datalayer/VipCardTemplate.h"
#include "datalayer/ItemBonusRecord.h"
#include "datalayer/ItemKindTemplate.h"
#include "datalayer/MusicTemplate.h"
#include "datalayer/SoundTemplate.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/GangAppointTemplate.h"
#include "datalayer/GangBuildingTemplate.h"
#include "datalayer/GangTechnologyRecord.h"
#include "datalayer/LinkEquipBonus.h"
#include "datalayer/LoadingTipTemplate.h"
#include "datalayer/LocationTemplate.h"
#include "datalayer/MapTemplate.h"
#include "datalayer/MissionKindTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/MissionTrackTemplate.h"
#include "datalayer/ModelTemplate.h"
#include "datalayer/NobleLevelTemplate.h"
#include "datalayer/SocialityTemplate.h"
#include "datalayer/NpcTemplate.h"
#include "datalayer/PortraitRecord.h"
#include "datalayer/ReputationTemplate.h"
#include "datalayer/ResourcePack.h"
#include "datalayer/RouteLink.h"
#include "datalayer/RuleEntry.h"
#include "datalayer/SpellEffectTemplate.h"
#include "datalayer/SpellTemplate.h"
#include "datalayer/SuiteTemplate.h"
#include "datalayer/TemplateTable.h"
#include "datalayer/WorldObjectTemplate.h"
#include "datalayer/Province.h"
#include "datalayer/PlacardText.h"
#include "datalayer/RankParameter.h"
#include "datalayer/TreasurePrize.h"
#include "datalayer/City.h"
// Item tooltip records.
#include "datalayer/BusinessGoodsRecord.h"
#include "datalayer/BusinessPrice.h"
#include "datalayer/LevelRow.h"
#include "datalayer/NameDescRecord.h"
#include "datalayer/PartnerTemplate.h"
#include "datalayer/MakeCategoryRecord.h"
#include "datalayer/RecipeRecord.h"
#include "datalayer/TitleTemplate.h"
#include "datalayer/CreatureTemplate.h"
#include "datalayer/TrumpSpiritRecord.h"
#include "datalayer/SlotPayloadRecord.h"
#include "datalayer/TrumpTemplate.h"
// Spell, buff, action and partner innate hints.
#include "datalayer/ActionSlotRecord.h"
#include "datalayer/CostRecord.h"
#include "datalayer/RefineProduct.h"
#include "datalayer/TalentLevelTemplate.h"
#include "datalayer/TalentTemplate.h"
// Partner furnace and talent tree.
#include "datalayer/RefineRule.h"
#include "datalayer/SlotOpenCost.h"
#include "datalayer/TalentTreeNode.h"
// Chat.
#include "datalayer/ChannelAlias.h"
#include "datalayer/ChatChannelTemplate.h"
#include "datalayer/ChatNameRecord.h"
#include "datalayer/EmoteRecord.h"
// Property window.
#include "datalayer/PropertyCurveRecord.h"
#include "datalayer/TussleLevelTemplate.h"
#include "datalayer/StallStyleTemplate.h"

namespace datalayer {
class DataHost;
}

class CDataTemplate {
public:
    static constexpr const char* kDataFolder = "Data";
    static constexpr int kCursorCount = 33;
    static constexpr int kWorldMapId = 998;
    static constexpr int kBlankMapId = 999;

    // Loads every template kind from "<kDataFolder>\<Kind><extension>"; what a file lacks stays empty.
    void Load(datalayer::DataHost& host, const std::string& extension);
    void Clear();

    const SpellTemplate* GetSpellTemplate(std::int32_t spellId) const;
    // Every spell of a profession, in data order (0 = spells of no profession).
    void GetProfessionSpellList(std::vector<const SpellTemplate*>& out, std::int32_t profession) const;
    const SpellEffectTemplate* GetSpellEffectTemplate(std::int32_t effectId) const;
    const MapTemplate* GetMapTemplate(std::int32_t mapId) const;
    const std::vector<MapTemplate>& GetMapTemplateList() const;
    const CursorRecord* GetCursorFile(std::int32_t cursorSet, std::int32_t index) const;
    const NpcTemplate* GetNpcTemplate(std::int32_t templateId) const;
    const ErrorRecord* GetErrorRecord(std::int32_t errorId) const;
    const FormulaTemplate* GetFormulaTemplate(std::int32_t formulaId) const;
    const std::vector<ResourcePack>& GetWebQueryNames() const;
    const ItemTemplate* GetItemTemplate(std::int32_t templateId) const;
    const MissionTemplate* GetMissionTemplate(std::int32_t missionId) const;
    const MissionKindTemplate* GetMissionKindTemplate(std::int32_t kindId) const;
    // The instance and name behind a mission's team-finding button; null when unknown.
    const MissionTrackTemplate* GetMissionTrackTemplate(std::int32_t id) const;
    const NobleLevelTemplate* GetNobleLevelTemplate(std::int32_t nobleLevel) const;
    // The clan level's record (its boom limit); null for a level the data leaves out.
    const SocialityTemplate* GetSocialityTemplate(std::int32_t clanLevel) const;
    const SuiteTemplate* GetEquipSuiteTemplate(std::int32_t suiteId) const;
    // Magic-item records, socket rules and star-upgrade rules share one id space.
    const AlterationRule* GetItemUpgradeTemplate(std::int32_t ruleId) const;
    // Item alteration tables (CDataTemplateAlteration.cpp). The gem-making record of a gem; null when the
    // gem cannot be merged.
    const StoneMakeRecord* GetStoneMakeTemplate(std::int32_t gemTemplateId) const;
    // The first cost row of the kind whose main-level range holds the level and whose star bonus id is
    // the secondary's; null when the pair cannot be altered.
    const AlterationCost* GetItemAlterationCost(std::int32_t kind, std::int32_t mainLevel, std::int32_t starBonusId) const;
    // The number of cost rows of the kind whose main-level range holds the level (non-zero admits it).
    std::int32_t GetStarInheritRequirement(std::int32_t kind, std::int32_t mainLevel) const;
    const SplitRecord* GetItemSplitTemplate(std::int32_t splitId) const;
    const GuideTemplate* GetGuideTemplate(std::int32_t guideId) const;
    // Every guide, in data order.
    const std::vector<GuideTemplate>& GetGuideTemplateList() const { return guides_.Rows(); }
    const GuideLabelTemplate* GetGuideLabelTemplate(std::int32_t labelId) const;
    // The guide book's tables (CDataTemplateGuides.cpp): VIP card types, help topics and their texts.
    const VipCardTemplate* GetVipCardTemplate(std::int32_t cardType) const;
    // Every help topic, in data order.
    const std::vector<const HelpTopic*>& GetHelpTopicList() const { return helpTopicList_; }
    // The topic's text (UTF-8 rich-text content); null without one.
    const char* GetHelpText(std::int32_t helpId) const;
    const ActivityTemplate* GetActivityTemplate(std::int32_t activityId, std::int32_t kind) const;
    const ModelTemplate* GetModelTemplate(std::int32_t modelId) const;
    // The UTF-8 name of an item kind; null when the data has none.
    const char* GetItemKindName(std::int32_t kindId) const;
    const LocationTemplate* GetLocationTemplate(std::int32_t locationId) const;
    const ReputationTemplate* GetReputationTemplate(std::int32_t reputationId) const;
    // Item tooltip look-ups.
    // The name record of an item kind (`GetItemKindName` names equipment sub-kinds).
    const ItemKindTemplate* GetItemKindTemplate(std::int32_t kind) const;
    const ItemKindTemplate* GetItemNameSuffix(std::int32_t suffixId) const;
    const TitleTemplate* GetTitleTemplate(std::int32_t titleId) const;
    // Every title in data order.
    const std::vector<TitleTemplate>& GetTitleTemplateList() const;
    const CreatureTemplate* GetCreatureTemplate(std::int32_t templateId) const;
    // The first title, in data order, whose requirement pair is (a, b).
    const TitleTemplate* GetTitleByRequirement(std::int32_t a, std::int32_t b) const;
    // The spell template of that spell at that level: the spell itself or one reached from it through
    // the next-level ids.
    const SpellTemplate* GetSpellLevelTemplate(std::int32_t spellId, std::int32_t level) const;
    const PartnerTemplate* GetFellowTemplate(std::int32_t partnerTemplateId) const;
    const NameDescRecord* GetFellowMoodName(std::int32_t mood) const;
    const NameDescRecord* GetFellowStatusName(std::int32_t status) const;
    const LevelRow* GetLevelAttributeRow(std::int32_t table, std::int32_t level) const;
    // The level that a cumulative experience reaches in the table (0 when the table has no rows).
    std::int32_t GetLevelRowByValue(std::int32_t table, std::int64_t experience) const;
    const BusinessPrice* GetBusinessPrice(std::int32_t market, std::int32_t goods) const;
    // Every market's goods, in data order.
    const std::vector<BusinessGoodsRecord>& GetBusinessGoodsList() const { return businessGoods_.Rows(); }
    const RecipeRecord* GetMakeRecipeTemplate(std::int32_t recipeId) const;
    // The crafting categories, in data order.
    const std::vector<MakeCategoryRecord>& GetMakeCategoryList() const { return makeCategories_.Rows(); }
    const RecipeRecord* GetRecipeTemplate(std::int32_t recipeId) const;
    const TrumpTemplate* GetTrumpTemplate(std::int32_t trumpTemplateId) const;
    // 0 for a grade the data has no cost for.
    std::int32_t GetTrumpSpiritConsume(std::int32_t grade) const;
    // The grade frame sprite file of an icon (category 1 equipment, 2 trump, 3 other); null when none.
    const char* GetSlotPayloadTemplate(std::int32_t category, std::int32_t grade, std::int32_t star) const;
    const AwardRecord* GetAwardItemTemplate(std::int32_t awardId) const;
    // The cost of opening slot `index` of a container (2 bag, 4 storage, 21 gang storage area, 25 teleport
    // places); null when the data has none.
    const SlotOpenCost2* GetOpenSlotCost(std::int32_t container, std::int32_t index) const;
    // The portrait's face and hair pictures (background style ids) of a sex, a profession and the number
    // the character chose; -1 when the data has none.
    std::int32_t GetPortraitImageId(std::int32_t sex, std::int32_t profession, std::int32_t face) const;
    std::int32_t GetPortraitFrameImageId(std::int32_t sex, std::int32_t profession, std::int32_t hair) const;
    // The configuration of a dialog name (the first row of that name); null when it has none.
    const DialogConfigTemplate* GetDialogConfig(const std::string& name) const;
    // Every configured name once, in data order.
    const std::vector<std::string>& GetDialogConfigNames() const { return dialogConfigNames_; }
    // The entries of an action rule and the condition entries of an action key, in order (empty when
    // unknown).
    // Read from "Rule" (rows with a ruleId) and "ActionCondition" (rows with an actionKey).
    const std::vector<RuleEntry>& GetRuleEntries(std::int32_t ruleId) const;
    const std::vector<RuleEntry>& GetActionConditions(std::int32_t actionKey) const;
    void SetRuleEntries(std::int32_t ruleId, std::vector<RuleEntry> entries);
    void SetActionConditions(std::int32_t actionKey, std::vector<RuleEntry> entries);
    const SoundTemplate* GetSoundTemplate(std::int32_t soundId) const;
    const MusicTemplate* GetMusicTemplate(std::int32_t musicId) const;
    const WorldObjectTemplate* GetWorldObjectTemplate(std::int32_t id) const;
    // The provinces and cities of origin of the character creation, in data order.
    const std::vector<Province>& GetCharacterCreateList() const { return provinces_.Rows(); }
    const std::vector<City>& GetCharacterCreateDefaults() const { return cities_.Rows(); }
    // A loading-screen tip (UTF-8): the tips in data order, one per call, from the first again after
    // the last; "" when there is none.
    const char* GetLoadingTips() const;
    // The chat face (rich-text picture) of a face id ("RichElementImage").
    const FaceRecord* GetRichElementImage(std::int32_t faceId) const;
    // The links of the map graph, in data order.
    const std::vector<const RouteLink*>& GetRouteNodeList() const { return routeLinkList_; }
    // The entries of the find-NPC menu, in data order.
    const std::vector<const FindNpcRecord*>& GetFindNpcMenu() const { return findNpcList_; }

    // Enhancement and magic-item bonus records of items.
    const ItemBonusRecord* GetItemBonusTemplate(std::int32_t bonusId) const;

    // The action panel's slots (base actions, invitations, emotions, noble privileges), in data order.
    const std::vector<ActionSlotRecord>& GetNobleSlotList() const { return nobleSlots_.Rows(); }
    // Every reputation, in data order.
    const std::vector<ReputationTemplate>& GetReputationTemplateList() const { return reputations_.Rows(); }
    // A spell study (or innate upgrade) cost.
    const CostRecord* GetSpellStudyTemplate(std::int32_t costId) const;
    const TalentTemplate* GetFellowInnateTemplate(std::int32_t talentId) const;
    const TalentLevelTemplate* GetFellowLevelTemplate(std::int32_t talentId, std::int32_t level) const;
    const RefineProduct* GetFellowProductTemplate(std::int32_t productId) const;
    // What opening the next partner slot needs: kind 1 furnace, 2..4 talent banks A..C; index = slots open.
    const SlotOpenCost* GetFellowInnateSlotCost(std::int32_t kind, std::int32_t index) const;
    // The refining rule of an item; null = the item is no refining material.
    const RefineRule* GetFellowRefineRule(std::int32_t kind, std::int32_t subKind, std::int32_t grade,
                                          std::int32_t quality) const;
    // The nodes of the partner talent tree, in data order.
    const std::vector<TalentTreeNode>& GetTalentTreeNodes() const { return talentTreeNodes_.Rows(); }
    // Gang technologies in data order, and one by id (null when unknown).
    const std::vector<GangTechnologyRecord>& GetGangTechnologyList() const { return gangTechnologies_.Rows(); }
    const GangTechnologyRecord* GetGangTechnologyName(std::int32_t technologyId) const;
    // A gang building template by building id (both names answer the same record).
    const GangBuildingTemplate* GetGangBuildingTemplate(std::int32_t buildingId) const;
    const GangBuildingTemplate* GetGangTechnologyTemplate(std::int32_t buildingId) const {
        return GetGangBuildingTemplate(buildingId);
    }
    // The linked-equipment bonuses in data order.
    const std::vector<LinkEquipBonus>& GetLinkEquipList() const { return linkEquips_.Rows(); }
    // A guild battle mode by id; null without a row.
    const GuildBattleTemplate* GetGuildBattleTemplate(std::int32_t modeId) const;
    // The gang challenge groups in data order (CDataTemplateBattles.cpp), and a challenge by id (null
    // without a row).
    const std::vector<const GuildChallengeGroup*>& GetGuildChallengeList() const { return challengeGroupList_; }
    const GuildChallengeTemplate* GetGuildChallengeTemplate(std::int32_t challengeId) const;
    // The regions of a map one by one: start with the cursor at -1 and call until null.
    const MapRegion* GetMapRegions(std::int32_t mapId, std::int32_t& cursor) const;
    // A row of the server level limits; null without one.
    const ServerLevelLimit* GetServerLevelLimit(std::int32_t id) const;

    // Chat (CDataTemplateChat.cpp). The look of a channel flag's lines; null without a row (flag 0 is the
    // fallback the callers ask for).
    const ChatChannelTemplate* GetChatChannelTemplate(std::uint32_t flag) const;
    // The channels' typed aliases, in data order.
    const std::vector<ChannelAlias>& GetChatChannelList() const { return channelAliases_.Rows(); }
    // The emotes, in data order.
    const std::vector<EmoteRecord>& GetEmoteList() const { return emotes_.Rows(); }
    int GetEmoteCount() const { return static_cast<int>(emotes_.Rows().size()); }
    // A running position in the emote list: the emote at it, or null past the end; each emote returned
    // moves the cursor on by one.
    struct EmoteCursor {
        std::int32_t index = 0;
    };
    const EmoteRecord* GetEmoteByIndex(EmoteCursor& cursor) const;
    // The texts chat lines name by number (UTF-8); null without a row.
    const char* GetLocalizedName(std::int32_t id) const { return ChatNameText(ChatNameRecord::kLocalizedName, id); }
    const char* FormatChatTemplateText(std::int32_t id) const {
        return ChatNameText(ChatNameRecord::kChatTemplateText, id);
    }
    const char* GetGangPositionName(std::int32_t post) const { return ChatNameText(ChatNameRecord::kPostName, post); }
    // The default name of a gang post 0..17 (UTF-8), the same row as its position name; null without one.
    const char* GetGangPostTemplate(std::int32_t post) const { return GetGangPositionName(post); }
    // Gang tables (CDataTemplateGangs.cpp): the appointment costs of a gang level, and a level of a
    // building (non-null for level 6: the building has a second row of levels); null without a row.
    const GangAppointTemplate* GetGangAppointTemplate(std::int32_t gangLevel) const;
    const GangBuildingLevel* GetGangBuildingLevel(std::int32_t buildingId, std::int32_t level) const;
    // Every level of every gang building, in data order.
    const std::vector<GangBuildingLevel>& GetGangBuildingLevels() const { return gangBuildingLevels_.Rows(); }
    // The gang technologies as the technology tree walks them (the same table as GetGangTechnologyList).
    const std::vector<GangTechnologyRecord>& GetGangTechnologyRecords() const { return gangTechnologies_.Rows(); }

    // Property window (CDataTemplateProperty.cpp). The total fight value of the level's curve; -1 without
    // a row.
    std::int32_t GetPropertyCurveBase(std::int32_t level) const;
    // A tussle level; null without a row.
    const TussleLevelTemplate* GetTussleLevelTemplate(std::int32_t level) const;

private:
    void LoadChatTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearChatTables();
    const char* ChatNameText(std::int32_t kind, std::int32_t id) const;
    // The tables of the spell, buff, action and innate hints (CDataTemplateHints.cpp).
    void LoadHintTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearHintTables();
    // The partner furnace and talent tree tables (CDataTemplatePartner.cpp).
    void LoadPartnerTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearPartnerTables();
    // The gang tables (CDataTemplateGangs.cpp).
    void LoadGangTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearGangTables();
    // The guild battle and gang challenge templates (CDataTemplateBattles.cpp).
    void LoadBattleTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearBattleTables();
    // The map regions and the server level limits (CDataTemplateMaps.cpp).
    void LoadMapTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearMapTables();
    // The item alteration tables (CDataTemplateAlteration.cpp).
    void LoadAlterationTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearAlterationTables();
    // The guide book's tables (CDataTemplateGuides.cpp).
    void LoadGuideBookTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearGuideBookTables();
    // The property window's tables (CDataTemplateProperty.cpp).
    void LoadPropertyTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearPropertyTables();

    datalayer::TemplateTable<SpellTemplate> spells_;
    datalayer::TemplateTable<SpellEffectTemplate> spellEffects_;
    datalayer::TemplateTable<MapTemplate> maps_;
    datalayer::TemplateTable<CursorRecord> cursors_;
    datalayer::TemplateTable<NpcTemplate> npcs_;
    datalayer::TemplateTable<ErrorRecord> errors_;
    datalayer::TemplateTable<FormulaTemplate> formulas_;
    datalayer::TemplateTable<ResourcePack> webQueries_;
    datalayer::TemplateTable<ItemTemplate> items_;
    datalayer::TemplateTable<MissionTemplate> missions_;
    datalayer::TemplateTable<MissionKindTemplate> missionKinds_;
    datalayer::TemplateTable<MissionTrackTemplate> missionTracks_;
    datalayer::TemplateTable<NobleLevelTemplate> nobleLevels_;
    datalayer::TemplateTable<SocialityTemplate> socialities_;
    datalayer::TemplateTable<SuiteTemplate> suites_;
    datalayer::TemplateTable<AlterationRule> upgrades_;
    datalayer::TemplateTable<GuideTemplate> guides_;
    datalayer::TemplateTable<GuideLabelTemplate> guideLabels_;
    datalayer::TemplateTable<VipCardTemplate> vipCards_;
    datalayer::TemplateTable<HelpTopic> helpTopics_;
    std::vector<const HelpTopic*> helpTopicList_;
    datalayer::TemplateTable<HelpTextRecord> helpTexts_;
    datalayer::TemplateTable<ActivityTemplate> activities_;
    datalayer::TemplateTable<ModelTemplate> models_;
    datalayer::TemplateTable<ItemKindTemplate> itemKinds_;
    datalayer::TemplateTable<LocationTemplate> locations_;
    datalayer::TemplateTable<ReputationTemplate> reputations_;
    // Item tooltip tables.
    datalayer::TemplateTable<ItemKindTemplate> itemClasses_;
    datalayer::TemplateTable<ItemKindTemplate> nameSuffixes_;
    datalayer::TemplateTable<TitleTemplate> titles_;
    datalayer::TemplateTable<CreatureTemplate> creatures_;
    datalayer::TemplateTable<PartnerTemplate> fellows_;
    datalayer::TemplateTable<NameDescRecord> fellowMoods_;
    datalayer::TemplateTable<NameDescRecord> fellowStatuses_;
    datalayer::TemplateTable<LevelRow> levelRows_;
    datalayer::TemplateTable<BusinessPrice> businessPrices_;
    datalayer::TemplateTable<BusinessGoodsRecord> businessGoods_;
    datalayer::TemplateTable<MakeCategoryRecord> makeCategories_;
    datalayer::TemplateTable<RecipeRecord> makeRecipes_;
    datalayer::TemplateTable<RecipeRecord> itemRecipes_;
    datalayer::TemplateTable<TrumpTemplate> trumps_;
    datalayer::TemplateTable<TrumpSpiritRecord> trumpSpirits_;
    datalayer::TemplateTable<SlotPayloadRecord> slotPayloads_;
    datalayer::TemplateTable<AwardRecord> awards_;
    datalayer::TemplateTable<SlotOpenCost2> openSlotCosts_;
    datalayer::TemplateTable<PortraitRecord> portraits_;
    datalayer::TemplateTable<DialogConfigTemplate> dialogConfigs_;
    std::vector<std::string> dialogConfigNames_;
    std::map<std::int32_t, std::vector<RuleEntry>> rules_;
    std::map<std::int32_t, std::vector<RuleEntry>> actionConditions_;
    datalayer::TemplateTable<SoundTemplate> sounds_;
    datalayer::TemplateTable<MusicTemplate> musics_;
    datalayer::TemplateTable<FaceRecord> faces_;

    datalayer::TemplateTable<ItemBonusRecord> itemBonuses_;
    datalayer::TemplateTable<GangTechnologyRecord> gangTechnologies_;
    datalayer::TemplateTable<GangBuildingTemplate> gangBuildings_;
    datalayer::TemplateTable<GuildBattleTemplate> guildBattles_;
    datalayer::TemplateTable<GuildChallengeGroup> challengeGroups_;
    std::vector<const GuildChallengeGroup*> challengeGroupList_;
    datalayer::TemplateTable<GuildChallengeTemplate> challenges_;
    datalayer::TemplateTable<GangAppointTemplate> gangAppoints_;
    datalayer::TemplateTable<GangBuildingLevel> gangBuildingLevels_;
    datalayer::TemplateTable<ChatChannelTemplate> chatChannels_;
    datalayer::TemplateTable<ChannelAlias> channelAliases_;
    datalayer::TemplateTable<EmoteRecord> emotes_;
    datalayer::TemplateTable<ChatNameRecord> chatNames_;
    datalayer::TemplateTable<MapRegion> mapRegions_;
    datalayer::TemplateTable<ServerLevelLimit> serverLevelLimits_;
    datalayer::TemplateTable<LinkEquipBonus> linkEquips_;
    datalayer::TemplateTable<RouteLink> routeLinks_;
    std::vector<const RouteLink*> routeLinkList_;
    datalayer::TemplateTable<FindNpcRecord> findNpcs_;
    std::vector<const FindNpcRecord*> findNpcList_;
    datalayer::TemplateTable<WorldObjectTemplate> worldObjects_;
    datalayer::TemplateTable<Province> provinces_;
    datalayer::TemplateTable<City> cities_;
    datalayer::TemplateTable<LoadingTipTemplate> loadingTips_;
    mutable std::size_t nextTip_ = 0;

    datalayer::TemplateTable<ActionSlotRecord> nobleSlots_;
    datalayer::TemplateTable<CostRecord> spellStudies_;
    datalayer::TemplateTable<TalentTemplate> talents_;
    datalayer::TemplateTable<TalentLevelTemplate> talentLevels_;
    datalayer::TemplateTable<RefineProduct> refineProducts_;
    datalayer::TemplateTable<SlotOpenCost> fellowSlotCosts_;
    datalayer::TemplateTable<RefineRule> refineRules_;
    datalayer::TemplateTable<TalentTreeNode> talentTreeNodes_;

    datalayer::TemplateTable<StoneMakeRecord> stoneMakes_;
    datalayer::TemplateTable<AlterationCost> alterationCosts_;
    datalayer::TemplateTable<SplitRecord> splits_;

    datalayer::TemplateTable<PropertyCurveRecord> propertyCurve_;
    datalayer::TemplateTable<TussleLevelTemplate> tussleLevels_;

    // The quit reminder's and the reward dialogs' tables (CDataTemplateRewards.cpp).
public:
    // Every activity and instance template, in data order.
    const std::vector<ActivityTemplate>& GetActivityTemplateList() const { return activities_.Rows(); }
    const FriendPresentTemplate* GetFriendPresentTemplate(std::int32_t kind, std::int32_t level) const;

private:
    void LoadRewardTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearRewardTables();

    datalayer::TemplateTable<FriendPresentTemplate> friendPresents_;
    // Stalls (CDataTemplateStalls.cpp).
public:
    // The stall style; null without one.
    const StallStyleTemplate* GetStallStyleTemplate(std::int32_t styleId) const;

private:
    void LoadStallTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    datalayer::TemplateTable<StallStyleTemplate> stallStyles_;
public:
    // The instance (dungeon) of that id, or null.
    const InstanceTemplate* GetInstanceTemplate(std::int32_t instanceId) const;

private:
    void LoadActivityTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearActivityTables();
    datalayer::TemplateTable<InstanceTemplate> instances_;
    // Treasure boxes, rankings and the operation placard (CDataTemplateTreasure.cpp).
public:
    // Every treasure prize, in data order.
    const std::vector<TreasurePrize>& GetTreasurePrizeList() const { return treasurePrizes_.Rows(); }
    // Whether the ranking type offers a reward for the period (the low byte of its flag); false without a row.
    bool GetRankParameter(std::int32_t rankType, std::int32_t period) const;
    // The placard text of the goods; null without one.
    const PlacardText* GetPlacardText(std::int32_t goodsId) const;

private:
    void LoadTreasureTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearTreasureTables();
    datalayer::TemplateTable<TreasurePrize> treasurePrizes_;
    datalayer::TemplateTable<RankParameter> rankParameters_;
    datalayer::TemplateTable<PlacardText> placardTexts_;
    // The growth assistant (CDataTemplateGrowth.cpp).
public:
    // Every growth entry in the data files' order (the order the assistant's lists follow).
    const std::vector<GrowAssistEntry>& GetGrowAssistThemeList() const { return growAssist_.Rows(); }
    const GrowAssistEntry* GetGrowAssistEntry(std::int32_t entryId) const;
    // The first entry of the theme whose level range holds the level, or null.
    const GrowAssistEntry* GetGrowAssistItem(std::int32_t theme, std::int32_t level) const;
    // A place other windows open the assistant at (the salary's guide button: 201), or null.
    const GrowAssistLink* GetGrowAssistLink(std::int32_t linkId) const;

private:
    void LoadGrowthTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    datalayer::TemplateTable<GrowAssistEntry> growAssist_;
    datalayer::TemplateTable<GrowAssistLink> growAssistLinks_;

public:
    // The mall's sub-catalogues of a catalogue (at most 5, index 0..4), in data order; the list is emptied
    // first.
    void GetMallSubCatalogues(std::int32_t catalogue, std::vector<const MallSubCatalogueTemplate*>& out) const;

private:
    // The mall tables (CDataTemplateMall.cpp).
    void LoadMallTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext);
    void ClearMallTables();
    datalayer::TemplateTable<MallSubCatalogueTemplate> mallSubCatalogues_;
};
