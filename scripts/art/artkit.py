# Small helpers shared by the art scripts: writing SVG files and model JSON files.
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
MODELS = os.path.join(ROOT, "assets", "models")

OUTLINE = "#4A3B63"  # the soft dark purple every piece is outlined with


def svg(folder, name, w, h, body):
    """Writes assets/sprites/<folder>/<name>.svg with a w x h canvas."""
    d = os.path.join(SPRITES, folder)
    os.makedirs(d, exist_ok=True)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join("  " + line for line in body if line) + "\n</svg>\n")
    with open(os.path.join(d, name + ".svg"), "w") as f:
        f.write(text)


def model(name, data):
    """Writes assets/models/<name>.json."""
    path = os.path.join(MODELS, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def shade(hex_colour, k):
    """A colour made lighter (k > 0) or darker (k < 0) by a fraction."""
    h = hex_colour.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if k >= 0:
        rgb = [round(c + (255 - c) * k) for c in rgb]
    else:
        rgb = [round(c * (1 + k)) for c in rgb]
    return "#" + "".join(f"{max(0, min(255, c)):02X}" for c in rgb)


def rect(x, y, w, h, fill, rx=0, stroke=OUTLINE, sw=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}{extra}/>'


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>'


def path(d, fill, stroke=OUTLINE, sw=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def line(d, stroke=OUTLINE, sw=6):
    return path(d, "none", stroke, sw)


def star(cx, cy, r, fill, stroke=OUTLINE, sw=4):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def heart(cx, cy, s, fill, stroke=OUTLINE, sw=4):
    d = (f"M{cx} {cy + s * 0.9} C{cx - s * 1.4} {cy + s * 0.1} {cx - s * 0.8} {cy - s * 0.9} {cx} {cy - s * 0.3} "
         f"C{cx + s * 0.8} {cy - s * 0.9} {cx + s * 1.4} {cy + s * 0.1} {cx} {cy + s * 0.9} Z")
    return path(d, fill, stroke, sw)
