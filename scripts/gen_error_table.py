#!/usr/bin/env python3
"""Generates shell/ErrorMessageTable.cpp, the built-in error-message table.

Usage: gen_error_table.py <design document (markdown)> [output .cpp]

Reads the section titled "Error messages and prompts" of the document: the list of id runs in table
order (2600 entries) and every id whose text the section quotes. Ids without a quoted text keep an
empty text. Texts are stored in the system code page (GBK) as byte escapes.
"""
import re
import sys

HEADING = "Error messages and prompts"

# Texts the project supplies for ids the section lists without a text (id: text).
PROJECT_TEXTS = {
    14613: "只有帮主或副帮主才能这样做",
    14638: "星期%s已经安排了帮会战",
    # Guild battle challenges.
    14614: "你还没有加入帮会",
    14630: "帮会资金不足，宣战需要%s的保证金",
    14631: "帮会繁荣度不足，宣战需要%d点繁荣度",
    16502: "无法对自身执行此操作",
    15213: "附近没有可以选中的目标",
    16501: "请先选择一个目标",
    16504: "目标不是玩家",
    16505: "无法获取目标的信息",
    16703: "中断跟随",
    16704: "无法跟随此目标",
    16705: "摆摊中无法跟随",
    17504: "移动中断自动战斗",
    17505: "无法移动中断自动战斗",
    700: "该技能无法使用",
    17550: "法宝未激活，无法使用法宝技能",
    19401: "法宝经验不足，无法将主法宝提升到%d级",
    19402: "法宝经验不足，无法将副法宝提升到%d级",
    19403: "法宝经验不足，无法将两件法宝提升到%d级",
    18815: "您的贵族等级没有此项特权",
    18816: "特权次数已用完",
    15100: "你接受了邀请",
    15101: "[%s]接受了你的邀请",
    15102: "你拒绝邀请",
    15103: "[%s]拒绝邀请",
    15104: "邀请超时",
    15105: "[%s]取消邀请",
    15106: "您取消了邀请",
    15107: "您正处于邀请状态",
    15108: "您正处于死亡状态邀请中断",
    15109: "[%s]正处于死亡状态邀请中断",
    15110: "超出距离，邀请中断",
    15111: "切换场景，邀请中断",
    15112: "[%s]忙碌邀请失败",
    15115: "对方下线，邀请中断",
    19560: "战斗状态下无法接受集结",
    9559: "死亡不能参加",
    2721: "死亡状态，无法传送",
    16550: "死亡状态，无法进入副本",
    16551: "飞行状态，无法进入副本",
    19300: "只有背包和仓库中的物品可以加锁",
    # Bag items: moving, using and discarding.
    90: "物品无法移动到该处",
    160: "吟唱中无法使用该物品",
    171: "系统繁忙，请稍后再试",
    172: "该物品无法丢弃",
    173: "当前状态下无法丢弃物品",
    # Speaker input: at most ten faces in one line.
    177: "喊话中的表情不能超过10个",
    382: "该物品无法出售",
    402: "请切换到商品页出售物品",
    13432: "该类物品无法放在这里",
    14000: "等级不足",
    14201: "该物品无法装备",
    14231: "改名卡尚未就绪",
    16650: "该物品无法放入快捷栏",
    17501: "使用物品中断自动战斗",
    19301: "物品已锁定或正在解锁",
    19450: "请选择要改造的装备",
    19451: "已取消随机属性改造",
    19452: "该物品无法进行随机属性改造",
    19453: "该装备没有随机属性",
    19454: "请将装备放入背包或穿在身上",
    19304: "物品保护密码设置成功",
    763: "你没有该技能，无法使用",
    762: "此技能未领悟",
    764: "无法升级该技能",
    # Character portrait: team distribution, PvP rule, follower.
    640: "队伍分配方式已改为自由拾取",
    641: "队伍分配方式已改为随机分配",
    642: "队伍分配方式已改为需求分配",
    645: "只有队长才能进行此操作",
    19561: "你已进入PK规则区域",
    19562: "你已离开PK规则区域",
    12204: "解散召唤兽",
    # Auto-battle, its pick-up and the summon bar's commands.
    802: "距离物品太远，不能拾取",
    14253: "非药品无法放入",
    12201: "主动攻击模式",
    12202: "被动攻击模式",
    12203: "协同攻击模式",
    # Durability warnings.
    18820: "你的装备[%s]耐久度过低，请尽快修理",
    18821: "你的装备[%s]即将损坏，请尽快修理",
    18822: "你的装备[%s]已经损坏，请修理后再使用",
    # NPC talk and missions.
    3032: "请先选择一件奖励物品，才能完成任务",
    3036: "请先选择要追踪的任务",
    3037: "追踪的任务已达上限，无法再追踪",
    3038: "该任务没有任务目标，无法追踪",
    13265: "没有可以继续的寻路路线",
    # Maps: the mini map's rank button, server-line switching and double experience.
    17710: "15级以上玩家才能查看排行榜",
    17800: "目标分线人数已满",
    17801: "目标队员已下线，无法转换到同一分线",
    17802: "与目标队员在同一分线，无法转换分线",
    17804: "目标分线已关闭",
    17805: "转换分线失败，目标正在副本中",
    18037: "你的双倍时间即将结束",
    18405: "当前状态，无法使用！",
    # Team frames: teleporting to a member.
    18817: "当前状态无法传送到队友身边",
    # Item alteration and split.
    13263: "这不是升星工具",
    13264: "请放入更高级的升星工具",
    13374: "该宝石无法镶嵌在此部位的装备上",
    13402: "金钱不足，无法分解",
    13403: "背包空间不足，无法分解",
    13404: "请先放入宝石",
    13410: "该合成符不适用",
    13411: "该物品无法合成",
    13414: "该宝石无法继续合成",
    13430: "请先放入要升星的装备",
    13431: "该星级不需要保底符",
    13433: "保底符等级过低",
    13434: "已勾选保底但保底符数量不足",
    17600: "该物品无法摘除宝石",
    17601: "请放入相应的摘除工具",
    17605: "背包已满",
    17606: "请先选择要摘除的宝石",
    18070: "请放入装备",
    18071: "该装备无法升星，不能传承",
    18072: "请放入%d级或以上的装备",
    18073: "副装备必须与主装备部位相同",
    18074: "副装备等级须在%d到%d级之间",
    18075: "副装备须为%d星或以上",
    18076: "材料不足或已锁定",
    18077: "金钱不足",
    18078: "该星级无法传承",
    # Sociality: deleting all enemies, gang technology requirements.
    7044: "死仇只能逐个删除",
    16462: "只有帮主才能研究帮会科技",
    16463: "帮会等级不足，无法研究此科技",
    16464: "尚未掌握前置科技",
    16465: "该系科技点数不足",
    16466: "帮会科技总点数不足",
    16467: "帮会资金不足",
    16468: "帮会繁荣度不足",
    16471: "前置建筑等级不足",
    16472: "背包中缺少所需物品",
    16473: "所需建筑不在完好状态",
    # NPC shop and business.
    256: "你取消了交易",
    281: "你已死亡，交易结束",
    283: "对方已下线，交易结束",
    285: "距离太远，交易结束",
    287: "交易失败",
    290: "交易结束",
    291: "你已死亡，交易结束",
    322: "背包空间不足，无法购买",
    379: "声望不足，无法购买该商品",
    380: "没有所需的称号，无法购买该商品",
    391: "战魂等级不足，无法购买该商品",
    14312: "背包中没有需要鉴定的物品",
    16305: "商会不收购该物品",
    # Partner window: furnace, renaming, talents.
    17573: "该物品已被锁定，无法炼化",
    17327: "非炼化材料，无法炼化",
    17315: "请输入小伙伴的名称",
    17316: "请先携带一只小伙伴",
    3941: "包裹空间不足",
    17334: "你已死亡，无法装备天赋",
    17329: "你被石化无法装备天赋",
    17331: "你被眩晕无法装备天赋",
    17332: "你被睡眠无法装备天赋",
    17330: "你被变形无法装备天赋",
    17333: "你被沉默无法装备天赋",
    17322: "此类型天赋无法放入该类型天赋装备格中",
    13904: "指引尚未完成，请先完成：%s",
    # Property window: a full bag, auto-battle ended by a map change or by death.
    99: "背包已满",
    17502: "切换地图中断自动战斗",
    17503: "死亡中断自动战斗",
    # Salary and experience recoup.
    18950: "该系统暂时关闭",
    18952: "死亡状态下无法领取工资",
    18813: "经验找回失败",
    # Currency charge and exchange answers: (points, name, amount text, name) and (amount text, name, ...).
    5144: "成功用%d%s兑换了%s%s",
    5133: "成功用%s%s兑换了%s%s",
    # Trump synthesis: a full bag when taking a trump off for a card; the automatic charge refused.
    18819: "背包已满，无法卸下法宝",
    19400: "已取消自动充能，法宝等级不足无法合成",
    # Mall buying and consignment orders.
    389: "当前无法购买商城商品",
    3934: "商城购买失败",
    3935: "商城购买失败",
    3936: "商城购买失败",
    3937: "商城购买失败",
    3939: "商城购买失败",
    3942: "商城购买失败",
    16200: "寄售失败：未知错误",
    16201: "寄售失败：物品不存在",
    16202: "寄售失败：该物品不能寄售",
    16203: "寄售失败：售价错误",
    16204: "寄售失败：银票不足",
    16205: "寄售失败：寄售数量已达上限",
    16206: "寄售失败：背包已满",
    16207: "寄售失败：卖家不存在",
    16208: "寄售失败：物品已售出或已过期",
    16209: "寄售失败：数据库错误",
    16210: "寄售失败：物品创建失败",
    16211: "寄售失败：寄售状态错误",
    16212: "寄售失败：不能购买自己寄售的物品",
    16213: "寄售失败：虚拟货币已关闭",
    16214: "寄售失败：物品已过期",
    16215: "寄售失败：物品已售出",
    16216: "寄售失败：限时物品",
    16217: "寄售失败：绑定物品",
    16218: "寄售失败：买家自己的寄售",
    16219: "寄售失败：超过该物品的允许数量",
    # Quit reminders: the first-quit reminder's services; the newbie reward pressed before it is ready;
    # a present sent without choosing one.
    18540: "死亡状态，无法领取",
    18541: "你未死亡",
    18542: "当前状态无法传送",
    18818: "在线时间未到，还不能领取奖励",
    17202: "请先选择一份礼物",
    # Stalls: goods that may not be sold, board posts, prices, names, slots, states and styles.
    16356: "绑定的物品不能摆摊出售",
    16357: "限时物品不能摆摊出售",
    16373: "留言太频繁，请30秒后再试",
    16374: "你的背包里没有这种物品",
    16375: "请输入有效的单价",
    16376: "请输入数量",
    16377: "摊位名称不合法",
    16378: "摊位上没有空余的格子了",
    16380: "摆摊中不能改变状态",
    16381: "摊位样式已过期，已换回默认样式",
    # Activities: the NPC-hosted join while fighting; a gang activity slot already past.
    19563: "战斗中无法进行活动传送",
    16430: "该时间段已过，请选择其他时间",
}
EXPECTED = 2600


def section(text):
    lines = text.splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("# ") and l.rstrip().endswith(HEADING))
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("# ")), len(lines))
    return "\n".join(lines[start:end])


def id_runs(body):
    m = re.search(r"The ids, as runs of consecutive ids in table order[^:]*:\s*(.*?)\.\s+The texts", body, re.S)
    if not m:
        sys.exit("id run list not found")
    ids = []
    for piece in m.group(1).split(","):
        piece = piece.strip()
        if "-" in piece:
            a, b = (int(x) for x in piece.split("-"))
            ids.extend(range(a, b + 1))
        else:
            ids.append(int(piece))
    return ids


def quoted_texts(body):
    """{id: [texts in order of appearance]} from table rows and prose."""
    texts = {}
    for m in re.finditer(r'^\|\s*(\d+)\s*\|\s*"([^"]*)"', body, re.M):
        texts.setdefault(int(m.group(1)), []).append(m.group(2))
    for m in re.finditer(r'\bid (\d+) "([^"]*)"', body):
        lst = texts.setdefault(int(m.group(1)), [])
        if m.group(2) not in lst:
            lst.append(m.group(2))
    # A duplicated id whose texts the section gives for its two entries.
    m = re.search(r'id (\d+) occurs twice \(entries (\d+) and (\d+): "([^"]*)" and "([^"]*)"\)', body)
    dup = None
    if m:
        dup = (int(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4), m.group(5))
    return texts, dup


def c_literal(text):
    data = text.encode("gbk")
    out = []
    for b in data:
        if 0x20 <= b < 0x7F and chr(b) not in '"\\?':
            out.append(chr(b))
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    body = section(open(sys.argv[1], encoding="utf-8").read())
    out_path = sys.argv[2] if len(sys.argv) > 2 else "shell/ErrorMessageTable.cpp"
    ids = id_runs(body)
    if len(ids) != EXPECTED:
        sys.exit("expected %d ids, found %d" % (EXPECTED, len(ids)))
    texts, dup = quoted_texts(body)
    entries = []
    for index, i in enumerate(ids):
        text = ""
        if dup and i == dup[0] and index in (dup[1], dup[2]):
            text = dup[3] if index == dup[1] else dup[4]
        elif i in texts:
            text = texts[i][0]
        elif i in PROJECT_TEXTS:
            text = PROJECT_TEXTS[i]
        entries.append((i, text))
    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("// Generated by scripts/gen_error_table.py; do not edit by hand.\n")
        f.write('#include "shell/ErrorMessageTable.h"\n\n')
        f.write("const ErrorMessageEntry kErrorMessageTable[kErrorMessageCount] = {\n")
        for i, text in entries:
            f.write("    {%d, %s},\n" % (i, c_literal(text)))
        f.write("};\n")
    filled = sum(1 for _, t in entries if t)
    print("%d entries, %d with text -> %s" % (len(entries), filled, out_path))


if __name__ == "__main__":
    main()
