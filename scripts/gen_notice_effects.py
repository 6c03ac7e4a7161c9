#!/usr/bin/env python3
"""Writes sample/client/ClientFX/Notice.fxf (the text form of an effect file): the interface effects of the
alteration results (a socket drilled, a star risen, attributes recast), of the online reward and of the
speaker banner. Each is a coloured flash with a bright core, as the reward effects are, sized for the depth of 55 to 75 in
front of the screen camera that the dialogs play them at. The speaker item names
one text for its preview sprite and its effect, so that effect is named after the sprite file."""
import os

PATH = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "ClientFX", "Notice.fxf")

GROUPS = [
    # name, outer colour, core colour (red, green, blue, alpha)
    ("zhuangkonchengong", (1, 0.85, 0.2, 0.8), (1, 1, 0.9, 0.95)),  # a socket drilled: gold
    ("qianhuachengong", (0.4, 0.7, 1, 0.8), (0.95, 1, 1, 0.95)),  # a star risen: blue-white
    ("jingzhuchenggong", (0.75, 0.4, 1, 0.8), (1, 0.9, 1, 0.95)),  # attributes recast: purple
    ("xinshoudajiang", (1, 0.75, 0.2, 0.8), (1, 1, 0.8, 0.95)),  # online reward taken: gold
    # a speaker line: a faint orange glow, small, since it sits on the banner's text
    ("HUD\\Sprite\\Talk\\LABA.spr", (1, 0.55, 0.15, 0.3), (1, 0.9, 0.6, 0.4)),
]


def marker(ident, linked, colour, size):
    return ["Type: Marker", "Id: %d" % ident, "Linked: %d" % linked, "LinkedId: %d" % (1 if linked else 0),
            "Node: ", "Start: 0", "End: 1.5", "Value: 0", "Spare1: 0", "Spare2: 0", "Spare3: 0", "Properties: 4",
            "Name: Color", "Type: 5", "Value: %s" % " ".join(str(c) for c in colour),
            "Name: Size", "Type: 2", "Value: %s" % size,
            "Name: Layer", "Type: 1", "Value: 0",
            "Name: FadeTime", "Type: 2", "Value: 0.4"]


lines = ["Groups: %d" % len(GROUPS)]
for name, outer, core in GROUPS:
    size = 1.0 if name.endswith(".spr") else 3
    lines += ["Name: %s" % name, "Effects: 2", "Phase: 1500"] + marker(1, 0, outer, size) + marker(2, 1, core, size * 0.4)
with open(PATH, "w", newline="\n") as f:
    f.write("\n".join(lines) + "\n")
