/*
 * Fills the labels and tooltips of a character sheet from the local player's record, the clan data
 * and the level rows of the data template. OnMessage turns the data messages into part flags for
 * RefreshOrMarkStale, and RefreshParts does the work for the flags it is given. Refresh writes the
 * general figures and calls RefreshFightHint and, once per school, RefreshFigures; UpdateSin looks
 * after its one label separately. Values that cannot be looked up leave their labels as they were,
 * so a label may show an earlier figure.
 */
#include "GuiInterfaces/character/PanelProperty.h"

#include <cmath>

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "engine/LTMessage.h"
#include "game/common/LocalPlayer.h"
#include "game/common/PropertyValues.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

PanelProperty* g_pPanelProperty = nullptr;

namespace {
constexpr const char* kLogFile = "GuiInterfaces\\PanelProperty";

constexpr std::uint32_t kMsgSinValue = 813;    // the sin value changed
// Constructor and destructor both walk this list, so subscriptions stay paired; an id added here
// also needs a case in OnMessage.
constexpr std::uint32_t kMessages[] = {kMsgCharData, kMsgCharUpdate, kMsgSinValue, kMsgPlayerLogout};

// Attributes of the character's record this page reads.
enum : int {
    kAttrProvince = 27,
    kAttrTotalFight = 178,
    kAttrHpRegain = 281,
    kAttrMpRegain = 282,
    kAttrSpRegain = 283,
    kAttrAttackSpeed = 290,
    kAttrHpLevel = 297,
    kAttrMpLevel = 298,
    kAttrAttackSpeedLevel = 309,
    kAttrMoveSpeed = 311,
};
constexpr std::int32_t kSpMaximum = 1000;
constexpr std::int32_t kSinLimit = 500;
constexpr int kSinTimeColor = 1214;
constexpr int kHitMultiplier = 20;
constexpr int kFinestMinutes = 2;

// The attributes and texts of one school's block.
struct School {
    // The first eleven fields are attribute numbers in the player's record, the others string
    // table keys. kPhysical and kMagic are filled by position, so a field moved here has to move
    // in both tables. Fields of the same type would otherwise swap without a compile error.
    int attackMin, attackMax, defence, hitBase, dodgeBase, strongBase;
    int attackLevel, hitLevel, dodgeLevel, strongLevel, toughLevel;
    const char* attackKey;
    const char* defenceKey;
    const char* defenceHintKey;
    const char* hitRateKey;
    const char* dodgeRateKey;
    const char* strongRateKey;
    const char* hitTip;
    const char* dodgeTip;
    const char* strongTip;
    const char* toughTip;
    const char* attackLevelKey;
    const char* hitLevelKey;
    const char* dodgeLevelKey;
    const char* strongLevelKey;
    const char* toughLevelKey;
};

const School kPhysical = {284, 285, 288, 291, 293, 295, 299, 301, 303, 305, 307,
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_ATTACK", "IDS_DLG_PROPERTY_VALUE_PHYSICAL_DEF",
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_DEF_HINT", "IDS_DLG_PROPERTY_VALUE_PHYSICAL_HIT_RATE",
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_DODGE_RATE",
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_STRONG_HIT_RATE", "IDS_PROP_VAL_PHY_HIT",
                          "IDS_PROP_VAL_PHY_DODGE", "IDS_PROP_VAL_PHY_KNOCK", "IDS_PROP_VAL_PHY_TOUGH",
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_ATTACK_LEVEL", "IDS_DLG_PROPERTY_VALUE_PHYSICAL_HIT_LEVEL",
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_DODGE_LEVEL",
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_STRONG_HIT_LEVEL",
                          "IDS_DLG_PROPERTY_VALUE_PHYSICAL_TOUGH_LEVEL"};
// Apart from the attack range (284 and 285 against 286 and 287), each magic attribute number is
// one above its physical counterpart, such as hit level 302 against 301.
const School kMagic = {286, 287, 289, 292, 294, 296, 300, 302, 304, 306, 308,
                       "IDS_DLG_PROPERTY_VALUE_MAGIC_ATTACK", "IDS_DLG_PROPERTY_VALUE_MAGIC_DEF",
                       "IDS_DLG_PROPERTY_VALUE_MAGIC_DEF_HINT", "IDS_DLG_PROPERTY_VALUE_MAGIC_HIT_RATE",
                       "IDS_DLG_PROPERTY_VALUE_MAGIC_DODGE_RATE", "IDS_DLG_PROPERTY_VALUE_MAGIC_STRONG_HIT_RATE",
                       "IDS_PROP_VAL_MGC_HIT", "IDS_PROP_VAL_MGC_DODGE", "IDS_PROP_VAL_MGC_KNOCK",
                       "IDS_PROP_VAL_MGC_TOUGH", "IDS_DLG_PROPERTY_VALUE_MAGIC_ATTACK_LEVEL",
                       "IDS_DLG_PROPERTY_VALUE_MAGIC_HIT_LEVEL", "IDS_DLG_PROPERTY_VALUE_MAGIC_DODGE_LEVEL",
                       "IDS_DLG_PROPERTY_VALUE_MAGIC_STRONG_HIT_LEVEL", "IDS_DLG_PROPERTY_VALUE_MAGIC_TOUGH_LEVEL"};

// The arguments have to fit the placeholders of the string table text behind the key, in number,
// type and order. A missing label is skipped.
template <typename... Args>
void SetTip(CHUDLabel* label, const char* key, const Args&... args) {
    if (!label) return;
    CHUDString text;
    label->SetTips(FormatTextW(text, GetHUDString(key), args...));
}

template <typename... Args>
void SetText(CHUDLabel* label, const char* key, const Args&... args) {
    if (!label) return;
    CHUDString text;
    label->SetCaption(FormatTextW(text, GetHUDString(key), args...));
}

// An empty name shows the "none" text instead of leaving a gap in the caption.
CHUDString NameOrNone(const std::string& utf8) {
    return utf8.empty() ? GetHUDString("IDS_NONE") : platform::Utf8ToWide(utf8);
}
} // namespace

PanelProperty::PanelProperty(CHUDWindow* parent) : DeferredRefreshPanel(parent) {
    g_pPanelProperty = this;
    // One handler serves all the ids; OnMessage tells them apart.
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelProperty::OnMessage));
}

PanelProperty::~PanelProperty() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pPanelProperty == this) g_pPanelProperty = nullptr;
}

bool PanelProperty::OnLayoutLoaded() {
// The prefix is joined to the name by literal concatenation, so the name has to be a string
// literal.
#define BIND(member, name) ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.member, "DlgProperty_PanelProperty_" name, kLogFile)
    BIND(m_pLblExp, "LblExp");
    BIND(m_pLblHP, "LblHP");
    BIND(m_pLblMP, "LblMP");
    BIND(m_pLblSP, "LblSP");
    BIND(m_pLblSin, "LblSin");
    BIND(m_pLblProvince, "LblProvince");
    BIND(m_pLblLevel, "LblLevel");
    BIND(m_pLblClanName, "LblClanName");
    BIND(m_pLblGuildName, "LblGuildName");
    BIND(m_pLblFatigue, "LblFatigue");
    BIND(m_pLblTotalFight, "LblTotalFight");
    BIND(m_pLblPhyAtkLv, "LblPhysicalAttackLevel");
    BIND(m_pLblPhyHitLv, "LblPhysicalHitLevel");
    BIND(m_pLblPhyDodgeLv, "LblPhysicalDodgeLevel");
    BIND(m_pLblPhyKnockLv, "LblPhysicalStrongHitLevel");
    BIND(m_pLblPhyToughLv, "LbllPhysicalToughness");
    BIND(m_pLblMgcAtkLv, "LblMagicAttackLevel");
    BIND(m_pLblMgcHitLv, "LblMagicHitLevel");
    BIND(m_pLblMgcDodgeLv, "LblMagicDodgeLevel");
    BIND(m_pLblMgcKnockLv, "LblMagicStrongHitLevel");
    BIND(m_pLblMgcToughLv, "LblMagicToughness");
    BIND(m_pLblHP_Level, "LblHP_Level");
    BIND(m_pLblHP_ReGain, "LblHP_ReGain");
    BIND(m_pLblMP_Level, "LblMP_Level");
    BIND(m_pLblMP_ReGain, "LblMP_ReGain");
    BIND(m_pLblSP_ReGain, "LblSP_ReGain");
    BIND(m_pLblMoveSpeed, "LblMoveSpeed");
    BIND(m_pLblAtkSpeed, "LblAtkSpeed");
    BIND(m_pLblAtkSpeedLevel, "LblAtkSpeedLevel");
    BIND(m_pLblPhyAttack, "LblPhysicalAttack");
    BIND(m_pLblPhyDef, "LblPhysicalDef");
    BIND(m_pLblPhyHitRate, "LblPhysicalHitRate");
    BIND(m_pLblPhyDodgeRate, "LblPhysicalDodgeRate");
    BIND(m_pLblPhyKnockRate, "LblPhysicalStrongHitRate");
    BIND(m_pLblMgcAttack, "LblMagicAttack");
    BIND(m_pLblMgcDef, "LblMagicDef");
    BIND(m_pLblMgcHitRate, "LblMagicHitRate");
    BIND(m_pLblMgcDodgeRate, "LblMagicDodgeRate");
    BIND(m_pLblMgcKnockRate, "LblMagicStrongHitRate");
#undef BIND
    // The layout's own colour is saved here, before UpdateSin can replace it; that is the colour
    // restored once the value falls below kSinLimit.
    sinColor_ = m_ui.m_pLblSin->GetColorStyle();
    return true;
}

CHUDLabel* PanelProperty::GetLabel(const char* name) const {
    // A window of that name which is not a label gives null. The const_cast is there so that this
    // const getter can call the window search.
    return dynamic_cast<CHUDLabel*>(
        const_cast<PanelProperty*>(this)->FindWindowByName(std::string("DlgProperty_PanelProperty_") + name));
}

// The parts are bit flags and can be combined; each bit is tested on its own, so a call with both
// bits set updates the sin label first and then the rest.
void PanelProperty::RefreshParts(Parts parts) {
    if (parts & kSinPart) UpdateSin();
    if (parts & kFiguresPart) Refresh();
}

int PanelProperty::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // Off screen, every figure and tooltip is made again once, when the page is shown.
    switch (messageId) {
        case kMsgCharData:
            RefreshOrMarkStale(kSinPart | kFiguresPart);
            return 1;
        // An ordinary update leaves the sin label alone, because that value has its own message;
        // only the full character data refreshes both parts.
        case kMsgCharUpdate:
            RefreshOrMarkStale(kFiguresPart);
            return 1;
        case kMsgSinValue:
            RefreshOrMarkStale(kSinPart);
            return 1;
        // Logout counts as handled but changes no label.
        case kMsgPlayerLogout:
            return 1;
        default:
            return 0;
    }
}

// Gives the bonus as a fraction, exp(0.007 * d) - 1, where d is the fight total minus the level's
// base. A lead of 50 gives exp(0.35) - 1, about 0.419. The result is held between -0.8 and 1.0,
// limits reached at about d = -230 and d = 100, well inside the earlier clamp of d to 300 either
// way.
float PanelProperty::ComputeFightBonus(std::int32_t totalFight, std::int32_t base) {
    // Widened before subtracting, so that two far apart 32-bit values cannot overflow.
    std::int64_t d = static_cast<std::int64_t>(totalFight) - base;
    if (d < -300) d = -300;
    if (d > 300) d = 300;
    const float rate = 0.007f;
    float bonus = static_cast<float>(std::exp(static_cast<long double>(rate) * d) - 1.0L);
    // RefreshFightHint compares the result with these same literals to detect a limit, so a change
    // here has to be made there too.
    if (bonus < -0.8f) bonus = -0.8f;
    if (bonus > 1.0f) bonus = 1.0f;
    return bonus;
}

// Returns a percentage that is 0 for no defence and approaches 95 as defence grows. At level 10
// the level term is 0.0001 * (48884 + 247561.1 + 196950), about 49.34; with a defence of 50 the
// result is 4750 / 100.34, about 47.3. The added 1 keeps the divisor from being zero when level
// and defence are both 0.
long double PanelProperty::ComputeDefenceReduction(std::int32_t defence, std::int32_t level) {
    // The level's powers and 19695 x L are 32-bit products, wrapping as such.
    const auto l = static_cast<std::uint32_t>(level);
    // Level 1290 is the last whose cube fits 32 signed bits; beyond it the value wraps.
    // Multiplying as unsigned keeps that wrapping well defined.
    const auto cube = static_cast<std::int32_t>(l * l * l);
    const auto square = static_cast<std::int32_t>(l * l);
    const auto linear = static_cast<std::int32_t>(19695u * l);
    const long double d = defence;
    return 95.0L * d / (d + 0.0001L * (48.884L * cube + 2475.611L * square + linear) + 1.0L);
}

void PanelProperty::Refresh() {
    const PlayerRecord* me = LocalPlayer();
    // Without a local player record the whole sheet stays as it is.
    if (!me) return;
    const std::int32_t profession = me->Attr(PlayerRecord::kProfession);
    const std::int32_t level = me->Level();

    const std::uint64_t need = GetExpForLevel(profession, level + 1);
    const std::uint64_t have = me->AttrU64(PlayerRecord::kExperience);
    // The values are unsigned, so the comparison has to come before the subtraction: with 1000
    // needed and 1200 held, a plain difference would wrap to a huge number instead of showing 0.
    SetText(m_ui.m_pLblExp, "IDS_DLG_PROPERTY_VALUE_LEVELUP_EXP", need > have ? need - have : std::uint64_t{0});
    SetText(m_ui.m_pLblHP, "IDS_DLG_PROPERTY_VALUE_HP", me->Attr(PlayerRecord::kHp), me->Attr(PlayerRecord::kMaxHp));
    SetText(m_ui.m_pLblMP, "IDS_DLG_PROPERTY_VALUE_MP", me->Attr(PlayerRecord::kMp), me->Attr(PlayerRecord::kMaxMp));
    // The maximum here is a fixed 1000, while HP and MP take theirs from the record.
    SetText(m_ui.m_pLblSP, "IDS_DLG_PROPERTY_VALUE_SP", me->Attr(PlayerRecord::kSp), kSpMaximum);
    SetLabelIntText(m_ui.m_pLblLevel, "IDS_DLG_PROPERTY_VALUE_LEVEL", level);
    // The clan name comes from the clan data and the guild name from the player's record; either
    // falls back to the "none" text when empty, the clan name also when there is no clan data.
    SetText(m_ui.m_pLblClanName, "IDS_DLG_PROPERTY_VALUE_CLAN",
            NameOrNone(g_pClanSpec ? g_pClanSpec->GetMyClan().name : std::string()));
    SetText(m_ui.m_pLblGuildName, "IDS_DLG_PROPERTY_VALUE_GUILD", NameOrNone(me->gangName));
    const char* province = g_pDataTemplate ? g_pDataTemplate->GetLocalizedName(me->Attr(kAttrProvince)) : nullptr;
    SetText(m_ui.m_pLblProvince, "IDS_DLG_PROPERTY_VALUE_PROVINCE",
            platform::Utf8ToWide(province ? province : ""));
    SetLabelIntText(m_ui.m_pLblTotalFight, "IDS_DLG_PROPERTY_VALUE_TOTAL_FIGHT", me->Attr(kAttrTotalFight));
    RefreshFightHint(*me);
    SetLabelIntText(m_ui.m_pLblHP_Level, "IDS_DLG_PROPERTY_VALUE_HP_LEVEL", me->Attr(kAttrHpLevel));
    SetLabelIntText(m_ui.m_pLblHP_ReGain, "IDS_DLG_PROPERTY_VALUE_HP_REGAIN", me->Attr(kAttrHpRegain));
    SetLabelIntText(m_ui.m_pLblMP_Level, "IDS_DLG_PROPERTY_VALUE_MP_LEVEL", me->Attr(kAttrMpLevel));
    SetLabelIntText(m_ui.m_pLblMP_ReGain, "IDS_DLG_PROPERTY_VALUE_MP_REGAIN", me->Attr(kAttrMpRegain));
    SetLabelIntText(m_ui.m_pLblSP_ReGain, "IDS_DLG_PROPERTY_VALUE_SP_REGAIN", me->Attr(kAttrSpRegain));
    SetLabelIntText(m_ui.m_pLblMoveSpeed, "IDS_DLG_PROPERTY_VALUE_MOVE_SPEED", me->Attr(kAttrMoveSpeed));
    // The attribute is a factor and is shown as a percentage: 1.25 appears as 125.
    SetLabelFloatText(m_ui.m_pLblAtkSpeed, "IDS_DLG_PROPERTY_VALUE_ATTACK_SPEED", me->AttrF(kAttrAttackSpeed) * 100.0f);
    SetLabelIntText(m_ui.m_pLblAtkSpeedLevel, "IDS_DLG_PROPERTY_VALUE_ATTACK_SPEED_LEVEL",
                    me->Attr(kAttrAttackSpeedLevel));

    // The row depends on both profession and level. Without it the figures that come straight from
    // the record are still written, but rates, toughness tooltip and fatigue keep their former
    // text.
    const LevelRow* row = g_pDataTemplate ? g_pDataTemplate->GetLevelAttributeRow(profession, level) : nullptr;
    RefreshFigures(*me, row, false);
    RefreshFigures(*me, row, true);

    if (row) {
        const std::int32_t fatigue = me->Attr(PlayerRecord::kFatigue);
        SetText(m_ui.m_pLblFatigue, "IDS_DLG_PROPERTY_VALUE_FATIGUE", fatigue, row->maxFatigue);
        // At or above the row's maximum the tooltip switches to a fixed text that takes no number.
        if (fatigue < row->maxFatigue)
            SetTip(m_ui.m_pLblFatigue, "IDS_DLG_PROPERTY_VALUE_FATIGUE_TIP", fatigue);
        else
            m_ui.m_pLblFatigue->SetTips(GetHUDString("IDS_DLG_PROPERTY_VALUE_FATIGUE_MAXTIP"));
    }
}

// Writes one school's block, with a single body for both. The School table supplies attribute
// numbers and text keys, while the flag selects the labels and the row's factors. A new figure
// therefore needs an entry in the table and in each of these selections.
void PanelProperty::RefreshFigures(const PlayerRecord& me, const LevelRow* row, bool magic) {
    const School& s = magic ? kMagic : kPhysical;
    CHUDLabel* attackLevel = magic ? m_ui.m_pLblMgcAtkLv : m_ui.m_pLblPhyAtkLv;
    CHUDLabel* hitLevel = magic ? m_ui.m_pLblMgcHitLv : m_ui.m_pLblPhyHitLv;
    CHUDLabel* dodgeLevel = magic ? m_ui.m_pLblMgcDodgeLv : m_ui.m_pLblPhyDodgeLv;
    CHUDLabel* strongLevel = magic ? m_ui.m_pLblMgcKnockLv : m_ui.m_pLblPhyKnockLv;
    CHUDLabel* toughLevel = magic ? m_ui.m_pLblMgcToughLv : m_ui.m_pLblPhyToughLv;
    CHUDLabel* attack = magic ? m_ui.m_pLblMgcAttack : m_ui.m_pLblPhyAttack;
    CHUDLabel* defence = magic ? m_ui.m_pLblMgcDef : m_ui.m_pLblPhyDef;
    CHUDLabel* hitRate = magic ? m_ui.m_pLblMgcHitRate : m_ui.m_pLblPhyHitRate;
    CHUDLabel* dodgeRate = magic ? m_ui.m_pLblMgcDodgeRate : m_ui.m_pLblPhyDodgeRate;
    CHUDLabel* strongRate = magic ? m_ui.m_pLblMgcKnockRate : m_ui.m_pLblPhyKnockRate;

    SetLabelIntText(attackLevel, s.attackLevelKey, me.Attr(s.attackLevel));
    SetLabelIntText(hitLevel, s.hitLevelKey, me.Attr(s.hitLevel));
    SetLabelIntText(dodgeLevel, s.dodgeLevelKey, me.Attr(s.dodgeLevel));
    SetLabelIntText(strongLevel, s.strongLevelKey, me.Attr(s.strongLevel));
    SetLabelIntText(toughLevel, s.toughLevelKey, me.Attr(s.toughLevel));

    SetText(attack, s.attackKey, me.Attr(s.attackMin), me.Attr(s.attackMax));
    SetLabelIntText(defence, s.defenceKey, me.Attr(s.defence));
    SetTip(defence, s.defenceHintKey, me.Level(),
           static_cast<double>(ComputeDefenceReduction(me.Attr(s.defence), me.Level())));
    // Everything above needs the record alone; the rates below need the factors of the level row.
    if (!row) return;

    const float hitFactor = magic ? row->magicHitFactor : row->physicalHitFactor;
    const float dodgeFactor = magic ? row->magicDodgeFactor : row->physicalDodgeFactor;
    const float strongFactor = magic ? row->magicStrongHitFactor : row->physicalStrongHitFactor;
    // Hit passes kHitMultiplier (20) where dodge and strong hit pass 1; otherwise the three rates
    // are computed the same way, from a float base, an integer level and the row's factor.
    const auto hit = static_cast<float>(ComputeRatePercent(me.AttrF(s.hitBase), me.Attr(s.hitLevel), hitFactor, kHitMultiplier));
    const auto dodge = static_cast<float>(ComputeRatePercent(me.AttrF(s.dodgeBase), me.Attr(s.dodgeLevel), dodgeFactor, 1));
    const auto strong =
        static_cast<float>(ComputeRatePercent(me.AttrF(s.strongBase), me.Attr(s.strongLevel), strongFactor, 1));
    SetLabelFloatText(hitRate, s.hitRateKey, hit);
    SetLabelFloatText(dodgeRate, s.dodgeRateKey, dodge);
    SetLabelFloatText(strongRate, s.strongRateKey, strong);
    // The level label and the rate label share one tooltip, so hovering over either explains the
    // same percentage.
    for (CHUDLabel* label : {hitLevel, hitRate}) SetTip(label, s.hitTip, static_cast<double>(hit));
    for (CHUDLabel* label : {dodgeLevel, dodgeRate}) SetTip(label, s.dodgeTip, static_cast<double>(dodge));
    for (CHUDLabel* label : {strongLevel, strongRate}) SetTip(label, s.strongTip, static_cast<double>(strong));
    // Toughness has no rate label of its own; its percentage appears only in this tooltip.
    SetTip(toughLevel, s.toughTip, static_cast<double>(ComputeToughnessPercent(me.Attr(s.toughLevel))));
}

void PanelProperty::RefreshFightHint(const PlayerRecord& me) {
    const std::int32_t base = g_pDataTemplate ? g_pDataTemplate->GetPropertyCurveBase(me.Level()) : -1;
    // A base of -1 means that there is nothing to compare with, also when the data template is
    // absent, and the tooltip then stays unchanged.
    if (base == -1 || !m_ui.m_pLblTotalFight) return;
    const float bonus = ComputeFightBonus(me.Attr(kAttrTotalFight), base);
    CHUDString bound;
    // The exact float comparison works because ComputeFightBonus assigns these very literals when
    // it clamps. Between the limits the bound text stays empty.
    if (bonus == -0.8f)
        bound = GetHUDString("IDS_DLG_PROPERTY_VALUE_ADDREACH_LOWBOUND");
    else if (bonus == 1.0f)
        bound = GetHUDString("IDS_DLG_PROPERTY_VALUE_ADDREACH_UPBOUND");
    const double percent = static_cast<double>(bonus) * 100.0;
    // Percentage and bound text are passed twice in a row; changing this list means changing the
    // string table text with it.
    SetTip(m_ui.m_pLblTotalFight, "IDS_DLG_PROPERTY_VALUE_TOTAL_FIGHT_HINT", me.Level(), percent, bound, percent, bound);
}

void PanelProperty::UpdateSin() {
    const PlayerRecord* me = LocalPlayer();
    if (!me || !m_ui.m_pLblSin) return;
    const std::int32_t sin = me->Attr(PlayerRecord::kSin);
    SetLabelIntText(m_ui.m_pLblSin, "IDS_DLG_PROPERTY_VALUE_SIN", sin);
    // Below the limit both tooltip and colour are put back, which undoes an earlier call that
    // found the value at or above it.
    if (sin < kSinLimit) {
        m_ui.m_pLblSin->SetTips(GetHUDString("IDS_DLG_PROPERTY_HINT_SIN"));
        m_ui.m_pLblSin->SetColorStyle(sinColor_);
        return;
    }
    // Each point counts for 20 seconds, with three points added first: a value of 500 gives 3 * 60
    // / 3 = 60 seconds, and 530 gives 33 * 60 / 3 = 660, or eleven minutes. The 64-bit arithmetic
    // keeps the multiplication by 60 from overflowing for large values.
    const std::int64_t seconds = ((static_cast<std::int64_t>(sin) + 3) - kSinLimit) * 60 / 3;
    m_ui.m_pLblSin->SetTips(GetHUDString("IDS_DLG_PROPERTY_VALUE_SINTIME") + FormatDuration(seconds, kFinestMinutes));
    m_ui.m_pLblSin->SetColorStyle(CHUDRes_Instance().GetColorStyle(kSinTimeColor));
}
