"""The menu icon: the player's ship and two option pods on a dark neon tile.

Painted at each size from the same outlines (so small icons stay sharp rather
than being shrunk), and written once as SVG for the scalable size.
"""

from neon import Canvas, WHITE, mix
from player_sprites import POD_ORANGE, SHIP_CANOPY, SHIP_CYAN, SHIP_FLAME, SHIP_HULL
from shapes import mirrored

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
DESIGN = 256  # the icon is designed on a 256 x 256 grid
TILE = 0x0A1030
EDGE = 0xFF3DD8
HULL = 0x0B2038
SHIP_SCALE = 2.1
PODS = ((-72, 150), (72, 150))
POD_RADIUS = 15


def _ship(half):
    """A ship outline from the sprite's 50 x 100 grid onto the icon's."""
    return [(DESIGN / 2 + (x - 25) * SHIP_SCALE, DESIGN / 2 + (y - 51) * SHIP_SCALE)
            for x, y in mirrored(25, half)]


def _tile(inset=10, radius=44, steps=8):
    """The rounded square behind the ship, as a polygon."""
    import math
    lo, hi = inset + radius, DESIGN - inset - radius
    corners = ((hi, hi, 0), (lo, hi, 90), (lo, lo, 180), (hi, lo, 270))
    pts = []
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return pts


def png(size):
    c = Canvas(size, size, scale=size / DESIGN)
    tile = _tile()
    c.fill(c.shapes().polygon(tile), TILE)
    c.neon(c.shapes().line(tile, 5, closed=True), EDGE, sigma=4, core=0.3)
    flame = c.shapes().polygon(_ship(SHIP_FLAME))
    c.glow(flame, 0x40A0FF, sigma=6, strength=1.0)
    c.fill(flame, mix(SHIP_CYAN, WHITE, 0.6))
    hull = _ship(SHIP_HULL)
    c.fill(c.shapes().polygon(hull), HULL)
    c.neon(c.shapes().line(hull, 5, closed=True), SHIP_CYAN, sigma=5, core=0.45)
    c.fill(c.shapes().polygon(_ship(SHIP_CANOPY)), EDGE)
    for dx, y in PODS:
        orb = c.shapes().ellipse(DESIGN / 2 + dx, y, POD_RADIUS)
        c.glow(orb, POD_ORANGE, sigma=8, strength=1.0)
        c.fill(orb, POD_ORANGE)
        c.fill(c.shapes().ellipse(DESIGN / 2 + dx, y, POD_RADIUS / 2), mix(POD_ORANGE, WHITE, 0.8))
    return c.image()


def _hex(colour):
    return "#%06x" % colour


def _points(pts):
    return " ".join("%.2f,%.2f" % p for p in pts)


def svg():
    pod_core = mix(POD_ORANGE, WHITE, 0.8)
    flame = mix(SHIP_CYAN, WHITE, 0.6)
    hull = _points(_ship(SHIP_HULL))
    pods = "".join(
        f'  <circle cx="{DESIGN / 2 + dx:g}" cy="{y}" r="{POD_RADIUS}" fill="{_hex(POD_ORANGE)}" filter="url(#glow)"/>\n'
        f'  <circle cx="{DESIGN / 2 + dx:g}" cy="{y}" r="{POD_RADIUS / 2:g}" fill="{_hex(pod_core)}"/>\n'
        for dx, y in PODS)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{DESIGN}" height="{DESIGN}" viewBox="0 0 {DESIGN} {DESIGN}">
  <defs>
    <filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
      <feGaussianBlur stdDeviation="4" result="halo"/>
      <feMerge><feMergeNode in="halo"/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
  </defs>
  <polygon points="{_points(_tile())}" fill="{_hex(TILE)}" stroke="{_hex(EDGE)}" stroke-width="5" filter="url(#glow)"/>
  <polygon points="{_points(_ship(SHIP_FLAME))}" fill="{_hex(flame)}" filter="url(#glow)"/>
  <polygon points="{hull}" fill="{_hex(HULL)}" stroke="{_hex(SHIP_CYAN)}" stroke-width="5" stroke-linejoin="round" filter="url(#glow)"/>
  <polygon points="{_points(_ship(SHIP_CANOPY))}" fill="{_hex(EDGE)}"/>
{pods}</svg>
"""
