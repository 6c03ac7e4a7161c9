#!/usr/bin/env python3
"""Writes the item tooltip texts: the sample client's entries (a marked block of sample/client/HUD/StringTable.xml)
and the test table whose texts echo their key and arguments (tests/hints/fixture/HUD/HintStrings.xml)."""
import os
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# key: (sample text, arguments as placeholders)
TEXTS = {
    "IDS_HINT_BRACKET1": ("(", None), "IDS_HINT_BRACKET2": (")", None), "IDS_HINT_COMMA": ("，", None),
    "IDS_HINT_EQUIP_POW": ("装备评分：", "%d"),
    "IDS_HINT_ITEM_BIND": ("已绑定", None), "IDS_HINT_ITEM_BIND_USE": ("使用后绑定", None),
    "IDS_HINT_ITEM_BIND_PICK": ("拾取后绑定", None),
    "IDS_HINT_ITEM_NUMLIMT": ("唯一（最多%d个）", "%d"), "IDS_HINT_ITEM_EQUIP_LIMT": ("装备唯一", None),
    "IDS_HINT_SPELL_RACE": ("职业：", None), "IDS_HINT_ITEM_MALE": ("性别：男", None),
    "IDS_HINT_ITEM_FEMALE": ("性别：女", None),
    "IDS_HINT_ITEM_REQUIRED_LEVEL": ("需要等级：", "%d-%d"), "IDS_HINT_ITEM_REQUIRED_LEVEL1": ("需要等级：", "%d"),
    "IDS_HINT_SPELL_REQ_REPUT": ("需要声望：", "%s %s"), "IDS_HINT_SPELL_REQ_TITLE": ("需要称号：", "%s"),
    "IDS_HINT_SPELL_REQ_SPELL": ("需要技能：", "%s %s"), "IDS_HINT_SPELL_LEVEL": ("级", None),
    "IDS_HINT_ITEM_TEMPLATE_FRAY": ("耐久度：", "%d"),
    "IDS_HINT_ITEM_PHYSICAL_ATTACK": ("物理攻击：", "%.0f-%.0f"),
    "IDS_HINT_ITEM_MAGICAL_ATTACK": ("法术攻击：", "%.0f-%.0f"),
    "IDS_HINT_ITEM_PHYSICAL_DEF": ("物理防御 +", "%.0f"), "IDS_HINT_ITEM_MAGICAL_DEF": ("法术防御 +", "%.0f"),
    "IDS_HINT_ITEM_MAGICITEM": ("法宝：", None),
    "IDS_HINT_ITEM_JEWEL_CAN_EMBED": ("可镶嵌宝石", None), "IDS_HINT_ITEM_CAN_BROACH": ("可打孔", None),
    "IDS_HINT_ITEM_EQUIP_EMBED_HINT": ("宝石可在铁匠处镶嵌", None),
    "IDS_HINT_ITEM_INLAY_TAO_ADD": ("宝石道行加成 +", "%.1f"), "IDS_HINT_ITEM_TAO_ADD": ("道行加成 +", "%.1f"),
    "IDS_HINT_ITEM_EQUIP_FIGHT": ("道行 +", "%d"),
    "IDS_HINT_ITEM_EQUIP_HP_LEVEL": ("生命 +", "%.0f"), "IDS_HINT_ITEM_EQUIP_HP_LEVEL_PST": ("生命 +", "%.0f%%"),
    "IDS_HINT_ITEM_EQUIP_HP_REG_SPEED": ("生命恢复 +", "%.0f"), "IDS_HINT_ITEM_EQUIP_MP_LEVEL": ("法力 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_MP_LEVEL_PST": ("法力 +", "%.0f%%"),
    "IDS_HINT_ITEM_EQUIP_MP_REG_SPEED": ("法力恢复 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_SP_REG_SPEED": ("体力恢复 +", "%d"),
    "IDS_HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL": ("物理攻击 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL_PST": ("物理攻击 +", "%.0f%%"),
    "IDS_HINT_ITEM_EQUIP_MAG_ATTACK_LEVEL": ("法术攻击 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_MAG_ATTACK_LEVEL_PST": ("法术攻击 +", "%.0f%%"),
    "IDS_HINT_ITEM_EQUIP_PHY_HIT_LEVEL": ("物理命中 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_MAG_HIT_LEVEL": ("法术命中 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_PHY_DODGE_LEVEL": ("物理闪避 +", "%.1f"),
    "IDS_HINT_ITEM_EQUIP_MAG_DODGE_LEVEL": ("法术闪避 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_PHY_BIGHIT_LEVEL": ("物理暴击 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_MAG_BIGHIT_LEVEL": ("法术暴击 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_ATTACK_SPEED_LEVEL": ("攻击速度 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_PHY_TOUGH_LEVEL": ("物理韧性 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_MAG_TOUGH_LEVEL": ("法术韧性 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_INC_MOVE_SPEED": ("移动速度 +", "%.0f"),
    "IDS_HINT_ITEM_EQUIP_INC_MOVE_SPEED_PST": ("移动速度 +", "%.0f%%"),
    "IDS_HINT_ITEM_EQUIP_INC_IMMUNE": ("免疫：", "%s"), "IDS_HINT_ITEM_IMMUNE_TYPE": ("类型", None),
    "IDS_HINT_ITEM_EQUIP_INC_REPUT": ("声望获得 +", "%d"),
    "IDS_HINT_ITEM_EQUIP_INC_REPUT_SPEC": ("声望获得：", "%s +%d"),
    "IDS_HINT_ITEM_EQUIP_SUITE_NAME_FMT": ("套装：", "%s (%d/%d)"),
    "IDS_HINT_ITEM_EQUIP_SUITE_DESC_FMT": ("套装效果", "(%d) %s"),
    "IDS_HINT_FELLOW_EQUIP_DEFEND": ("防护 +", "%d"), "IDS_HINT_FELLOW_EQUIP_REFINEKEEP": ("炼化保持 +", "%d"),
    "IDS_HINT_FELLOW_EQUIP_ENERGYUP": ("体力上限 +", "%d"), "IDS_HINT_FELLOW_EQUIP_MOODLOWER": ("心情消耗 -", "%d"),
    "IDS_HINT_FELLOW_EQUIP_CROP": ("收获 +", "%d"), "IDS_HINT_FELLOW_EQUIP_MOODUP": ("心情 +", "%d"),
    "IDS_HINT_FELLOW_TOTELEVEL": ("总等级：", "%d"), "IDS_HINT_FELLOW_LEVEL": ("等级：", "%d"),
    "IDS_HINT_FELLOW_EXP": ("经验：", "%I64d"), "IDS_HINT_FELLOW_UPGRADEEXP": ("升级经验：", "%I64d"),
    "IDS_HINT_FELLOW_ENERGY": ("体力：", "%d"), "IDS_HINT_FELLOW_STATUS": ("状态：", "%s"),
    "IDS_HINT_FELLOW_MOOD": ("心情：", "%s (%d)"), "IDS_HINT_FELLOW_STOVES": ("炼炉：", "%d/%d"),
    "IDS_HINT_FELLOW_EQUIPASLOTS": ("甲栏：", "%d/%d"), "IDS_HINT_FELLOW_EQUIPBSLOTS": ("乙栏：", "%d/%d"),
    "IDS_HINT_FELLOW_EQUIPCSLOTS": ("丙栏：", "%d/%d"),
    "IDS_HINT_FELLOW_HEADEQUIP": ("头部：", "%s"), "IDS_HINT_FELLOW_BACKEQUIP": ("背部：", "%s"),
    "IDS_HINT_FELLOW_UPLIMBSEQUIP": ("上肢：", "%s"), "IDS_HINT_FELLOW_LOWERLIMBSEQUIP": ("下肢：", "%s"),
    "IDS_HINT_ITEM_INTONATE": ("吟唱时间：", "%s"), "IDS_HINT_ITEM_INTONATE_MSEL": ("吟唱时间：", "%.3f秒"),
    "IDS_HINT_ITEM_OBTAIN_SPELL": ("使用后学会：", "%s"), "IDS_HINT_ITEM_RIGHTCLICK": ("右键点击使用", None),
    "IDS_HINT_ITEM_COOLTIME": ("冷却时间：", None), "IDS_HINT_ITEM_COOLTIME_FMT": ("冷却中：", None),
    "IDS_HINT_ITEM_EXIST_TIME": ("存在时间：", "%s"), "IDS_HINT_ITEM_AVAILABLE_TIME": ("可用次数：", "%d"),
    "IDS_HINT_ITEM_GROUP_STACK": ("堆叠：", "%d"), "IDS_HINT_ITEM_LEVEL": ("物品等级：", "%d"),
    "IDS_HINT_ITEM_JUDEG_PRICE": ("鉴定费用：", "%s"), "IDS_HINT_ITEM_PRICE": ("售价：", "%s"),
    "IDS_HINT_ITEM_CANT_SALE": ("不可出售", None), "IDS_HINT_BUSINESSITEM_PRICE": ("行情：", "%d (%d%%)"),
    "IDS_TRUMP_MIXCOUNT_ADDNUMBER": ("合成次数 +", "%d"), "IDS_TRUMP_MIXCOUNT_RANGELOW": ("次数下限：", "%d"),
    "IDS_TRUMP_MIXCOUNT_RANGEUP": ("次数上限：", "%d"),
    "IDS_HINT_SPELL_STUDIED": ("已学会", None), "IDS_HINT_SPELL_UNSTUDIED": ("未学会", None),
    "IDS_HINT_SPELL_PRECONDITION": ("前置技能：", "%s %s"), "IDS_HINT_SPELL_PRECONDITIONZERO": ("前置技能：", "%s"),
    "IDS_HINT_ITEM_LEARNED": ("已学会此配方", None), "IDS_HINT_ITEM_UNLEARNED": ("未学会此配方", None),
    "IDS_DLG_FELLOWFEED_PROPERTY_ENERGY": ("体力 +", "%d"), "IDS_DLG_FELLOWFEED_PROPERTY_MOOD": ("心情 +", "%d"),
    "IDS_HINT_ITEM_STALL_HOLD_YES": ("已有摊位", None), "IDS_HINT_ITEM_STALL_HOLD_NO": ("尚无摊位", None),
    "IDS_CHART_SPEAKER_TIME": ("喊话：", "%d条 %d秒"),
    "IDS_HINT_ITEM_HANGUP_INVALID": ("挂机时间已用完", None), "IDS_HINT_ITEM_HANGUP_REMAINTIME": ("剩余挂机：", "%s"),
    "IDS_HINT_ITEM_REMAIN_ENERGY_HP": ("剩余生命储量：", "%d/%d"),
    "IDS_HINT_ITEM_REMAIN_ENERGY_MP": ("剩余法力储量：", "%d/%d"),
    "IDS_HINT_ITEM_USE": ("使用：", None), "IDS_HINT_ITEM_USE_IMMEDIATE": ("立即", None),
    "IDS_HINT_ITEM_USE_INTERVAL": ("每", "%s"), "IDS_HINT_ITEM_USE_PERSIST": ("持续", "%s"),
    "IDS_HINT_ITEM_RECOVER_HP": ("恢复生命", None), "IDS_HINT_ITEM_RECOVER_MP": ("恢复法力", None),
    "IDS_HINT_ITEM_USE_ENERGY_HP": ("补充生命储量：", "%d"), "IDS_HINT_ITEM_USE_ENERGY_MP": ("补充法力储量：", "%d"),
    "IDS_HINT_ITEM_DRESSING": ("已装备", None), "IDS_HINT_ITEM_REMAIN_TIME": ("剩余时间：", None),
    "IDS_HINT_BUSINESSITEM_TICKET": ("银票：", "%d"), "IDS_HINT_ITEM_FRAY": ("耐久度：", "%d/%d"),
    "IDS_HINT_ITEM_REPAIRPRICE": ("修理费用：", "%s"), "IDS_HINT_ITEM_PET_SUM": ("召唤数量：", "%d"),
    "IDS_HINT_ITEM_PET_ATTACK_YES": ("可参与攻击", None), "IDS_HINT_ITEM_PET_ATTACK_NO": ("不参与攻击", None),
    "IDS_HINT_ITEM_PARTNEREXP": ("伙伴经验：", "%d"), "IDS_HINT_ITEM_FORGE_WHO": ("制作者：", "%s"),
    "IDS_HINT_MEMORY_ITEM": ("记忆地点：", "%s (%d,%d)"),
    "IDS_HINT_SHOP_CONSUME1": ("兑换：", None), "IDS_HINT_SHOP_CONSUME": ("", "%s x%d"),
    "IDS_HINT_SHOP_PRICE": ("价格：", "%s"), "IDS_HINT_SPELL_BUYREQ_REPUT": ("购买需要声望：", "%s %s"),
    "IDS_HINT_SPELL_BUYREQ_TITLE": ("购买需要称号：", "%s"), "IDS_HINT_SPELL_BUYREQ_TUSSLE": ("购买需要战魂等级：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_LEVEL": ("法宝等级：", "%d"), "IDS_DLG_PROPERTY_TALISMAN_ATTACK": ("攻击：", None),
    "IDS_DLG_PROPERTY_TALISMAN_ATTACK_VAL": ("", "%d (%d阶 +%d)"), "IDS_DLG_PROPERTY_TALISMAN_ATTACK_VAL1": ("", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_GENIUS": ("悟性：", "%d"), "IDS_DLG_PROPERTY_TALISMAN_TYPE": ("类型：", "%s"),
    "IDS_DLG_PROPERTY_TALISMAN_TYPE_PHYSICAL_ATTACK": ("物攻型", None),
    "IDS_DLG_PROPERTY_TALISMAN_TYPE_MAGIC_ATTACK": ("法攻型", None),
    "IDS_DLG_PROPERTY_TALISMAN_TYPE_PHYSICAL_DEF": ("物防型", None),
    "IDS_DLG_PROPERTY_TALISMAN_TYPE_MAGIC_DEF": ("法防型", None), "IDS_DLG_PROPERTY_TALISMAN_TYPE_HP": ("生命型", None),
    "IDS_DLG_PROPERTY_TALISMAN_SPIRIT_CONSUME": ("消耗灵力：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_COMPOSE_TIMES": ("合成次数：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_REMAIN_COMPOSE_TIMES": ("剩余合成次数：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK": ("物攻资质：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK": ("法攻资质：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF": ("物防资质：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF": ("法防资质：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_HP": ("生命资质：", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_PHYSICAL_ATTACK": ("物理攻击：", None),
    "IDS_DLG_PROPERTY_TALISMAN_MAGIC_ATTACK": ("法术攻击：", None),
    "IDS_DLG_PROPERTY_TALISMAN_PHYSICAL_DEF": ("物理防御：", None),
    "IDS_DLG_PROPERTY_TALISMAN_MAGIC_DEF": ("法术防御：", None), "IDS_DLG_PROPERTY_TALISMAN_HP_REGAIN": ("生命恢复：", None),
    "IDS_DLG_PROPERTY_TALISMAN_VAL_FMT1": ("", "%d (+%.1f%%)"), "IDS_DLG_PROPERTY_TALISMAN_VAL_FMT2": ("", "%d"),
    "IDS_DLG_PROPERTY_TALISMAN_SPELL_LEVEL": ("", "%d级"),
}
JEWEL = {"PHY_DEF": "物防", "MAG_DEF": "法防", "HP_LEVEL": "生命", "HP_REGAIN": "生命恢复", "MP_LEVEL": "法力",
         "MP_REGAIN": "法力恢复", "SP_REGAIN": "体力恢复", "PHY_ATK": "物攻", "MAG_ATK": "法攻", "PHY_HIT": "物理命中",
         "MAG_HIT": "法术命中", "PHY_DODGE": "物理闪避", "MAG_DODGE": "法术闪避", "PHY_STRONGHIT": "物理暴击",
         "MAG_STRONGHIT": "法术暴击", "PHY_TOUGH": "物理韧性", "MAG_TOUGH": "法术韧性", "ATK_SPEED": "攻速",
         "MOVE": "移速"}
for k, v in JEWEL.items():
    TEXTS["IDS_HINT_ITEM_JEWEL_" + k] = (v + "+", "%d")
TEXTS["IDS_HINT_ITEM_JEWEL_TYPE_1"] = ("几率吸血", "%d")
TEXTS["IDS_HINT_ITEM_JEWEL_TYPE_2"] = ("几率反弹", "%.1f%%")
for g, name in enumerate(["（普通）", "（优秀）", "（精良）", "（完美）", "（极品）"]):
    TEXTS["IDS_HINT_RAND_EQUIP_LEVEL_%d" % g] = (name, None)
for m, name in enumerate(["不可合成", "只能作主宝", "只能作材料"]):
    TEXTS["IDS_HINT_TRUMP_MIXLIMIT_%d" % m] = (name, None)


def write(path, texts):
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<StringTable>\n')
        for key in sorted(texts):
            f.write('  <String id="%s" data=%s/>\n' % (key, quoteattr(texts[key])))
        f.write("</StringTable>\n")


sample = {k: t + (a or "") for k, (t, a) in TEXTS.items()}
echo = {}
for k, (t, a) in TEXTS.items():
    short = k.replace("IDS_", "", 1)
    echo[k] = short + ("(" + a + ")" if a else "")
for k in ("IDS_HINT_BRACKET1", "IDS_HINT_BRACKET2", "IDS_HINT_COMMA"):
    echo[k] = {"IDS_HINT_BRACKET1": "[", "IDS_HINT_BRACKET2": "]", "IDS_HINT_COMMA": ","}[k]
BEGIN, END = "  <!-- item tooltips: scripts/gen_hint_strings.py -->\n", "  <!-- end of item tooltips -->\n"
table = os.path.join(ROOT, "sample/client/HUD/StringTable.xml")
with open(table, encoding="utf-8") as f:
    text = f.read()
if BEGIN in text:
    text = text[:text.index(BEGIN)] + text[text.index(END) + len(END):]
block = BEGIN + "".join('  <String id="%s" data=%s/>\n' % (k, quoteattr(sample[k])) for k in sorted(sample)) + END
text = text.replace("</StringTable>", block + "</StringTable>")
with open(table, "w", encoding="utf-8") as f:
    f.write(text)
# Texts of the shared helpers the lines call (money, currencies, professions, levels, numerals), for the tests.
for n in range(1, 6):
    echo["IDS_PROFESSION_NAME_%d" % n] = "prof%d" % n
for n in range(8):
    echo["IDS_DLG_PROPERTY_REPUTATION_LEVEL_%d" % n] = "rank%d" % n
for n in range(10):
    echo["IDS_NUM_%d" % n] = "n%d" % n
echo.update({"IDS_DLG_CURRENCY_UNIT_FROMAT_DING": "%dD", "IDS_DLG_CURRENCY_UNIT_FROMAT_LIANG": "%dL",
             "IDS_DLG_CURRENCY_UNIT_FROMAT_WEN": "%dW", "IDS_CURRENCY_SILVER": "silver",
             "IDS_CURRENCY_SILVERTICKET": "ticket", "IDS_CURRENCY_GAMEPOINT": "points",
             "IDS_CURRENCY_POINT_SCORE": "%d", "IDS_CURRENCY_SCORE": "score"})
write(os.path.join(ROOT, "tests/hints/fixture/HUD/HintStrings.xml"), echo)
