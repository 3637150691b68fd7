#!/usr/bin/env python3
"""Writes the flat pastel icons of the menu rows (equipment, interior, pets, managers and the
repeating missions) into assets/sprites. Each is a 200 x 200 tile in the hobby icons' style:
a soft coloured card with a dark-outlined picture. Run from the repository root."""
import os

INK = "#3E4060"
OUT = os.path.join("assets", "sprites")


def tile(bg, body):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <rect x="8" y="14" width="184" height="180" rx="40" fill="#3A1F8F" opacity="0.25"/>
  <rect x="8" y="8" width="184" height="180" rx="40" fill="{bg}"/>
  <circle cx="44" cy="40" r="10" fill="#FFFFFF" opacity="0.5"/>
{body}
</svg>
'''


def s(extra=""):
    """The outline attributes; extra (for example 'stroke-width="5"') replaces any of them."""
    attrs = {"stroke": INK, "stroke-width": "7", "stroke-linejoin": "round", "stroke-linecap": "round"}
    for part in extra.split():
        key, _, value = part.partition("=")
        attrs[key] = value.strip('"')
    return " ".join(f'{k}="{v}"' for k, v in attrs.items())


def monitor(x, y, w, h, screen="#7FD6FF", stand=True):
    out = f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="#FFFFFF" {s()}/>\n'
    out += f'  <rect x="{x + 9}" y="{y + 9}" width="{w - 18}" height="{h - 18}" rx="4" fill="{screen}"/>\n'
    if stand:
        cx = x + w / 2
        out += f'  <rect x="{cx - 6}" y="{y + h}" width="12" height="18" fill="{INK}"/>\n'
        out += f'  <rect x="{cx - 26}" y="{y + h + 16}" width="52" height="10" rx="5" fill="{INK}"/>\n'
    return out


EQUIP = {
    1: ("#FFD9A8", f'''  <rect x="46" y="48" width="108" height="92" rx="16" fill="#E8DCC8" {s()}/>
  <rect x="62" y="62" width="62" height="56" rx="14" fill="#9ED9B5" {s()}/>
  <circle cx="138" cy="78" r="6" fill="{INK}"/><circle cx="138" cy="100" r="6" fill="{INK}"/>
  <rect x="60" y="140" width="80" height="18" rx="6" fill="#C9B99C" {s()}/>'''),
    2: ("#CDE7FF", f'''  <rect x="50" y="50" width="100" height="70" rx="8" fill="#FFFFFF" {s()}/>
  <rect x="60" y="60" width="80" height="50" rx="4" fill="#A8C8FF"/>
  <path d="M34 128 L166 128 L154 150 L46 150 Z" fill="#E0E0EA" {s()}/>
  <rect x="86" y="134" width="28" height="8" rx="4" fill="{INK}"/>'''),
    3: ("#D8F3E0", monitor(60, 52, 80, 74, "#BFE8FF")),
    4: ("#FFE3EE", monitor(40, 56, 120, 70, "#9FD3FF") + '  <rect x="58" y="74" width="40" height="8" rx="4" fill="#FFFFFF" opacity="0.8"/>'),
    5: ("#E6E0FF", monitor(22, 62, 76, 58, "#A9E5FF") + monitor(102, 62, 76, 58, "#FFC6DD")),
    6: ("#FFF1C7", monitor(32, 46, 136, 84, "#8ED0FF") + '  <path d="M50 112 L76 86 L96 104 L122 74 L150 112 Z" fill="#6BC48F"/>'),
    7: ("#FFD6D6", monitor(36, 52, 128, 76, "#2E2A48") + f'''  <path d="M98 62 L80 94 L98 94 L90 120 L122 82 L102 82 L112 62 Z" fill="#FFD34E" {s('stroke-width="4"')}/>
  <rect x="36" y="52" width="128" height="76" rx="8" fill="none" stroke="#FF4F7A" stroke-width="4"/>'''),
    8: ("#DDF5F5", f'''  <path d="M26 60 Q100 40 174 60 L174 124 Q100 104 26 124 Z" fill="#FFFFFF" {s()}/>
  <path d="M36 68 Q100 52 164 68 L164 114 Q100 98 36 114 Z" fill="#8FD8E8"/>
  <rect x="94" y="116" width="12" height="22" fill="{INK}"/><rect x="70" y="136" width="60" height="10" rx="5" fill="{INK}"/>'''),
    9: ("#E9E2FF", monitor(36, 50, 128, 80, "#B8A8FF") + f'''  <circle cx="146" cy="66" r="9" fill="#FF4F7A"/>
  <path d="M86 74 L86 106 L114 90 Z" fill="#FFFFFF"/>'''),
    10: ("#FFE8D1", monitor(70, 50, 60, 50, "#A9E5FF", False) + f'''  <path d="M16 60 L64 66 L64 108 L16 114 Z" fill="#A9E5FF" {s()}/>
  <path d="M184 60 L136 66 L136 108 L184 114 Z" fill="#A9E5FF" {s()}/>
  <rect x="94" y="100" width="12" height="26" fill="{INK}"/><rect x="54" y="124" width="92" height="10" rx="5" fill="{INK}"/>'''),
    11: ("#D6ECFF", monitor(36, 48, 128, 78, "#1F2B4A") + f'''  <path d="M58 102 L82 70 L100 92 L118 66 L142 102" fill="none" stroke="#4FE3A8" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M64 150 L136 150" stroke="#FF4F7A" stroke-width="6" stroke-linecap="round"/>'''),
    12: ("#F3F3F3", f'''  <rect x="36" y="48" width="128" height="82" rx="6" fill="#1E1E2A" {s()}/>
  <rect x="46" y="58" width="22" height="62" fill="#FF6FA5"/><rect x="70" y="58" width="22" height="62" fill="#FFD34E"/>
  <rect x="94" y="58" width="22" height="62" fill="#4FD1C5"/><rect x="118" y="58" width="22" height="62" fill="#7C5CFF"/>
  <rect x="94" y="130" width="12" height="18" fill="{INK}"/><rect x="66" y="146" width="68" height="10" rx="5" fill="{INK}"/>'''),
    13: ("#FFE0F0", f'''  <path d="M14 66 Q100 36 186 66 L186 118 Q100 92 14 118 Z" fill="#FFFFFF" {s()}/>
  <path d="M24 73 Q100 48 176 73 L176 108 Q100 86 24 108 Z" fill="#FFB3D1"/>
  <path d="M40 100 Q100 70 160 100" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.7"/>
  <rect x="94" y="110" width="12" height="26" fill="{INK}"/><rect x="60" y="134" width="80" height="10" rx="5" fill="{INK}"/>'''),
    14: ("#D9FBFF", f'''  <path d="M70 146 L52 76 L148 76 L130 146 Z" fill="#7FF3FF" opacity="0.45"/>
  <rect x="52" y="42" width="96" height="56" rx="8" fill="#B9F6FF" opacity="0.9" {s('stroke="#39B8D6"')}/>
  <path d="M70 60 L130 60 M70 76 L114 76" stroke="#39B8D6" stroke-width="6" stroke-linecap="round"/>
  <ellipse cx="100" cy="152" rx="44" ry="14" fill="#FFFFFF" {s()}/>
  <circle cx="100" cy="150" r="7" fill="#39B8D6"/>'''),
}

INTERIOR = {
    1: ("#EDE4D8", f'''  <rect x="40" y="44" width="120" height="112" rx="8" fill="#FFF7EA" {s()}/>
  <rect x="54" y="110" width="70" height="26" rx="6" fill="#A8C8FF" {s()}/>
  <rect x="54" y="100" width="22" height="14" rx="5" fill="#FFFFFF" {s('stroke-width="5"')}/>
  <rect x="118" y="60" width="28" height="28" rx="3" fill="#BFE8FF" {s('stroke-width="5"')}/>'''),
    2: ("#FFE6CC", f'''  <path d="M46 150 L46 104 Q46 86 64 86 L136 86 Q154 86 154 104 L154 150" fill="#FF9E7A" {s()}/>
  <rect x="60" y="108" width="80" height="28" rx="8" fill="#FFC2A8" {s()}/>
  <path d="M126 40 L150 40 L158 64 L118 64 Z" fill="#FFD34E" {s()}/>
  <path d="M138 64 L138 84" {s()}/>'''),
    3: ("#FFE0F4", f'''  <path d="M46 84 Q46 62 70 64 Q78 44 100 48 Q122 40 130 62 Q156 60 154 84 Z" fill="#FFFFFF" {s()}/>
  <path d="M100 150 L66 118 Q52 100 70 92 Q86 86 100 104 Q114 86 130 92 Q148 100 134 118 Z" fill="#FF8FC0" {s()}/>
  <circle cx="152" cy="124" r="6" fill="#C6B3FF"/><circle cx="48" cy="132" r="5" fill="#A8E6FF"/>'''),
    4: ("#2F2A4A", f'''  <path d="M30 60 L170 60" stroke="#FF4FD8" stroke-width="8" stroke-linecap="round"/>
  <path d="M30 146 L170 146" stroke="#4FE3FF" stroke-width="8" stroke-linecap="round"/>
  <rect x="64" y="80" width="72" height="48" rx="6" fill="#3B3560" stroke="#4FE3FF" stroke-width="6"/>
  <path d="M86 96 L80 104 L86 112 M114 96 L120 104 L114 112" fill="none" stroke="#FF4FD8" stroke-width="5" stroke-linecap="round"/>'''),
    5: ("#F5E6D3", f'''  <rect x="30" y="42" width="78" height="112" rx="6" fill="#C9966B" {s()}/>
  <path d="M30 80 L108 80 M30 116 L108 116" {s()}/>
  <rect x="40" y="52" width="12" height="26" fill="#FF6FA5"/><rect x="56" y="56" width="12" height="22" fill="#4FD1C5"/>
  <rect x="72" y="50" width="12" height="28" fill="#FFD34E"/><rect x="42" y="88" width="14" height="26" fill="#7C5CFF"/>
  <rect x="62" y="92" width="12" height="22" fill="#FF9E7A"/>
  <path d="M124 108 L166 108 L160 148 L130 148 Z" fill="#FFFFFF" {s()}/>
  <path d="M166 116 Q180 118 176 130 Q172 138 162 136" fill="none" {s()}/>
  <path d="M136 96 Q132 86 140 80 M152 96 Q148 86 156 80" fill="none" stroke="#B08A6A" stroke-width="5" stroke-linecap="round"/>'''),
    6: ("#D6F0D0", f'''  <path d="M26 150 L86 52 L146 150 Z" fill="#FF9E5A" {s()}/>
  <path d="M86 52 L86 150 M70 150 L86 112 L102 150" fill="none" {s()}/>
  <path d="M148 150 L178 150" {s()}/>
  <path d="M162 146 Q150 126 162 112 Q174 126 162 146 Z" fill="#FFD34E" {s('stroke-width="5"')}/>'''),
    7: ("#1F2350", f'''  <circle cx="100" cy="98" r="58" fill="#D7DEFF" {s()}/>
  <circle cx="100" cy="98" r="44" fill="#0E1236"/>
  <circle cx="92" cy="92" r="16" fill="#FF9EC4"/>
  <ellipse cx="92" cy="92" rx="28" ry="7" fill="none" stroke="#FFD34E" stroke-width="4"/>
  <circle cx="124" cy="74" r="3" fill="#FFFFFF"/><circle cx="118" cy="118" r="3" fill="#FFFFFF"/><circle cx="72" cy="120" r="2.5" fill="#FFFFFF"/>'''),
    8: ("#D2F1FF", f'''  <rect x="36" y="42" width="128" height="112" rx="10" fill="#FFFFFF" {s()}/>
  <rect x="46" y="52" width="108" height="92" rx="4" fill="#9FE0FF"/>
  <circle cx="128" cy="78" r="14" fill="#FFD34E"/>
  <path d="M46 112 Q64 100 82 112 Q100 124 118 112 Q136 100 154 112 L154 144 L46 144 Z" fill="#3FA9E0"/>
  <path d="M100 52 L100 144" {s('stroke-width="5"')}/>'''),
    9: ("#EDE2FF", f'''  <rect x="30" y="40" width="140" height="118" rx="8" fill="#3B2F6B" {s()}/>
  <rect x="44" y="92" width="20" height="66" fill="#8E7CFF"/><rect x="68" y="70" width="24" height="88" fill="#B3A6FF"/>
  <rect x="96" y="100" width="18" height="58" fill="#8E7CFF"/><rect x="118" y="60" width="26" height="98" fill="#C9BFFF"/>
  <rect x="148" y="96" width="14" height="62" fill="#8E7CFF"/>
  <circle cx="56" cy="60" r="8" fill="#FFD34E"/>
  <path d="M74 82 L86 82 M124 76 L138 76 M124 96 L138 96" stroke="#FFD34E" stroke-width="4"/>'''),
}


def face(cx, cy, eye=5, gap=16):
    return (f'  <circle cx="{cx - gap}" cy="{cy}" r="{eye}" fill="{INK}"/>\n'
            f'  <circle cx="{cx + gap}" cy="{cy}" r="{eye}" fill="{INK}"/>\n')


PET = {
    1: ("#FFF3B0", f'''  <circle cx="100" cy="104" r="52" fill="#FFE14D" {s()}/>
  <path d="M90 62 Q96 44 104 60 Q110 46 112 64" fill="none" {s()}/>
{face(100, 98, 6, 18)}  <path d="M90 114 L110 114 L100 128 Z" fill="#FF9E3D" {s('stroke-width="4"')}/>'''),
    2: ("#FFE3D6", f'''  <ellipse cx="100" cy="112" rx="50" ry="46" fill="#FFFFFF" {s()}/>
  <path d="M80 66 Q86 46 96 62 Q102 44 110 62 Q120 48 122 70" fill="#FF4F5A" {s('stroke-width="5"')}/>
{face(100, 100, 6, 18)}  <path d="M88 114 L112 114 L100 130 Z" fill="#FFB23D" {s('stroke-width="4"')}/>
  <path d="M96 132 Q100 146 104 132" fill="#FF4F5A"/>'''),
    3: ("#D5F3FF", f'''  <circle cx="100" cy="100" r="50" fill="#FFFFFF" {s()}/>
{face(100, 92, 6, 18)}  <ellipse cx="100" cy="118" rx="28" ry="12" fill="#FFB23D" {s('stroke-width="5"')}/>
  <path d="M76 120 L124 120" stroke="{INK}" stroke-width="3"/>'''),
    4: ("#E8F6DC", f'''  <path d="M62 70 Q40 60 42 82 Q50 92 66 86" fill="#FFFFFF" {s()}/>
  <path d="M138 70 Q160 60 158 82 Q150 92 134 86" fill="#FFFFFF" {s()}/>
  <ellipse cx="100" cy="104" rx="42" ry="50" fill="#FFFFFF" {s()}/>
  <path d="M84 58 L78 40 M116 58 L122 40" {s()}/>
{face(100, 96, 6, 16)}  <ellipse cx="100" cy="128" rx="16" ry="10" fill="#FFC6D6" {s('stroke-width="4"')}/>'''),
    5: ("#E4E0EE", f'''  <path d="M62 70 Q40 60 42 82 Q50 92 66 86" fill="#3A3550" {s()}/>
  <path d="M138 70 Q160 60 158 82 Q150 92 134 86" fill="#3A3550" {s()}/>
  <ellipse cx="100" cy="104" rx="42" ry="50" fill="#3A3550" {s()}/>
  <path d="M84 58 Q70 36 90 34 M116 58 Q130 36 110 34" fill="none" stroke="#C9B99C" stroke-width="8" stroke-linecap="round"/>
  <circle cx="84" cy="96" r="7" fill="#FFD34E"/><circle cx="116" cy="96" r="7" fill="#FFD34E"/>
  <path d="M96 142 L100 160 L104 142" fill="#3A3550" {s('stroke-width="4"')}/>'''),
    6: ("#FFE9D2", f'''  <path d="M70 60 Q62 40 78 44 L86 60" fill="#C98A55" {s()}/>
  <path d="M74 62 Q70 150 100 152 Q140 150 134 92 Q132 60 100 56 Z" fill="#C98A55" {s()}/>
  <path d="M100 56 Q120 40 140 56 Q148 70 136 84 Q132 66 116 62 Z" fill="#6B3F22"/>
  <circle cx="94" cy="92" r="6" fill="{INK}"/>
  <ellipse cx="100" cy="136" rx="22" ry="13" fill="#E8C3A0" {s('stroke-width="4"')}/>
  <circle cx="94" cy="136" r="3" fill="{INK}"/><circle cx="106" cy="136" r="3" fill="{INK}"/>'''),
    7: ("#FFE1C2", f'''  <path d="M58 84 L62 42 L90 66 Z" fill="#F0A050" {s()}/>
  <path d="M142 84 L138 42 L110 66 Z" fill="#F0A050" {s()}/>
  <ellipse cx="100" cy="104" rx="50" ry="46" fill="#F0A050" {s()}/>
  <path d="M64 116 Q70 150 100 150 Q130 150 136 116 Q118 104 100 120 Q82 104 64 116 Z" fill="#FFFFFF"/>
{face(100, 96, 6, 20)}  <ellipse cx="100" cy="118" rx="9" ry="6" fill="{INK}"/>'''),
    8: ("#FFE6CF", f'''  <path d="M56 86 L58 40 L88 64 Z" fill="#FF9A3D" {s()}/>
  <path d="M144 86 L142 40 L112 64 Z" fill="#FF9A3D" {s()}/>
  <ellipse cx="100" cy="104" rx="52" ry="46" fill="#FF9A3D" {s()}/>
  <path d="M92 64 L94 80 M108 64 L106 80 M100 62 L100 80" stroke="#C96A1D" stroke-width="5" stroke-linecap="round"/>
{face(100, 100, 6, 20)}  <path d="M94 116 L106 116 L100 122 Z" fill="#FF6FA5"/>
  <path d="M60 116 L82 118 M60 128 L82 124 M140 116 L118 118 M140 128 L118 124" stroke="{INK}" stroke-width="3"/>'''),
    9: ("#E2F4FF", f'''  <path d="M62 70 Q44 66 44 80 Q52 88 66 84" fill="#FFFFFF" {s()}/>
  <path d="M138 70 Q156 66 156 80 Q148 88 134 84" fill="#FFFFFF" {s()}/>
  <path d="M74 60 L66 44 M126 60 L134 44" stroke="#E8D2A8" stroke-width="8" stroke-linecap="round"/>
  <ellipse cx="100" cy="100" rx="42" ry="44" fill="#FFFFFF" {s()}/>
  <circle cx="78" cy="80" r="12" fill="{INK}"/><circle cx="124" cy="112" r="10" fill="{INK}"/>
{face(100, 94, 5, 16)}  <ellipse cx="100" cy="132" rx="30" ry="18" fill="#FFC6D6" {s('stroke-width="5"')}/>
  <circle cx="90" cy="132" r="4" fill="{INK}"/><circle cx="110" cy="132" r="4" fill="{INK}"/>'''),
    10: ("#FFF0F5", f'''  <circle cx="100" cy="100" r="50" fill="#FFFFFF" {s()}/>
  <ellipse cx="100" cy="108" rx="28" ry="32" fill="#F3D6C4" {s('stroke-width="5"')}/>
  <ellipse cx="62" cy="100" rx="14" ry="8" fill="#F3D6C4" {s('stroke-width="5"')}/>
  <ellipse cx="138" cy="100" rx="14" ry="8" fill="#F3D6C4" {s('stroke-width="5"')}/>
{face(100, 104, 5, 11)}  <path d="M94 124 Q100 130 106 124" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'''),
    11: ("#EAF7FF", f'''  <path d="M52 96 Q36 70 62 62 Q66 38 94 46 Q112 30 130 48 Q160 46 152 76 Q172 100 148 118 Q150 146 120 144 Q100 160 80 144 Q50 148 54 120 Q30 110 52 96 Z" fill="#FFFFFF" {s()}/>
  <ellipse cx="100" cy="106" rx="26" ry="30" fill="#5A5570" {s('stroke-width="5"')}/>
  <circle cx="90" cy="102" r="5" fill="#FFFFFF"/><circle cx="110" cy="102" r="5" fill="#FFFFFF"/>'''),
    12: ("#FFE0EA", f'''  <path d="M60 74 L58 48 L84 62 Z" fill="#FFAFC8" {s()}/>
  <path d="M140 74 L142 48 L116 62 Z" fill="#FFAFC8" {s()}/>
  <circle cx="100" cy="104" r="50" fill="#FFAFC8" {s()}/>
{face(100, 92, 5, 20)}  <ellipse cx="100" cy="118" rx="22" ry="15" fill="#FF8AAE" {s('stroke-width="5"')}/>
  <ellipse cx="92" cy="118" rx="4" ry="6" fill="{INK}"/><ellipse cx="108" cy="118" rx="4" ry="6" fill="{INK}"/>'''),
    13: ("#FFF4E0", f'''  <path d="M76 58 L70 34 L86 50 M124 58 L130 34 L114 50" fill="#F3E2C4" {s()}/>
  <path d="M64 70 Q62 40 100 40 Q138 40 136 70 L130 156 L70 156 Z" fill="#F3E2C4" {s()}/>
  <path d="M66 64 Q72 42 86 50 Q94 34 108 48 Q122 38 134 62" fill="#FFFFFF" {s('stroke-width="5"')}/>
{face(100, 94, 5, 16)}  <ellipse cx="100" cy="124" rx="16" ry="12" fill="#FFFFFF" {s('stroke-width="4"')}/>
  <path d="M96 124 L100 130 L104 124" fill="none" stroke="{INK}" stroke-width="3"/>'''),
    14: ("#F1E6FF", f'''  <path d="M96 48 L108 14 L114 52" fill="#FFD34E" {s('stroke-width="5"')}/>
  <ellipse cx="104" cy="104" rx="46" ry="48" fill="#FFFFFF" {s()}/>
  <path d="M58 90 Q48 60 76 52 Q70 80 86 96" fill="#FF8FC0" {s('stroke-width="5"')}/>
  <path d="M62 110 Q44 100 52 80" fill="none" stroke="#7FD6FF" stroke-width="8" stroke-linecap="round"/>
  <path d="M70 128 Q50 126 54 104" fill="none" stroke="#B3F0A0" stroke-width="8" stroke-linecap="round"/>
  <circle cx="118" cy="98" r="6" fill="{INK}"/>
  <ellipse cx="128" cy="128" rx="14" ry="10" fill="#FFD6E8"/>'''),
}

MANAGER = {
    1: ("#E4DEFF", f'''  <circle cx="100" cy="68" r="24" fill="#FFE0C8" {s()}/>
  <path d="M56 156 Q56 104 100 104 Q144 104 144 156 Z" fill="#5A6FD6" {s()}/>
  <path d="M100 106 L110 118 L104 148 L96 148 L90 118 Z" fill="#FF6FA5" {s('stroke-width="4"')}/>
  <path d="M76 60 Q80 40 100 42 Q122 40 124 60" fill="#6B3F22"/>'''),
    2: ("#FFE3D6", f'''  <rect x="44" y="82" width="112" height="70" rx="8" fill="#3E4060" {s()}/>
  <path d="M44 62 L152 44 L156 66 L48 84 Z" fill="#FFFFFF" {s()}/>
  <path d="M70 58 L80 76 M100 54 L110 72 M130 48 L140 66" stroke="{INK}" stroke-width="6"/>
  <circle cx="100" cy="117" r="16" fill="#FFD34E"/>'''),
    3: ("#D9F2FF", f'''  <rect x="34" y="48" width="132" height="96" rx="10" fill="#FFFFFF" {s()}/>
  <path d="M34 70 L166 70" {s()}/>
  <path d="M88 86 L88 126 L122 106 Z" fill="#FF6FA5" {s('stroke-width="5"')}/>
  <path d="M138 118 L150 150 L156 138 L168 138 Z" fill="#FFD34E" {s('stroke-width="4"')}/>'''),
    4: ("#FFF1C7", f'''  <rect x="38" y="46" width="112" height="90" rx="6" fill="#FFFFFF" {s()}/>
  <rect x="48" y="56" width="92" height="70" rx="3" fill="#BFE8FF"/>
  <circle cx="72" cy="78" r="10" fill="#FFD34E"/>
  <path d="M48 126 L80 96 L104 116 L124 100 L140 116 L140 126 Z" fill="#6BC48F"/>
  <path d="M168 60 L138 140" stroke="#C98A55" stroke-width="10" stroke-linecap="round"/>
  <path d="M140 134 L134 152 L148 140 Z" fill="#FF6FA5" {s('stroke-width="4"')}/>'''),
    5: ("#E8FFE9", f'''  <rect x="36" y="56" width="120" height="88" rx="12" fill="#3E4060" {s()}/>
  <rect x="48" y="68" width="96" height="64" rx="6" fill="#FFFFFF"/>
  <path d="M64 120 Q80 84 100 100 Q116 112 128 80" fill="none" stroke="#7C5CFF" stroke-width="6" stroke-linecap="round"/>
  <path d="M150 40 L120 120" stroke="#FFD34E" stroke-width="10" stroke-linecap="round"/>
  <path d="M122 114 L116 132 L130 120 Z" fill="{INK}"/>'''),
    6: ("#FFE6D1", f'''  <path d="M56 84 L144 84 L136 146 Q100 160 64 146 Z" fill="#FFFFFF" {s()}/>
  <path d="M144 96 Q170 98 164 118 Q158 134 136 130" fill="none" {s()}/>
  <path d="M100 130 L82 112 Q74 100 86 96 Q96 94 100 104 Q104 94 114 96 Q126 100 118 112 Z" fill="#FF6FA5"/>
  <path d="M82 70 Q76 56 86 46 M104 70 Q98 56 108 46" fill="none" stroke="#B08A6A" stroke-width="5" stroke-linecap="round"/>'''),
    7: ("#E0F0FF", f'''  <rect x="42" y="90" width="116" height="18" rx="6" fill="#8E8EA8" {s()}/>
  <rect x="28" y="66" width="22" height="66" rx="6" fill="#5A6FD6" {s()}/>
  <rect x="150" y="66" width="22" height="66" rx="6" fill="#5A6FD6" {s()}/>
  <rect x="50" y="76" width="14" height="46" rx="4" fill="#7C8CFF" {s('stroke-width="5"')}/>
  <rect x="136" y="76" width="14" height="46" rx="4" fill="#7C8CFF" {s('stroke-width="5"')}/>'''),
    8: ("#FFF6CC", f'''  <ellipse cx="76" cy="140" rx="34" ry="12" fill="#E0A800" {s()}/>
  <rect x="42" y="118" width="68" height="22" fill="#FFD84A"/>
  <ellipse cx="76" cy="118" rx="34" ry="12" fill="#FFD84A" {s()}/>
  <ellipse cx="76" cy="104" rx="34" ry="12" fill="#FFD84A" {s()}/>
  <path d="M140 150 L140 64 M118 86 L140 60 L162 86" fill="none" stroke="#3FB87A" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'''),
    9: ("#F0E4FF", f'''  <circle cx="70" cy="98" r="34" fill="#FFFFFF" {s()}/>
  <circle cx="70" cy="98" r="8" fill="{INK}"/>
  <circle cx="70" cy="74" r="7" fill="#C6B3FF"/><circle cx="70" cy="122" r="7" fill="#C6B3FF"/>
  <circle cx="46" cy="98" r="7" fill="#C6B3FF"/><circle cx="94" cy="98" r="7" fill="#C6B3FF"/>
  <circle cx="134" cy="104" r="28" fill="#FFFFFF" {s()}/>
  <circle cx="134" cy="104" r="7" fill="{INK}"/>
  <path d="M150 150 L176 150" {s()}/>
  <path d="M160 60 L160 44 M152 52 L168 52" stroke="#FF6FA5" stroke-width="7" stroke-linecap="round"/>'''),
    10: ("#FFE0D0", f'''  <path d="M40 100 L160 100 Q156 150 100 150 Q44 150 40 100 Z" fill="#FFFFFF" {s()}/>
  <path d="M52 100 Q60 84 80 90 Q96 78 112 90 Q134 82 148 100" fill="#FF9E5A" {s('stroke-width="5"')}/>
  <path d="M120 40 L90 96 M140 44 L104 98" stroke="#C98A55" stroke-width="7" stroke-linecap="round"/>'''),
    11: ("#E3F7F2", f'''  <rect x="44" y="50" width="34" height="58" rx="17" fill="#FFFFFF" {s()}/>
  <path d="M36 96 Q36 124 61 124 Q86 124 86 96" fill="none" {s()}/>
  <path d="M61 124 L61 148 M46 150 L76 150" {s()}/>
  <rect x="122" y="50" width="34" height="58" rx="17" fill="#FF8FC0" {s()}/>
  <path d="M114 96 Q114 124 139 124 Q164 124 164 96" fill="none" {s()}/>
  <path d="M139 124 L139 148 M124 150 L154 150" {s()}/>
  <path d="M92 74 L108 74 M100 66 L100 82" stroke="#FFB23D" stroke-width="6" stroke-linecap="round"/>'''),
    12: ("#E6EBFF", f'''  <rect x="58" y="40" width="84" height="118" rx="6" fill="#8EA2FF" {s()}/>
  <rect x="70" y="54" width="18" height="16" fill="#FFFFFF"/><rect x="112" y="54" width="18" height="16" fill="#FFFFFF"/>
  <rect x="70" y="80" width="18" height="16" fill="#FFFFFF"/><rect x="112" y="80" width="18" height="16" fill="#FFFFFF"/>
  <rect x="70" y="106" width="18" height="16" fill="#FFFFFF"/><rect x="112" y="106" width="18" height="16" fill="#FFFFFF"/>
  <rect x="88" y="132" width="24" height="26" fill="#FFD34E" {s('stroke-width="5"')}/>
  <path d="M100 40 L100 22 L122 28 L100 34" fill="#FF6FA5" {s('stroke-width="4"')}/>'''),
}

MISSION = {
    "touch": ("#FFE3EE", f'''  <circle cx="100" cy="72" r="30" fill="none" stroke="#FF8FC0" stroke-width="6"/>
  <path d="M92 150 L92 76 Q92 64 102 64 Q112 64 112 76 L112 110 Q132 104 140 116 L140 140 Q134 160 112 160 Q96 160 92 150 Z" fill="#FFE0C8" {s()}/>'''),
    "level": ("#FFF1C7", f'''  <path d="M100 36 L118 78 L164 82 L128 112 L140 158 L100 134 L60 158 L72 112 L36 82 L82 78 Z" fill="#FFD34E" {s()}/>
  <path d="M100 128 L100 86 M84 102 L100 84 L116 102" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'''),
    "donation": ("#FFE0E6", f'''  <path d="M100 158 L48 106 Q28 80 52 62 Q78 46 100 74 Q122 46 148 62 Q172 80 152 106 Z" fill="#FF6F8E" {s()}/>
  <circle cx="100" cy="100" r="22" fill="#FFD84A" {s('stroke-width="5"')}/>
  <rect x="96" y="88" width="8" height="24" rx="3" fill="#E0A800"/>'''),
    "item": ("#DFF6FF", f'''  <path d="M82 40 L118 40 L118 60 Q140 72 140 100 L140 152 Q140 160 132 160 L68 160 Q60 160 60 152 L60 100 Q60 72 82 60 Z" fill="#7FD6FF" {s()}/>
  <rect x="60" y="100" width="80" height="30" fill="#FFFFFF" opacity="0.8"/>
  <path d="M92 108 L88 120 L98 120 L94 132" fill="none" stroke="#FF6FA5" stroke-width="5" stroke-linecap="round"/>'''),
    "hobby": ("#E8E0FF", f'''  <path d="M54 70 L84 70 Q80 50 100 50 Q120 50 116 70 L146 70 L146 100 Q166 96 166 116 Q166 136 146 132 L146 160 L54 160 L54 132 Q34 136 34 116 Q34 96 54 100 Z" fill="#A28CFF" {s()}/>
  <circle cx="100" cy="114" r="12" fill="#FFFFFF" opacity="0.6"/>'''),
    "luckybox": ("#FFF0D6", f'''  <rect x="44" y="84" width="112" height="74" rx="8" fill="#FF8FC0" {s()}/>
  <rect x="36" y="66" width="128" height="26" rx="6" fill="#FFB3D1" {s()}/>
  <rect x="92" y="66" width="16" height="92" fill="#FFD34E" {s('stroke-width="4"')}/>
  <path d="M100 66 Q76 34 66 54 Q62 66 100 66 Q138 66 134 54 Q124 34 100 66 Z" fill="#FFD34E" {s('stroke-width="5"')}/>'''),
    "time": ("#E0F7EC", f'''  <circle cx="100" cy="104" r="56" fill="#FFFFFF" {s()}/>
  <path d="M100 104 L100 70 M100 104 L126 118" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
  <circle cx="100" cy="104" r="7" fill="#FF6FA5"/>
  <path d="M100 56 L100 62 M148 104 L142 104 M100 152 L100 146 M52 104 L58 104" stroke="{INK}" stroke-width="5"/>'''),
}


def write(name, bg_body):
    bg, body = bg_body
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(tile(bg, body))


def main():
    for n, v in EQUIP.items():
        write(f"ui_equip_{n:02d}", v)
    for n, v in INTERIOR.items():
        write(f"ui_interior_{n}", v)
    for n, v in PET.items():
        write(f"ui_pet_{n:02d}", v)
    for n, v in MANAGER.items():
        write(f"ui_manager_{n:02d}", v)
    for n, v in MISSION.items():
        write(f"ui_mission_{n}", v)


if __name__ == "__main__":
    main()
