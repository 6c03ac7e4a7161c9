#!/usr/bin/env python3
"""Writes sample/client/scenarios/head_labels.txt: the character records of message 675 are long lists of
attributes, written out here. Run from the repository root; commit what it writes."""
def body(n, attrs, name, gang="", title="", stall=""):
    v = [0] * n
    for k, x in attrs.items(): v[k] = x
    return f"u16:{n} " + " ".join(f"u32:{x}" for x in v) + f' "str:{name}" "str:{gang}" "str:{title}" "str:{stall}"'
lines = """# Head labels over the world: started offline (the camera at the origin looking along +z), the system menu
# closed. The server lists two players, creatures, an NPC, a drop and a scene object (message 675); each
# gets its label at its projected point: names in their colours, titles, gang names, hit-point bars, the
# PvP marker and a title badge, a drop's name and count, and the sign of an open stall.
startup connect_to_server 0
frames 8
at 2 mouse down left 512 453
at 2 mouse up left 512 453
at 3 object hero at -120 -20 400
at 3 object hero flags 0 1
at 3 object rival at 0 -20 400
at 3 object rival flags 0 1
at 3 object bandit at 120 -20 400
at 3 object bandit flags 0 1
at 3 object clerk at 70 -80 420
at 3 object clerk flags 0 1
at 3 object boss at 150 -80 420
at 3 object boss flags 0 1
at 3 object sword at -110 -80 400
at 3 object sword flags 0 1
at 3 object pills at -40 -80 400
at 3 object pills flags 0 1
at 3 object shop at 0 70 500
at 3 object shop flags 0 1
""".splitlines()
hero = body(314, {0: 1001, 23: 21, 32: 7, 38: 760, 279: 1000, 313: 1}, "云中鹤", "青龙帮", "", "神兵利器 童叟无欺 欢迎光临本店看看")
rival = body(280, {0: 1002, 23: 100, 37: 600, 38: 300, 98: 1, 157: 301, 279: 1000}, "独孤求败", "", "小红")
lines.append(f"# A stall keeper of a gang with a title, and a hostile character with a partner's title, the PvP marker and a badge.")
lines.append(f"at 4 game 675 u64:1001 obj:hero u32:2 u8:2 {hero}")
lines.append(f"at 4 game 675 u64:1002 obj:rival u32:2 u8:2 {rival}")
def unit(id, obj, template, kind, hp, maxhp, name, extra=""):
    return f'at 4 game 675 u64:{id} obj:{obj} u32:4 u8:1 u32:{template} u8:{kind} u32:0 u8:0 u32:20 u32:{hp} u32:{maxhp} u64:0 "str:{name}" "str:{extra}"'
lines.append("# Creatures: a normal one, an NPC with a function icon, an elite with an extra line.")
lines.append(unit(0x100000001, "bandit", 7001, 3, 350, 500, "山贼"))
lines.append(unit(0x100000002, "clerk", 7002, 3, 100, 100, "药铺伙计"))
lines.append(unit(0x100000003, "boss", 7001, 4, 900, 1000, "山贼头目", "黑风寨"))
lines.append("# Drops: one sword, five pills.")
lines.append("at 4 game 675 u64:0x200000001 obj:sword u32:16 u8:4 u32:10001 u32:1 u32:0 u64:0")
lines.append("at 4 game 675 u64:0x200000002 obj:pills u32:16 u8:4 u32:20001 u32:5 u32:0 u64:0")
lines.append("# A scene object (an NPC's shop) with its second line.")
lines.append('at 4 game 675 u64:3001 obj:shop u32:32 u8:3 u32:5001 u32:0 "str:王掌柜" "str:杂货铺"')
lines.append("at 7 screenshot head_labels.png")
open('sample/client/scenarios/head_labels.txt', 'w').write("\n".join(lines) + "\n")
