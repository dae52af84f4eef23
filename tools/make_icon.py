#!/usr/bin/env python3
"""Draws the program's icon: packaging/org.korvellworks.Korvell.svg, and the 256 px PNG beside it.

The same visual language as the picture library (tools/make_pictures.py): a dark arena tile under
a spotlight, the ring's red, white and blue ropes, and a red glove thrown at the viewer. Shapes
stay large and few so the icon still reads at 16 px in a menu. The PNG is rendered from the SVG
with rsvg-convert (Debian package librsvg2-bin). Run it again after a change and commit both
files.

    python3 tools/make_icon.py [output folder]
"""
import os
import shutil
import subprocess
import sys

from make_pictures import GOLD, INK, RED, BLUE, WHITE, Svg

ICON_ID = "org.korvellworks.Korvell"
SIZE = 256


def glove(svg, cx, cy, scale):
    """A boxing glove seen from the front, knuckles up, cuff at the bottom."""
    def p(x, y):
        return f"{cx + x * scale:.1f},{cy + y * scale:.1f}"

    leather = svg.radial([(0, "#F0505C", 1), (0.55, RED, 1), (1, "#6E0E18", 1)], cx=0.38, cy=0.3, r=0.75)
    # the fist: a rounded mitt wider at the knuckles
    fist = (f"M{p(-46, 10)} C{p(-60, -20)} {p(-52, -70)} {p(-10, -74)} "
            f"C{p(34, -78)} {p(60, -52)} {p(56, -12)} "
            f"C{p(54, 18)} {p(44, 34)} {p(34, 44)} "
            f"L{p(-34, 44)} C{p(-42, 34)} {p(-44, 22)} {p(-46, 10)} Z")
    svg.add(f'<path d="{fist}" fill="{leather}" stroke="{INK}" stroke-width="{3 * scale:.1f}"/>')
    # the crease under the knuckles, then the thumb folded across the front of the fist
    svg.add(f'<path d="M{p(-30, -6)} C{p(-6, 6)} {p(26, 4)} {p(46, -10)}" fill="none" stroke="#7A0F1A" '
            f'stroke-width="{3 * scale:.1f}" stroke-linecap="round"/>')
    thumb = (f"M{p(-44, 14)} C{p(-54, -6)} {p(-44, -22)} {p(-28, -16)} "
             f"C{p(-14, -10)} {p(4, 2)} {p(12, 12)} "
             f"C{p(18, 22)} {p(8, 32)} {p(-4, 30)} "
             f"C{p(-20, 30)} {p(-36, 28)} {p(-44, 14)} Z")
    svg.add(f'<path d="{thumb}" fill="{svg.linear([(0, "#E84452", 1), (1, "#9A1422", 1)], x2=0.6, y2=1)}" '
            f'stroke="{INK}" stroke-width="{2.4 * scale:.1f}"/>')
    # the shine on the knuckles
    svg.add(f'<ellipse cx="{cx + 8 * scale:.1f}" cy="{cy - 50 * scale:.1f}" rx="{26 * scale:.1f}" ry="{12 * scale:.1f}" '
            f'fill="#FFFFFF" fill-opacity="0.35" transform="rotate(-12 {cx + 8 * scale:.1f} {cy - 50 * scale:.1f})"/>')
    # the cuff with its gold band
    svg.add(f'<rect x="{cx - 36 * scale:.1f}" y="{cy + 40 * scale:.1f}" width="{72 * scale:.1f}" height="{34 * scale:.1f}" '
            f'rx="{6 * scale:.1f}" fill="{WHITE}" stroke="{INK}" stroke-width="{3 * scale:.1f}"/>')
    svg.add(f'<rect x="{cx - 36 * scale:.1f}" y="{cy + 50 * scale:.1f}" width="{72 * scale:.1f}" height="{10 * scale:.1f}" '
            f'fill="{GOLD}"/>')


def build():
    svg = Svg(SIZE, SIZE)
    # the tile: arena dark with a spotlight pool
    svg.add(f'<rect x="8" y="8" width="240" height="240" rx="44" '
            f'fill="{svg.linear([(0, "#1B2740", 1), (1, INK, 1)])}"/>')
    svg.add(f'<ellipse cx="128" cy="118" rx="104" ry="96" '
            f'fill="{svg.radial([(0, "#4A5E88", 0.85), (1, "#4A5E88", 0)])}"/>')
    # the ropes behind the glove
    for i, colour in enumerate([RED, WHITE, BLUE]):
        y = 150 + i * 26
        svg.add(f'<rect x="8" y="{y}" width="240" height="11" fill="{colour}"/>')
        svg.add(f'<rect x="8" y="{y}" width="240" height="3" fill="#FFFFFF" fill-opacity="0.3"/>')
    svg.add('<g transform="rotate(-14 128 150)">')
    glove(svg, 128, 124, 1.32)
    svg.add("</g>")
    # keeps the ropes inside the rounded tile
    svg.add('<rect x="8" y="8" width="240" height="240" rx="44" fill="none" stroke="#0B0F18" stroke-width="6"/>')
    return svg


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "packaging")
    os.makedirs(out, exist_ok=True)
    svg_path = os.path.join(out, f"{ICON_ID}.svg")
    png_path = os.path.join(out, f"{ICON_ID}.png")
    with open(svg_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(build().render())
    if not shutil.which("rsvg-convert"):
        sys.exit("make_icon.py: rsvg-convert is missing (apt install librsvg2-bin); the PNG was not rendered")
    subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", png_path, svg_path], check=True)
    print(f"wrote {os.path.normpath(svg_path)} and {os.path.normpath(png_path)}")


if __name__ == "__main__":
    main()
