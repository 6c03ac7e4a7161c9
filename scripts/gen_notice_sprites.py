#!/usr/bin/env python3
"""Writes the sample client's notice sprites: the guide's glow frames and marks (HUD/Sprite/GuideSpr/
GuideSpr_1, 2, 3, 4, 12, 14, 100, 101), the surprise button's sparkle (ICONSpr/huaguang_jinxi_a), the mini
map's new-mail envelope (MiniMap/NewMail) and double-experience glow, the gem results of the alteration
pages (StoneMergeSuccess, StoneMergeFailed, StoneGetSuccess), the partner furnace's slot conditions
(CompanionSpr/C_A_Badness_1-3, C_A_Succeed), the map signs (MapSignSpr/MapSignSprSelf, MapSignSprParty,
PathSprite), the speaker banner's horn (Talk/LABA) and the shine of a spell just gained on the new-skill
notice's 36-pixel slots (NewSpell_LShine). A sprite is drawn centred on its control at the size
of its frames, so each frame has the size of the control it marks. Uncompressed 32-bit TGA; run from the
repository root or anywhere."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tga import tga  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "HUD", "Sprite")

GOLD = (255, 214, 80)
DIM_GOLD = (170, 120, 30)
GREEN = (110, 230, 120)
RED = (235, 70, 60)
BLUE = (90, 170, 255)
WHITE = (255, 255, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0, 0, 0, 0)] * (w * h)

    def put(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            old = self.px[y * self.w + x]
            if old[3] > a:
                return
            self.px[y * self.w + x] = tuple(c[:3]) + (a,)

    def frame(self, c, a, width=2):
        for y in range(self.h):
            for x in range(self.w):
                d = min(x, y, self.w - 1 - x, self.h - 1 - y)
                if d < width:
                    self.put(x, y, c, a)
                elif d < width + 2:
                    self.put(x, y, c, a // 4)

    def ring(self, cx, cy, r, c, a, thick=2.0):
        for y in range(self.h):
            for x in range(self.w):
                d = abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r)
                if d < thick:
                    self.put(x, y, c, int(a * (1 - d / thick)))

    def disc(self, cx, cy, r, c, a=255, edge=None):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r:
                    self.put(x, y, edge if edge and d > r - 1.2 else c, a)

    def star(self, cx, cy, r, c, a=255):
        # A four-pointed sparkle: two thin diamonds crossed.
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = abs(x + 0.5 - cx), abs(y + 0.5 - cy)
                if dx / r + dy / (r * 0.22) <= 1 or dy / r + dx / (r * 0.22) <= 1:
                    self.put(x, y, c, a)

    def line(self, x0, y0, x1, y1, c, a=255, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(width):
                for dx in range(width):
                    self.put(int(x) + dx, int(y) + dy, c, a)

    def rect(self, x0, y0, w, h, c, a=255, edge=None):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                on_edge = x in (x0, x0 + w - 1) or y in (y0, y0 + h - 1)
                self.put(x, y, edge if edge and on_edge else c, a)


def write(folder, name, comment, frames, pass_ms=600):
    names = []
    for i, canvas in enumerate(frames):
        frame_name = "%s_%d" % (name, i) if len(frames) > 1 else name + "_0"
        tga(os.path.join(ROOT, folder, frame_name + ".tga"), canvas.w, canvas.h, canvas.px)
        names.append(frame_name)
    with open(os.path.join(ROOT, folder, name + ".spr"), "w", newline="\n") as f:
        # The HUD plays a pass of n frames of length L in n x n / L seconds.
        length = max(1, round(len(names) * len(names) * 1000 / pass_ms))
        f.write("ZORSPRITE 1\n# %s\nlength %d\n" % (comment, length))
        for n in names:
            f.write("frame %s\n" % n)


def blinking_frame(w, h, colour=GOLD):
    bright, dim = Canvas(w, h), Canvas(w, h)
    bright.frame(colour, 255)
    dim.frame(colour, 110)
    return [bright, dim]


def news_sparkle(w, h, colour=GOLD):
    """A tab with news: a sparkle twinkles at its right end, inside the tab, so that it never reads as the
    frame of the chosen tab."""
    bright, dim = Canvas(w, h), Canvas(w, h)
    cx, cy = w - 11, h / 2
    bright.star(cx, cy, 8, colour, 255)
    bright.disc(cx, cy, 2.2, WHITE, 255)
    dim.star(cx, cy, 5, colour, 150)
    return [bright, dim]


def glow_ring(size, colour=GOLD):
    frames = []
    for a, r in ((255, size / 2 - 2), (140, size / 2 - 3)):
        c = Canvas(size, size)
        c.ring(size / 2, size / 2, r, colour, a)
        frames.append(c)
    return frames


# The guide.
write("GuideSpr", "GuideSpr_3", "A guide tab with news: a sparkle twinkles at its right end.", news_sparkle(96, 26))
write("GuideSpr", "GuideSpr_12", "A new guide prompt: its frame blinks.", blinking_frame(280, 60))
write("GuideSpr", "GuideSpr_14", "The guide button with a new prompt: a ring pulses round it.", glow_ring(36))
write("GuideSpr", "GuideSpr_4", "The help button to look at: a ring pulses round it.", glow_ring(28))
write("GuideSpr", "GuideSpr_100", "A check point of the learner guide that is done: its frame glows green.",
      blinking_frame(266, 52, GREEN))
write("GuideSpr", "GuideSpr_101", "A prize of the learner guide waits: the button's frame blinks.",
      blinking_frame(110, 26))
# The mini map's help marks play one pass each (the guide book shows them without looping), so each pass
# lasts long enough to be seen: the gold bang shows and flashes twice as the book opens (3 s), the grey
# one fades as it closes (1.5 s).


def bang(radius, fill, alpha, edge):
    c = Canvas(20, 20)
    c.disc(10, 10, radius, fill, alpha, edge)
    scale = radius / 8.0
    c.rect(9, int(round(10 - 5 * scale)), 3, max(2, int(round(7 * scale))), WHITE, alpha)
    c.rect(9, int(round(10 + 3 * scale)), 3, 2, WHITE, alpha)
    return c


steady, flash = bang(8, GOLD, 255, DIM_GOLD), bang(8, GOLD, 255, WHITE)
shown = [steady, flash, steady, flash, steady]
hidden = [bang(8, (120, 120, 130), a, (80, 80, 90)) for a in (200, 140, 80)]
write("GuideSpr", "GuideSpr_1", "The mini map's help mark as the guide book opens: a gold bang that flashes twice.",
      shown, pass_ms=3000)
write("GuideSpr", "GuideSpr_2", "The mini map's help mark as the guide book closes: a grey bang fades.", hidden,
      pass_ms=1500)

# The online surprise button: a sparkle that turns over its icon.
frames = []
for a, r in ((255, 16), (170, 12)):
    c = Canvas(40, 40)
    c.star(20, 20, r, (255, 240, 170), a)
    c.star(9, 9, r / 3, WHITE, a)
    c.star(31, 30, r / 3, WHITE, a)
    frames.append(c)
write("ICONSpr", "huaguang_jinxi_a", "A surprise waits: sparkles over the button.", frames)

# The mini map. The new-mail sprite is also played over the daily assistant's medals, so it is an outline
# only: whatever lies under it stays in sight.
mail = []
for a in (255, 120):
    c = Canvas(20, 16)
    c.rect(1, 2, 18, 1, GOLD, a)
    c.rect(1, 13, 18, 1, GOLD, a)
    c.rect(1, 2, 1, 12, GOLD, a)
    c.rect(18, 2, 1, 12, GOLD, a)
    c.line(1, 2, 5, 5, GOLD, a)
    c.line(18, 2, 14, 5, GOLD, a)
    mail.append(c)
write("MiniMap", "NewMail", "New mail waits: the outline of an envelope flashes.", mail)
write("ICONSpr", "DlgMiniMap_PicBtnDoubleExpSprShowBox", "Double experience is on: a ring pulses round the mark.",
      glow_ring(24, GREEN))

# The alteration pages: a gem put together, a gem that broke, a gem taken out.
def result(colour, cross):
    frames = []
    for a, r in ((255, 17), (180, 14), (90, 18)):
        c = Canvas(40, 40)
        c.ring(20, 20, r, colour, a, 2.5)
        if cross:
            c.line(12, 12, 28, 28, colour, a, 3)
            c.line(28, 12, 12, 28, colour, a, 3)
        else:
            c.star(20, 20, r * 0.8, WHITE, a)
        frames.append(c)
    return frames


write("", "StoneMergeSuccess", "The gems were put together: a green ring and a flash.", result(GREEN, False), 900)
write("", "StoneMergeFailed", "The gems broke: a red ring and a cross.", result(RED, True), 900)
write("", "StoneGetSuccess", "The gem came out: a gold ring and a flash.", result(GOLD, False), 900)

# The partner furnace: pests over a slot, a slot dried out, weeds under it, a slot ready to harvest.
pests = []
for shift in (0, 2):
    c = Canvas(40, 12)
    for x in (6, 17, 29):
        c.disc(x + shift, 6, 2.6, (60, 40, 30), 255, (20, 20, 20))
        c.line(x + shift - 3, 3, x + shift + 3, 9, (20, 20, 20))
    pests.append(c)
write("CompanionSpr", "C_A_Badness_1", "Pests on the furnace slot: crawling bugs.", pests)
dry = []
for a in (200, 140):
    c = Canvas(40, 40)
    c.frame((200, 120, 40), a)
    for x0, y0, x1, y1 in ((8, 6, 16, 18), (16, 18, 12, 30), (16, 18, 26, 22), (26, 22, 32, 34), (26, 22, 30, 10)):
        c.line(x0, y0, x1, y1, (120, 70, 20), a, 2)
    dry.append(c)
write("CompanionSpr", "C_A_Badness_2", "The furnace slot is dry: cracks and a brown frame.", dry)
weeds = []
for lean in (0, 1):
    c = Canvas(40, 12)
    for x in (4, 11, 19, 27, 34):
        c.line(x, 11, x + 2 - lean * 3, 1, (70, 170, 60), 255, 2)
    weeds.append(c)
write("CompanionSpr", "C_A_Badness_3", "Weeds under the furnace slot.", weeds)
ripe = []
for a in (255, 150):
    c = Canvas(40, 40)
    c.frame(GOLD, a)
    c.star(32, 8, 6, WHITE, a)
    ripe.append(c)
write("CompanionSpr", "C_A_Succeed", "The furnace slot is ready: a gold frame with a sparkle.", ripe)

# Map signs.
self_sign = []
for a, r in ((255, 7), (120, 5)):
    c = Canvas(16, 16)
    c.ring(8, 8, r, (255, 240, 120), a, 1.6)
    self_sign.append(c)
write("MapSignSpr", "MapSignSprSelf", "The player's place on the map: a ring that pulses round the arrow.", self_sign)
party = Canvas(12, 12)
party.disc(6, 6, 5, BLUE, 255, WHITE)
write("MapSignSpr", "MapSignSprParty", "A team mate on the map: a blue dot with a white rim.", [party])
path = Canvas(6, 6)
path.disc(3, 3, 2.5, (255, 230, 120), 255, (150, 110, 30))
write("MapSignSpr", "PathSprite", "A point of the path the player walks.", [path])

# The speaker banner: a horn that shakes.
horn = []
for tilt in (0, 1):
    c = Canvas(24, 22)
    for x in range(4, 20):
        half = 3 + (x - 4) * 6 // 16
        c.line(x, 11 - half - tilt, x, 11 + half - tilt, GOLD)
    c.rect(1, 8 - tilt, 4, 6, DIM_GOLD)
    c.line(21, 4 - tilt, 23, 2 - tilt, WHITE)
    c.line(21, 18 - tilt, 23, 20 - tilt, WHITE)
    horn.append(c)
write("Talk", "LABA", "A speaker line: a gold horn that shakes.", horn, 400)

# The new-skill notice: a gold frame round the slot that shines and fades.
shine = []
for a in (255, 200, 140, 90):
    c = Canvas(36, 36)
    c.frame(GOLD, a)
    shine.append(c)
write("", "NewSpell_LShine", "A spell just gained shines on the new-skill notice: a gold frame round its slot.", shine, 800)


# The daily assistant's medals for its first three rows (background styles 1000438 to 1000440): gold,
# silver and bronze discs with a raised ring on a red ribbon, 16 x 16 each, side by side.
medals = Canvas(48, 16)
for i, (fill, edge) in enumerate((((255, 205, 60), (150, 100, 10)), ((215, 220, 230), (110, 115, 125)),
                                  ((205, 125, 60), (110, 60, 20)))):
    x0 = i * 16
    medals.line(x0 + 4, 0, x0 + 7, 6, RED, 255, 2)
    medals.line(x0 + 11, 0, x0 + 8, 6, RED, 255, 2)
    medals.disc(x0 + 8, 10.5, 5.4, fill, 255, edge)
    medals.ring(x0 + 8, 10.5, 3.0, tuple(min(255, v + 50) for v in fill), 255, 0.9)
tga(os.path.join(ROOT, "..", "Textures", "DailyMedals.tga"), medals.w, medals.h, medals.px)


# The login logo (fx/FXSPRITE/login_text.spr) over the account form's 64 x 32 picture: a red lacquer plaque
# in a gold frame with the emblem, a gold diamond between two blades, where a sparkle comes and goes.
logo = []
for k in range(2):
    c = Canvas(64, 32)
    for y in range(32):
        for x in range(64):
            c.put(x, y, (120 - y, 24, 28), 255)
    c.frame(GOLD, 255, 2)
    for side in (-1, 1):
        c.line(32 + side * 9, 16, 32 + side * 26, 16, (230, 230, 240), 255, 2)
        c.line(32 + side * 9, 12, 32 + side * 9, 20, GOLD, 255, 2)
    for y in range(32):
        for x in range(64):
            if abs(x + 0.5 - 32) + abs(y + 0.5 - 16) <= 8:
                c.put(x, y, GOLD if abs(x + 0.5 - 32) + abs(y + 0.5 - 16) > 2.5 else (255, 250, 200), 255)
    if k:
        c.star(32, 16, 11, WHITE, 255)
    logo.append(c)
fx = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "fx", "FXSPRITE")
for i, canvas in enumerate(logo):
    tga(os.path.join(fx, "LoginLogo%d.tga" % i), canvas.w, canvas.h, canvas.px)
with open(os.path.join(fx, "login_text.spr"), "w", newline="\n") as f:
    f.write("ZORSPRITE 1\n# The login logo: a plaque with the emblem, its sparkle twinkling.\nlength 4\n"
            "frame LoginLogo0\nframe LoginLogo1\n")


# The mail viewer's picture of a player who sent the mail (background style 2191): a head and shoulders on
# a blue disc, 32 x 32 (HUD/Textures/MailSender.tga).
sender = Canvas(32, 32)
sender.disc(16, 16, 15, (50, 80, 140), 255, (200, 170, 90))
for y in range(32):
    for x in range(32):
        if (x + 0.5 - 16) ** 2 / 100 + (y + 0.5 - 30) ** 2 / 64 <= 1 and y < 30 and (x - 16) ** 2 + (y - 16) ** 2 < 14 * 14:
            sender.put(x, y, (220, 200, 170), 255)
sender.disc(16, 12, 5.5, (240, 215, 180), 255, (120, 90, 60))
sender.rect(11, 6, 11, 3, (40, 30, 30), 255)
tga(os.path.join(ROOT, "..", "Textures", "MailSender.tga"), sender.w, sender.h, sender.px)
