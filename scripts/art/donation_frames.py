#!/usr/bin/env python3
"""Writes the streamer's donation pictures, ui_donation_{costume}_{kind}_{frame}.svg, from the
costume portraits (ui_portrait_{costume + 2}.svg): kind 1 holds up a heart, kind 2 catches
falling jewels; two frames each, a small bounce between them. Run from the project root."""
import re
from pathlib import Path

SPRITES = Path("assets/sprites")
HEART = "M0 -10 C-14 -30 -44 -18 -34 6 Q-26 24 0 40 Q26 24 34 6 C44 -18 14 -30 0 -10 Z"
JEWEL = "M-16 -8 L-8 -18 L8 -18 L16 -8 L0 16 Z"


def portrait(costume):
    text = (SPRITES / f"ui_portrait_{costume + 2}.svg").read_text()
    return re.sub(r"^<svg[^>]*>|</svg>\s*$", "", text.strip()).strip()


def frame(costume, kind, n):
    body = portrait(costume)
    lift = -10 if n == 2 else 0
    squash = 1.03 if n == 2 else 1.0
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="360" height="360" viewBox="0 0 360 360">',
             '  <circle cx="180" cy="186" r="168" fill="#FFF4FA"/>',
             f'  <g transform="translate(60 {70 + lift}) scale({squash})">{body}</g>']
    if kind == 1:
        # Two hands hold a heart up beside the face; it beats between the frames.
        s = 1.15 if n == 2 else 1.0
        parts.append(f'  <g transform="translate(268 {200 + lift}) scale({s})">'
                     f'<path d="{HEART}" fill="#FF6FA5" stroke="#FFFFFF" stroke-width="6"/>'
                     '<circle cx="-12" cy="-4" r="6" fill="#FFFFFF" opacity="0.7"/></g>')
        parts.append(f'  <circle cx="244" cy="{236 + lift}" r="16" fill="#FFE0C2"/>')
        parts.append(f'  <circle cx="292" cy="{236 + lift}" r="16" fill="#FFE0C2"/>')
        sparkles = [(70, 70), (300, 90)] if n == 1 else [(90, 96), (312, 60)]
    else:
        # Jewels rain down into open hands.
        drops = [(110, 40), (250, 70), (180, 20)] if n == 1 else [(110, 70), (250, 100), (180, 50)]
        for x, y in drops:
            parts.append(f'  <g transform="translate({x} {y})"><path d="{JEWEL}" fill="#5BC8F5" '
                         'stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>'
                         '<path d="M-8 -8 L0 12 L8 -8 Z" fill="#A9E6FF"/></g>')
        parts.append(f'  <circle cx="136" cy="{300 + lift}" r="17" fill="#FFE0C2"/>')
        parts.append(f'  <circle cx="224" cy="{300 + lift}" r="17" fill="#FFE0C2"/>')
        sparkles = [(60, 150), (306, 170)] if n == 1 else [(76, 120), (292, 200)]
    for x, y in sparkles:
        parts.append(f'  <path d="M{x} {y - 16} L{x + 5} {y - 5} L{x + 16} {y} L{x + 5} {y + 5} L{x} {y + 16} '
                     f'L{x - 5} {y + 5} L{x - 16} {y} L{x - 5} {y - 5} Z" fill="#FFD95A"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


for costume in range(1, 9):
    for kind in (1, 2):
        for n in (1, 2):
            (SPRITES / f"ui_donation_{costume}_{kind}_{n}.svg").write_text(frame(costume, kind, n))
