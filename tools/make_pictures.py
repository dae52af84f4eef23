#!/usr/bin/env python3
"""Draws the picture library: data/pictures/<number>.svg.

One visual language for every screen: a dark arena under spotlights, a canvas ring with red,
white and blue ropes, quiet panels where controls sit, and simple flat figures. Everything is
plain SVG 1.2 Tiny (shapes, paths and gradients) so the program's SVG renderer draws it exactly.
The output is deterministic: run it again after a change and commit the files it writes.

    python3 tools/make_pictures.py [output folder]
"""
import math
import os
import random
import sys

W, H = 800, 600
INK = "#07090F"
NAVY = "#0E1524"
STEEL = "#1B2436"
TEAL = "#00C0C0"
GOLD = "#FFE42B"
RED = "#C8202F"
BLUE = "#1F55C8"
CANVAS = "#D9DEE6"
WHITE = "#F2F4F7"


class Svg:
    def __init__(self, w=W, h=H):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, stem):
        self.ids += 1
        return f"{stem}{self.ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"

    def add(self, element):
        self.body.append(element)

    def text(self, x, y, content, size, fill, weight="bold", anchor="middle", family="DejaVu Sans", opacity=1):
        self.add(f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
                 f'fill="{fill}" fill-opacity="{opacity}" text-anchor="{anchor}">{content}</text>')

    def render(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


# --- scenery -----------------------------------------------------------------------------

def arena(svg, glow_x=0.5, glow=0.55, crowd=True, seed=1):
    """Background, the haze under the lights and the crowd in the dark."""
    svg.add(f'<rect width="{svg.w}" height="{svg.h}" fill="{svg.linear([(0, "#141C2E", 1), (0.55, "#0A0F1A", 1), (1, INK, 1)])}"/>')
    svg.add(f'<ellipse cx="{svg.w * glow_x}" cy="{svg.h * 0.62}" rx="{svg.w * 0.55}" ry="{svg.h * 0.42}" '
            f'fill="{svg.radial([(0, "#3A4A6A", glow), (1, "#3A4A6A", 0)])}"/>')
    if crowd:
        rnd = random.Random(seed)
        rows = [(svg.h * 0.50, 9, 0.30), (svg.h * 0.55, 10, 0.36), (svg.h * 0.60, 11, 0.42)]
        for y, r, a in rows:
            x = -rnd.uniform(0, 20)
            while x < svg.w + 20:
                shade = rnd.choice(["#1A2233", "#202A3E", "#161D2B", "#262F44"])
                svg.add(f'<circle cx="{x:.1f}" cy="{y + rnd.uniform(-3, 3):.1f}" r="{r}" fill="{shade}" fill-opacity="{a}"/>')
                svg.add(f'<rect x="{x - r * 1.3:.1f}" y="{y + r * 0.7:.1f}" width="{r * 2.6:.1f}" height="{r * 2.4:.1f}" '
                        f'rx="{r:.1f}" fill="{shade}" fill-opacity="{a}"/>')
                x += r * 2.5 + rnd.uniform(0, 6)


def spotlight(svg, top_x, bottom_x, bottom_y, spread, strength=0.16, width=26):
    cone = pts([(top_x - width / 2, -10), (top_x + width / 2, -10), (bottom_x + spread, bottom_y), (bottom_x - spread, bottom_y)])
    fill = svg.linear([(0, "#FFFFFF", strength), (0.7, "#DDE6FF", strength * 0.45), (1, "#DDE6FF", 0)])
    svg.add(f'<polygon points="{cone}" fill="{fill}"/>')
    svg.add(f'<ellipse cx="{top_x}" cy="-4" rx="{width * 0.9}" ry="10" fill="#FFFFFF" fill-opacity="0.55"/>')


def ring(svg, cx, floor_y, half_w, depth, post_h=None, corners=(BLUE, RED)):
    """A ring seen from the front and a little above: canvas, apron, posts and three ropes."""
    post_h = post_h or depth * 0.9
    back = floor_y - depth
    bl, br = (cx - half_w * 0.72, back), (cx + half_w * 0.72, back)
    fl, fr = (cx - half_w, floor_y), (cx + half_w, floor_y)
    # apron and skirt
    skirt = half_w * 0.05
    svg.add(f'<polygon points="{pts([fl, fr, (fr[0] + skirt, floor_y + depth * 0.35), (fl[0] - skirt, floor_y + depth * 0.35)])}" '
            f'fill="{svg.linear([(0, "#141B2B", 1), (1, "#05070C", 1)])}"/>')
    svg.add(f'<polygon points="{pts([fl, fr, (fr[0] + skirt, floor_y + 6), (fl[0] - skirt, floor_y + 6)])}" fill="#2A3550"/>')
    # canvas with its pool of light
    svg.add(f'<polygon points="{pts([bl, br, fr, fl])}" fill="{svg.linear([(0, "#AEB7C6", 1), (1, CANVAS, 1)])}"/>')
    svg.add(f'<ellipse cx="{cx}" cy="{floor_y - depth * 0.45}" rx="{half_w * 0.62}" ry="{depth * 0.36}" '
            f'fill="{svg.radial([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])}"/>')
    # back posts and ropes, then the front ones
    def post(x, y, colour, h):
        svg.add(f'<rect x="{x - 4}" y="{y - h}" width="8" height="{h}" rx="2" fill="#3B465E"/>')
        svg.add(f'<rect x="{x - 7}" y="{y - h + 4}" width="14" height="{h * 0.62}" rx="4" fill="{colour}"/>')
    back_h = post_h * 0.72
    post(bl[0], bl[1], corners[0], back_h)
    post(br[0], br[1], "#B8C0CC", back_h)
    rope_colours = [RED, WHITE, BLUE]
    for i, colour in enumerate(rope_colours):
        f = (i + 1) / 3.6
        y_back = back - back_h * f
        svg.add(f'<line x1="{bl[0]}" y1="{y_back:.1f}" x2="{br[0]}" y2="{y_back:.1f}" stroke="{colour}" stroke-width="2.2" stroke-opacity="0.85"/>')
        y_front = floor_y - post_h * f
        svg.add(f'<line x1="{bl[0]}" y1="{y_back:.1f}" x2="{fl[0]}" y2="{y_front:.1f}" stroke="{colour}" stroke-width="2.6" stroke-opacity="0.9"/>')
        svg.add(f'<line x1="{br[0]}" y1="{y_back:.1f}" x2="{fr[0]}" y2="{y_front:.1f}" stroke="{colour}" stroke-width="2.6" stroke-opacity="0.9"/>')
    return (fl, fr, post_h, post, rope_colours)


def front_ropes(svg, geometry, corners=("#B8C0CC", "#B8C0CC")):
    fl, fr, post_h, post, rope_colours = geometry
    for i, colour in enumerate(rope_colours):
        y = fl[1] - post_h * (i + 1) / 3.6
        svg.add(f'<line x1="{fl[0]}" y1="{y:.1f}" x2="{fr[0]}" y2="{y:.1f}" stroke="{colour}" stroke-width="3.4"/>')
        svg.add(f'<line x1="{fl[0]}" y1="{y - 1.2:.1f}" x2="{fr[0]}" y2="{y - 1.2:.1f}" stroke="#FFFFFF" stroke-width="0.8" stroke-opacity="0.35"/>')
    post(fl[0], fl[1], corners[0], post_h)
    post(fr[0], fr[1], corners[1], post_h)


def vignette(svg, strength=0.75):
    svg.add(f'<rect width="{svg.w}" height="{svg.h}" fill="{svg.radial([(0.55, INK, 0), (1, INK, strength)], r=0.75)}"/>')


def quiet_screen(svg, accent=TEAL, rope_floor=True, seed=3):
    """The background of working screens: arena glow at the top, calm dark body, ropes at the foot."""
    svg.add(f'<rect width="{svg.w}" height="{svg.h}" fill="{svg.linear([(0, "#18223A", 1), (0.35, "#0D1322", 1), (1, "#070A12", 1)])}"/>')
    for x, s in ((160, 0.10), (400, 0.13), (640, 0.10)):
        cone = pts([(x - 10, 0), (x + 10, 0), (x + 190, svg.h * 0.62), (x - 190, svg.h * 0.62)])
        svg.add(f'<polygon points="{cone}" fill="{svg.linear([(0, "#FFFFFF", s), (1, "#FFFFFF", 0)])}"/>')
    rnd = random.Random(seed)
    for _ in range(70):
        x, y = rnd.uniform(0, svg.w), rnd.uniform(svg.h * 0.18, svg.h * 0.9)
        svg.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(0.6, 1.6):.1f}" fill="#FFFFFF" fill-opacity="{rnd.uniform(0.03, 0.09):.2f}"/>')
    if rope_floor:
        for i, colour in enumerate((BLUE, WHITE, RED)):
            y = svg.h - 22 + i * 7
            svg.add(f'<rect x="0" y="{y}" width="{svg.w}" height="3" fill="{colour}" fill-opacity="0.55"/>')
    svg.add(f'<rect x="0" y="0" width="{svg.w}" height="2" fill="{accent}" fill-opacity="0.6"/>')
    vignette(svg, 0.6)


def panel(svg, x, y, w, h, accent=TEAL, opacity=0.72):
    svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#080C16" fill-opacity="{opacity}" '
            f'stroke="{accent}" stroke-opacity="0.45" stroke-width="1.2"/>')
    svg.add(f'<rect x="{x + 14}" y="{y}" width="{w - 28}" height="2" fill="{accent}" fill-opacity="0.8"/>')


def watermark_ring(svg, x, y, s, colour="#FFFFFF", opacity=0.06):
    """A faint line drawing of a ring: canvas, posts and three ropes, centred on (x, y)."""
    g = [f'<g transform="translate({x},{y}) scale({s})" fill="none" stroke="{colour}" stroke-opacity="{opacity}" stroke-width="3">']
    g.append('<polygon points="-70,-40 70,-40 100,30 -100,30"/>')
    for px, py, h in ((-70, -40, 46), (70, -40, 46), (-100, 30, 60), (100, 30, 60)):
        g.append(f'<line x1="{px}" y1="{py}" x2="{px}" y2="{py - h}"/>')
    for f in (0.35, 0.65, 0.95):
        g.append(f'<polyline points="-100,{30 - 60 * f:.1f} -70,{-40 - 46 * f:.1f} 70,{-40 - 46 * f:.1f} 100,{30 - 60 * f:.1f} -100,{30 - 60 * f:.1f}"/>')
    g.append('</g>')
    svg.add("".join(g))


# --- figures ------------------------------------------------------------------------------

def boxer(svg, x, y, s, trunks, skin, facing=1, pose="guard"):
    """A stylised boxer in a 200 x 400 box whose feet stand at (x, y), facing right (1) or left (-1)."""
    trunk_dark = {RED: "#8E1420", BLUE: "#153C8E"}.get(trunks, trunks)
    shade = "#000000"
    g = [f'<g transform="translate({x},{y}) scale({s * facing},{s})">']
    # legs, socks and boots
    g.append(f'<path d="M-34,-190 L-52,-34 L-30,-34 L-8,-170 Z" fill="{skin}"/>')
    g.append(f'<path d="M8,-170 L34,-34 L56,-34 L36,-190 Z" fill="{skin}"/>')
    g.append(f'<path d="M8,-170 L34,-34 L56,-34 L36,-190 Z" fill="{shade}" fill-opacity="0.15"/>')
    for bx in (-41, 45):
        g.append(f'<rect x="{bx - 13}" y="-48" width="26" height="14" fill="{WHITE}"/>')
        g.append(f'<path d="M{bx - 14},-34 L{bx + 14},-34 L{bx + 20},-4 Q{bx + 22},0 {bx + 30},0 L{bx + 30},0 '
                 f'L{bx - 16},0 Z" fill="#1A1D24"/>')
    # trunks with waistband and stripe
    g.append(f'<path d="M-40,-250 L40,-250 L46,-168 L6,-160 L0,-182 L-6,-160 L-46,-168 Z" fill="{trunks}"/>')
    g.append(f'<rect x="-41" y="-256" width="82" height="14" rx="3" fill="{WHITE}"/>')
    g.append(f'<path d="M34,-242 L40,-250 L46,-168 L40,-167 Z" fill="{WHITE}" fill-opacity="0.8"/>')
    # torso
    g.append(f'<path d="M-44,-256 C-50,-300 -56,-330 -42,-352 L42,-352 C58,-330 50,-300 44,-256 Z" fill="{skin}"/>')
    g.append(f'<path d="M0,-352 L42,-352 C58,-330 50,-300 44,-256 L4,-256 Z" fill="{shade}" fill-opacity="0.12"/>')
    # rear arm (behind), bent with the glove at the chin
    g.append(f'<path d="M-30,-348 C-54,-320 -40,-290 -8,-296 L-2,-310 C-24,-310 -30,-322 -18,-340 Z" fill="{skin}"/>')
    g.append(f'<path d="M-30,-348 C-54,-320 -40,-290 -8,-296 L-2,-310 C-24,-310 -30,-322 -18,-340 Z" fill="{shade}" fill-opacity="0.2"/>')
    g.append(f'<ellipse cx="12" cy="-330" rx="22" ry="19" fill="{trunk_dark}"/>')
    # head, neck and ear
    g.append(f'<rect x="-12" y="-372" width="24" height="24" fill="{skin}"/>')
    g.append(f'<circle cx="6" cy="-392" r="30" fill="{skin}"/>')
    g.append(f'<path d="M-24,-398 C-22,-428 22,-432 36,-404 C26,-414 0,-416 -24,-398 Z" fill="#17130F"/>')
    g.append(f'<ellipse cx="-6" cy="-390" rx="5" ry="8" fill="{shade}" fill-opacity="0.18"/>')
    g.append(f'<rect x="22" y="-396" width="10" height="3" rx="1.5" fill="#17130F"/>')
    # lead arm: extended in a jab or raised in victory
    if pose == "victory":
        g.append(f'<path d="M30,-346 C44,-380 50,-420 56,-452 L74,-448 C70,-414 62,-372 46,-336 Z" fill="{skin}"/>')
        g.append(f'<ellipse cx="66" cy="-470" rx="21" ry="24" fill="{trunks}"/>')
        g.append(f'<ellipse cx="60" cy="-478" rx="8" ry="6" fill="#FFFFFF" fill-opacity="0.35"/>')
    else:
        g.append(f'<path d="M30,-346 C62,-344 92,-346 120,-356 L124,-338 C96,-328 64,-322 34,-322 Z" fill="{skin}"/>')
        g.append(f'<ellipse cx="140" cy="-346" rx="24" ry="21" fill="{trunks}"/>')
        g.append(f'<ellipse cx="144" cy="-354" rx="9" ry="6" fill="#FFFFFF" fill-opacity="0.35"/>')
    # a rim of light from the spotlight above
    g.append(f'<path d="M-40,-352 L42,-352" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3"/>')
    g.append('</g>')
    svg.add("".join(g))


def announcer(svg, x, y, s):
    """A figure in a dinner jacket holding a microphone up, feet at (x, y)."""
    g = [f'<g transform="translate({x},{y}) scale({s})">']
    g.append('<path d="M-30,-200 L-36,0 L-8,0 L-2,-170 L4,-170 L10,0 L38,0 L32,-200 Z" fill="#10131A"/>')
    g.append('<path d="M-46,-330 C-52,-280 -48,-230 -36,-196 L36,-196 C48,-230 52,-280 46,-330 Z" fill="#141822"/>')
    g.append('<path d="M-12,-330 L12,-330 L6,-250 L0,-240 L-6,-250 Z" fill="#F2F4F7"/>')
    g.append('<path d="M-12,-322 L0,-314 L12,-322 L12,-310 L0,-316 L-12,-310 Z" fill="#0A0A0A"/>')
    g.append('<path d="M-46,-330 L-12,-330 L-4,-250 L-36,-210 Z" fill="#1E2332"/>')
    g.append('<path d="M40,-326 C62,-300 64,-270 44,-250 L34,-262 C46,-276 44,-296 30,-312 Z" fill="#141822"/>')
    g.append('<path d="M-40,-326 C-70,-330 -84,-356 -80,-392 L-64,-392 C-64,-368 -56,-348 -34,-340 Z" fill="#141822"/>')
    g.append('<circle cx="-72" cy="-400" r="11" fill="#C98E63"/>')
    g.append('<rect x="-69" y="-438" width="6" height="34" rx="2" fill="#2C2F36" transform="rotate(18,-66,-420)"/>')
    g.append('<circle cx="-58" cy="-442" r="8" fill="#9AA3B2"/>')
    g.append('<rect x="-10" y="-350" width="20" height="22" fill="#C98E63"/>')
    g.append('<circle cx="0" cy="-372" r="27" fill="#C98E63"/>')
    g.append('<path d="M-27,-378 C-26,-404 24,-408 28,-380 C20,-394 -18,-394 -27,-378 Z" fill="#5B5F66"/>')
    g.append('</g>')
    svg.add("".join(g))


# --- the pictures --------------------------------------------------------------------------

def title_logo(svg, x, y, size, anchor="middle"):
    svg.text(x + 3, y + 3, "KORVELL 2001", size, "#000000", opacity=0.6, anchor=anchor, family="DejaVu Serif")
    svg.text(x, y, "KORVELL 2001", size, WHITE, anchor=anchor, family="DejaVu Serif")


def picture_intro():
    svg = Svg()
    arena(svg, glow=0.6, seed=7)
    for tx, bx in ((120, 330), (400, 400), (680, 470)):
        spotlight(svg, tx, bx, 560, 170, 0.13)
    geometry = ring(svg, 400, 560, 330, 110)
    front_ropes(svg, geometry, corners=(BLUE, RED))
    vignette(svg, 0.7)
    # The title is drawn by the program over this picture; a quiet line sits below it.
    svg.add(f'<rect x="250" y="285" width="300" height="1.5" fill="{GOLD}" fill-opacity="0.7"/>')
    svg.text(400, 316, "THE BOXING SIMULATOR", 17, "#C9D2E0", weight="normal")
    return svg


def picture_main_menu():
    svg = Svg()
    arena(svg, glow_x=0.68, glow=0.6, seed=11)
    for tx, bx in ((430, 500), (560, 560), (740, 620)):
        spotlight(svg, tx, bx, 560, 150, 0.14)
    geometry = ring(svg, 560, 548, 210, 96)
    boxer(svg, 508, 500, 0.34, BLUE, "#B9774A", 1)
    boxer(svg, 612, 500, 0.34, RED, "#E2B48A", -1)
    front_ropes(svg, geometry, corners=(BLUE, RED))
    vignette(svg, 0.65)
    title_logo(svg, 48, 92, 44, anchor="start")
    svg.text(52, 122, "THE BOXING SIMULATOR", 14, "#9FB0C8", weight="normal", anchor="start")
    svg.add(f'<rect x="50" y="134" width="256" height="1.5" fill="{GOLD}" fill-opacity="0.75"/>')
    panel(svg, 48, 160, 270, 380)
    return svg


def picture_records_menu():
    svg = Svg()
    quiet_screen(svg, accent=GOLD, seed=21)
    watermark_ring(svg, 580, 330, 1.6, opacity=0.06)
    panel(svg, 48, 96, 300, 460, accent=GOLD)
    svg.text(48, 70, "RECORDS", 30, WHITE, anchor="start", family="DejaVu Serif")
    svg.add(f'<rect x="50" y="80" width="140" height="1.5" fill="{GOLD}" fill-opacity="0.75"/>')
    return svg


def picture_quiet(accent=TEAL, seed=3, mark=True):
    svg = Svg()
    quiet_screen(svg, accent=accent, seed=seed)
    if mark:
        watermark_ring(svg, 620, 420, 1.2, opacity=0.05)
    return svg


def picture_ring_screen():
    svg = Svg()
    arena(svg, glow=0.5, seed=31, crowd=True)
    for tx, bx in ((300, 360), (500, 440)):
        spotlight(svg, tx, bx, 420, 110, 0.10)
    geometry = ring(svg, 400, 410, 190, 80)
    front_ropes(svg, geometry, corners=(BLUE, RED))
    # darker side bands where the corner panels sit
    for x in (0, 600):
        svg.add(f'<rect x="{x}" y="0" width="200" height="{H}" fill="#05070C" fill-opacity="0.55"/>')
    svg.add(f'<rect x="0" y="440" width="{W}" height="160" fill="#05070C" fill-opacity="0.6"/>')
    vignette(svg, 0.5)
    return svg


def picture_score_card():
    svg = Svg(769, 473)
    svg.add(f'<rect width="769" height="473" fill="{svg.linear([(0, "#FAF7EF", 1), (1, "#ECE6D6", 1)])}"/>')
    svg.add('<rect x="0" y="0" width="769" height="46" fill="#1B2436"/>')
    for i, c in enumerate((BLUE, WHITE, RED)):
        svg.add(f'<rect x="0" y="{46 + i * 3}" width="769" height="3" fill="{c}"/>')
    for y in range(90, 473, 26):
        svg.add(f'<line x1="16" y1="{y}" x2="753" y2="{y}" stroke="#C9C0A8" stroke-width="0.8"/>')
    svg.add('<rect x="8" y="8" width="753" height="457" rx="6" fill="none" stroke="#B8AE92" stroke-width="1.2"/>')
    watermark_ring(svg, 384, 270, 1.4, colour="#8A7E60", opacity=0.12)
    return svg


def picture_pane(accent, emblem):
    svg = Svg(600, 450)
    svg.add(f'<rect width="600" height="450" fill="{svg.linear([(0, "#141C2E", 1), (1, "#0A0F1A", 1)])}"/>')
    svg.add(f'<rect x="0" y="0" width="600" height="3" fill="{accent}" fill-opacity="0.8"/>')
    svg.add(f'<g transform="translate(470,330)" fill="#FFFFFF" fill-opacity="0.07" stroke="none">{emblem}</g>')
    svg.add(f'<rect x="0.5" y="0.5" width="599" height="449" fill="none" stroke="{accent}" stroke-opacity="0.35"/>')
    return svg


EMBLEMS = {
    # cornermen: towel over a bucket
    "cornermen": '<path d="M-60,-20 L60,-20 L46,90 L-46,90 Z"/><rect x="-66" y="-32" width="132" height="16" rx="6"/>'
                 '<path d="M-30,-32 C-30,-90 40,-100 40,-40 L26,-40 C26,-80 -16,-76 -16,-32 Z"/>',
    # titles: a championship belt
    "titles": '<rect x="-110" y="-22" width="220" height="44" rx="10"/><ellipse cx="0" cy="0" rx="52" ry="46"/>',
    # groups: three heads and shoulders
    "groups": '<circle cx="-50" cy="-30" r="22"/><circle cx="50" cy="-30" r="22"/><circle cx="0" cy="-44" r="26"/>'
              '<path d="M-90,60 C-90,10 -10,10 -10,60 Z"/><path d="M10,60 C10,10 90,10 90,60 Z"/>'
              '<path d="M-44,70 C-44,0 44,0 44,70 Z"/>',
    # referees: a bow tie
    "referees": '<path d="M-90,-50 L-10,-8 L-10,8 L-90,50 Z"/><path d="M90,-50 L10,-8 L10,8 L90,50 Z"/>'
                '<rect x="-14" y="-16" width="28" height="32" rx="6"/>',
    # judges: a score card and pen
    "judges": '<rect x="-70" y="-90" width="120" height="160" rx="8"/>'
              '<path d="M70,-70 L90,-56 L30,40 L14,46 L14,28 Z"/>',
    # announcers: a microphone
    "announcers": '<rect x="-26" y="-100" width="52" height="90" rx="26"/><rect x="-6" y="0" width="12" height="70"/>'
                  '<rect x="-40" y="66" width="80" height="12" rx="6"/>',
    # locations: a map pin
    "locations": '<path d="M0,90 C-20,40 -70,0 -70,-40 C-70,-80 -38,-110 0,-110 C38,-110 70,-80 70,-40 C70,0 20,40 0,90 Z"/>',
    # fighters: a pair of gloves
    "fighters": '<ellipse cx="-44" cy="-20" rx="40" ry="48"/><rect x="-70" y="24" width="52" height="40" rx="6"/>'
                '<ellipse cx="44" cy="-20" rx="40" ry="48"/><rect x="18" y="24" width="52" height="40" rx="6"/>',
    # settings: a bell
    "settings": '<path d="M-70,50 C-50,30 -56,-50 0,-60 C56,-50 50,30 70,50 Z"/><rect x="-80" y="48" width="160" height="14" rx="7"/>'
                '<circle cx="0" cy="74" r="12"/>',
}


def picture_strip():
    svg = Svg(800, 60)
    svg.add(f'<rect width="800" height="60" fill="{svg.linear([(0, "#1B2436", 1), (1, "#0D1322", 1)], x2=0, y2=1)}"/>')
    for i, colour in enumerate((RED, WHITE, BLUE)):
        svg.add(f'<rect x="0" y="{44 + i * 5}" width="800" height="2.5" fill="{colour}" fill-opacity="0.6"/>')
    svg.add(f'<rect x="0" y="0" width="800" height="1.5" fill="{TEAL}" fill-opacity="0.6"/>')
    return svg


def picture_settings_page():
    svg = Svg(700, 400)
    svg.add(f'<rect width="700" height="400" fill="{svg.linear([(0, "#E9EDF2", 1), (1, "#D5DCE5", 1)])}"/>')
    svg.add('<rect x="0" y="0" width="700" height="4" fill="#008080"/>')
    svg.add('<g transform="translate(600,310)" fill="#0E1524" fill-opacity="0.06">' + EMBLEMS["settings"] + '</g>')
    return svg


def picture_training(kind):
    svg = Svg(400, 300)
    svg.add(f'<rect width="400" height="300" fill="{svg.linear([(0, "#1A2438", 1), (1, "#090D16", 1)])}"/>')
    cone = pts([(190, 0), (210, 0), (330, 260), (70, 260)])
    svg.add(f'<polygon points="{cone}" fill="{svg.linear([(0, "#FFFFFF", 0.16), (1, "#FFFFFF", 0)])}"/>')
    svg.add(f'<ellipse cx="200" cy="262" rx="150" ry="18" fill="#000000" fill-opacity="0.45"/>')
    if kind == "power":  # a heavy bag on its chain
        svg.add('<line x1="200" y1="0" x2="200" y2="44" stroke="#8893A6" stroke-width="3"/>')
        svg.add(f'<rect x="156" y="44" width="88" height="196" rx="26" fill="{RED}"/>')
        svg.add('<rect x="156" y="44" width="30" height="196" rx="14" fill="#FFFFFF" fill-opacity="0.12"/>')
        for y in (80, 200):
            svg.add(f'<rect x="156" y="{y}" width="88" height="8" fill="#7A1019"/>')
        label = "POWER"
    elif kind == "endurance":  # a skipping rope swinging round
        svg.add('<path d="M110,200 C110,40 290,40 290,200 C290,250 110,250 110,200" fill="none" stroke="#E8ECEF" stroke-width="4"/>')
        for hx in (110, 290):
            svg.add(f'<rect x="{hx - 9}" y="186" width="18" height="54" rx="8" fill="{BLUE}"/>')
        label = "ENDURANCE"
    elif kind == "defense":  # a raised guard: two gloves and a head guard
        svg.add(f'<path d="M150,70 C150,20 250,20 250,70 L250,160 C250,200 150,200 150,160 Z" fill="{BLUE}"/>')
        svg.add('<rect x="166" y="96" width="68" height="46" rx="18" fill="#090D16"/>')
        svg.add(f'<ellipse cx="150" cy="196" rx="36" ry="44" fill="{RED}"/>')
        svg.add(f'<ellipse cx="250" cy="196" rx="36" ry="44" fill="{RED}"/>')
        label = "DEFENSE"
    elif kind == "speed":  # a speed bag under its platform
        svg.add('<rect x="90" y="40" width="220" height="18" rx="4" fill="#5B6478"/>')
        svg.add('<rect x="196" y="58" width="8" height="16" fill="#8893A6"/>')
        svg.add(f'<path d="M200,74 C240,74 244,150 212,196 L188,196 C156,150 160,74 200,74 Z" fill="{GOLD}"/>')
        for dx in (-70, 70):
            svg.add(f'<path d="M{200 + dx},120 q{-dx * 0.2},20 0,40" fill="none" stroke="#E8ECEF" stroke-width="3" stroke-opacity="0.6"/>')
        label = "HAND SPEED"
    else:  # tactics: a board with moves drawn on the ring
        svg.add('<rect x="80" y="40" width="240" height="180" rx="6" fill="#16302A" stroke="#8893A6" stroke-width="5"/>')
        svg.add('<rect x="110" y="66" width="180" height="128" fill="none" stroke="#E8ECEF" stroke-opacity="0.7" stroke-width="2"/>')
        svg.add(f'<circle cx="150" cy="150" r="12" fill="none" stroke="{BLUE}" stroke-width="4"/>')
        svg.add(f'<path d="M236,90 l20,20 m0,-20 l-20,20" stroke="{RED}" stroke-width="4"/>')
        svg.add(f'<path d="M162,140 C190,110 210,110 228,104" fill="none" stroke="{GOLD}" stroke-width="3"/>')
        svg.add(f'<path d="M228,104 l-12,-2 l6,10 Z" fill="{GOLD}"/>')
        label = "TACTICS"
    svg.text(200, 292, label, 16, "#C9D2E0")
    return svg


def picture_fighter_panel(trunks, skin, facing):
    svg = Svg(300, 400)
    svg.add(f'<rect width="300" height="400" fill="{svg.linear([(0, "#152036", 1), (1, "#080C15", 1)])}"/>')
    cone = pts([(140, 0), (160, 0), (270, 380), (30, 380)])
    svg.add(f'<polygon points="{cone}" fill="{svg.linear([(0, "#FFFFFF", 0.12), (1, "#FFFFFF", 0)])}"/>')
    svg.add('<ellipse cx="150" cy="384" rx="110" ry="10" fill="#000000" fill-opacity="0.5"/>')
    boxer(svg, 150 - 20 * facing, 384, 0.76, trunks, skin, facing)
    svg.add(f'<rect x="0" y="0" width="300" height="5" fill="{trunks}"/>')
    return svg


def picture_monitor():
    svg = Svg(780, 180)
    svg.add(f'<rect width="780" height="180" rx="14" fill="{svg.linear([(0, "#3A4458", 1), (1, "#1A2030", 1)])}"/>')
    svg.add('<rect x="12" y="12" width="756" height="156" rx="8" fill="#05070C"/>')
    svg.add(f'<rect x="12" y="12" width="756" height="156" rx="8" fill="{svg.radial([(0, "#1A2A40", 0.8), (1, "#05070C", 0)], r=0.8)}"/>')
    svg.add('<rect x="12" y="12" width="756" height="40" rx="8" fill="#FFFFFF" fill-opacity="0.04"/>')
    for x, c in ((30, RED), (44, GOLD), (58, "#2BB673")):
        svg.add(f'<circle cx="{x}" cy="172" r="3" fill="{c}"/>')
    return svg


def picture_announcer(second):
    svg = Svg()
    arena(svg, glow=0.55, seed=41 if second else 43)
    spotlight(svg, 400, 400, 560, 120 if not second else 200, 0.22 if not second else 0.14, 30)
    if second:
        spotlight(svg, 140, 250, 560, 110, 0.12)
        spotlight(svg, 660, 550, 560, 110, 0.12)
    geometry = ring(svg, 400, 560, 330, 110)
    if second:
        boxer(svg, 250, 470, 0.45, BLUE, "#B9774A", 1)
        boxer(svg, 550, 470, 0.45, RED, "#E2B48A", -1)
    announcer(svg, 400, 480, 0.62 if not second else 0.5)
    front_ropes(svg, geometry, corners=(BLUE, RED))
    vignette(svg, 0.7)
    return svg


def picture_winner(trunks, skin, facing, x):
    svg = Svg()
    arena(svg, glow=0.6, seed=51 if trunks == BLUE else 53)
    spotlight(svg, x, x, 560, 140, 0.26, 34)
    geometry = ring(svg, 400, 560, 330, 110, corners=(BLUE, RED))
    boxer(svg, x, 490, 0.62, trunks, skin, facing, pose="victory")
    front_ropes(svg, geometry, corners=(BLUE, RED))
    vignette(svg, 0.7)
    return svg


def build():
    p = {}
    p[1000] = picture_intro()
    p[1001] = picture_main_menu()
    # working screens: one calm background each, told apart by accent and watermark
    accents = {1002: TEAL, 1003: TEAL, 1004: TEAL, 1005: GOLD, 1006: GOLD, 1007: TEAL,
               1010: "#A23860", 1011: "#800080", 1012: TEAL, 1013: TEAL, 1014: GOLD,
               1015: GOLD, 1016: GOLD, 1035: GOLD, 1037: TEAL, 1038: GOLD, 1046: "#008080"}
    for number, accent in accents.items():
        p[number] = picture_quiet(accent, seed=number, mark=number not in (1012, 1013))
    p[10031] = picture_quiet(GOLD, seed=10031, mark=False)
    p[10031].add('<g transform="translate(600,450)" fill="#FFE42B" fill-opacity="0.07">' + EMBLEMS["titles"] + '</g>')
    p[1008] = picture_ring_screen()
    p[1009] = picture_score_card()
    p[1034] = picture_records_menu()
    panes = {1036: "fighters", 1039: "cornermen", 1040: "titles", 1041: "groups", 1042: "referees",
             1043: "judges", 1044: "announcers", 1045: "locations"}
    for number, emblem in panes.items():
        p[number] = picture_pane(GOLD, EMBLEMS[emblem])
    p[10361] = picture_strip()
    p[10461] = picture_settings_page()
    for i, kind in enumerate(("power", "endurance", "defense", "speed", "tactics"), start=1):
        p[10050 + i] = picture_training(kind)
    p[10081] = picture_fighter_panel(BLUE, "#B9774A", 1)
    p[10082] = picture_fighter_panel(RED, "#E2B48A", -1)
    p[10083] = picture_monitor()
    p[10101] = picture_announcer(False)
    p[10102] = picture_announcer(True)
    p[10106] = picture_winner(BLUE, "#B9774A", 1, 360)
    p[10107] = picture_winner(RED, "#E2B48A", -1, 440)
    return p


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "pictures")
    os.makedirs(out, exist_ok=True)
    for number, svg in sorted(build().items()):
        with open(os.path.join(out, f"{number}.svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.render())
    print(f"wrote {len(build())} pictures to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
