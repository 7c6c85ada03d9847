"""The twelve townsperson textures over the character's texture layout (rows from the
top, as glTF texture coordinates run):

  rows   0- 95  head, the face at the middle column (u 0.5 looks along +Z)
  rows  96-191  body, neck at the top, hem at the bottom, front at the middle column
  rows 192-223  arms (columns 0-127, shoulder to wrist), hands (128-159), nose (160-191)
  rows 224-255  legs (columns 0-127, hip to ankle), feet (128-159)

The "invisible" four are the other-world truth of the first four (Part of the game's
look pairs): the same folk, seen inside a sphere.
"""
import numpy as np
from PIL import Image, ImageDraw

from procedural import generator, valueNoise

S = 2            # drawn at twice the size, then reduced for smooth edges
W = 256 * S

PEOPLE = {
    "femme-visible_1": dict(skin=(238, 196, 164), hair=(120, 70, 35), hairStyle="long", dress=(70, 110, 170),
                             apron=(240, 236, 220), lower=None, shoes=(70, 40, 25), lips=(200, 90, 90)),
    "femme-visible_2": dict(skin=(214, 160, 120), hair=(40, 30, 28), hairStyle="bun", dress=(160, 60, 70),
                             apron=(245, 225, 170), lower=None, shoes=(50, 35, 30), lips=(180, 70, 70)),
    "madame": dict(skin=(240, 205, 180), hair=(200, 200, 205), hairStyle="bun", dress=(110, 60, 130),
                   apron=None, lace=(245, 240, 250), lower=None, shoes=(40, 30, 50), lips=(190, 90, 110)),
    "madame2": dict(skin=(190, 135, 100), hair=(170, 60, 30), hairStyle="long", dress=(60, 130, 100),
                    apron=None, lace=(250, 235, 200), lower=None, shoes=(60, 40, 30), lips=(170, 70, 60)),
    "homme-visible_1": dict(skin=(235, 190, 155), hair=(90, 60, 35), hairStyle="short", shirt=(235, 230, 215),
                            vest=(60, 70, 90), lower=(70, 60, 50), shoes=(40, 30, 25), moustache=True),
    "homme-visible_2": dict(skin=(170, 115, 80), hair=(30, 25, 25), hairStyle="short", shirt=(120, 150, 190),
                            vest=(110, 70, 40), lower=(50, 55, 70), shoes=(30, 25, 20)),
    "bucheron": dict(skin=(225, 170, 130), hair=(110, 50, 25), hairStyle="cap", cap=(170, 30, 30),
                     shirt=(180, 35, 30), plaid=True, lower=(60, 70, 110), shoes=(60, 40, 20), beard=True),
    "bonhomme": dict(skin=(240, 200, 170), hair=(160, 110, 50), hairStyle="short", shirt=(240, 240, 235),
                     overalls=(60, 90, 160), lower=(60, 90, 160), shoes=(50, 30, 20)),
}
# The other world's faces of the first four: same build, strange palette, glowing eyes.
GHOSTS = {
    "femme-invisible_1": ("femme-visible_1", (150, 130, 220), (90, 255, 220)),
    "femme-invisible_2": ("femme-visible_2", (120, 200, 170), (255, 230, 90)),
    "homme-invisible_1": ("homme-visible_1", (170, 120, 210), (120, 255, 150)),
    "homme-invisible_2": ("homme-visible_2", (110, 170, 210), (255, 120, 220)),
}
ORDER = ["femme-visible_1", "femme-visible_2", "madame", "madame2", "homme-visible_1", "homme-visible_2",
         "bucheron", "bonhomme", "femme-invisible_1", "femme-invisible_2", "homme-invisible_1", "homme-invisible_2"]


def _r(x0, y0, x1, y1):
    return [x0 * S, y0 * S, x1 * S - 1, y1 * S - 1]


def _dim(c, f):
    return tuple(int(max(0, min(255, v * f))) for v in c)


def _paint(spec, ghost=None):
    img = Image.new("RGB", (W, W), spec["skin"])
    d = ImageDraw.Draw(img)
    skin = spec["skin"]
    clothes = spec.get("dress") or spec.get("shirt")
    if ghost:
        skin, eye = ghost
        clothes = _dim(clothes, 0.35)
    # Head: hair over the crown and, by style, down the back (the back is the outer columns).
    hair = spec["hair"] if not ghost else _dim(spec["hair"], 0.4)
    d.rectangle(_r(0, 0, 256, 96), fill=skin)
    style = spec["hairStyle"]
    crown = 30 if style != "cap" else 26
    d.rectangle(_r(0, 0, 256, crown), fill=hair)
    if style in ("long", "bun"):
        for side in (0, 1):
            x0, x1 = (0, 70) if side == 0 else (186, 256)
            d.rectangle(_r(x0, 0, x1, 86 if style == "long" else 58), fill=hair)
        d.rectangle(_r(70, 20, 186, 36), fill=hair)
        if style == "bun":
            d.ellipse(_r(0, 8, 26, 34), fill=_dim(hair, 0.85))
            d.ellipse(_r(230, 8, 256, 34), fill=_dim(hair, 0.85))
    elif style == "short":
        d.rectangle(_r(0, 0, 60, 60), fill=hair)
        d.rectangle(_r(196, 0, 256, 60), fill=hair)
    elif style == "cap":
        cap = spec["cap"] if not ghost else _dim(spec["cap"], 0.4)
        d.rectangle(_r(0, 0, 256, 26), fill=cap)
        d.rectangle(_r(0, 22, 256, 30), fill=_dim(cap, 0.7))
        d.rectangle(_r(0, 30, 60, 56), fill=hair)
        d.rectangle(_r(196, 30, 256, 56), fill=hair)
    # Face at the front (columns around 128).
    if ghost:
        for ex in (113, 143):
            d.ellipse(_r(ex - 8, 40, ex + 8, 56), fill=_dim(eye, 0.6))
            d.ellipse(_r(ex - 5, 43, ex + 5, 53), fill=eye)
        d.line([(116 * S, 67 * S), (122 * S, 63 * S), (128 * S, 67 * S), (134 * S, 63 * S), (140 * S, 67 * S)],
               fill=(30, 10, 40), width=2 * S)
    else:
        for ex in (114, 142):
            d.ellipse(_r(ex - 6, 42, ex + 6, 54), fill=(250, 250, 250))
            d.ellipse(_r(ex - 3, 44, ex + 4, 53), fill=(60, 80, 110) if ex < 128 else (60, 80, 110))
            d.ellipse(_r(ex - 1, 46, ex + 2, 51), fill=(15, 15, 20))
            d.line([((ex - 7) * S, 38 * S), ((ex + 6) * S, 37 * S)], fill=_dim(spec["hair"], 0.8), width=2 * S)
        for cx in (102, 154):
            d.ellipse(_r(cx - 7, 56, cx + 7, 64), fill=_dim(skin, 0.93) if False else (min(255, skin[0] + 10), int(skin[1] * 0.85), int(skin[2] * 0.85)))
        lips = spec.get("lips", _dim(skin, 0.7))
        d.chord(_r(118, 60, 138, 72), 0, 180, fill=lips)
        if spec.get("moustache"):
            d.ellipse(_r(112, 58, 127, 65), fill=spec["hair"])
            d.ellipse(_r(129, 58, 144, 65), fill=spec["hair"])
        if spec.get("beard"):
            d.chord(_r(92, 50, 164, 96), 0, 180, fill=spec["hair"])
            d.chord(_r(116, 62, 140, 74), 0, 180, fill=(150, 70, 60))
    # Body: neck at row 96, hem at row 191, the front at column 128.
    d.rectangle(_r(0, 96, 256, 192), fill=clothes)
    d.rectangle(_r(0, 96, 256, 100), fill=skin)
    if "dress" in spec:
        if spec.get("lace"):
            lace = spec["lace"] if not ghost else _dim(spec["lace"], 0.3)
            d.rectangle(_r(0, 100, 256, 110), fill=lace)
            for x in range(0, 256, 8):
                d.ellipse(_r(x, 106, x + 8, 114), fill=lace)
            for x in range(104, 156, 7):
                d.ellipse(_r(x, 116, x + 5, 121), fill=(250, 250, 245) if not ghost else (150, 255, 230))
        if spec.get("apron"):
            apron = spec["apron"] if not ghost else _dim(spec["apron"], 0.25)
            d.rectangle(_r(98, 128, 158, 192), fill=apron)
            d.rectangle(_r(0, 126, 256, 131), fill=apron)
        d.rectangle(_r(0, 186, 256, 192), fill=_dim(clothes, 0.75))
    else:
        shirt = clothes
        if spec.get("plaid"):
            for x in range(0, 256, 16):
                d.rectangle(_r(x, 96, x + 6, 160), fill=_dim(shirt, 0.45))
            for y in range(100, 160, 16):
                d.rectangle(_r(0, y, 256, y + 6), fill=_dim(shirt, 0.45))
            for x in (108, 148):
                d.rectangle(_r(x - 3, 100, x + 3, 160), fill=(60, 40, 25) if not ghost else (30, 20, 40))
        if spec.get("vest"):
            vest = spec["vest"] if not ghost else _dim(spec["vest"], 0.35)
            d.rectangle(_r(0, 104, 112, 160), fill=vest)
            d.rectangle(_r(144, 104, 256, 160), fill=vest)
            for y in range(112, 158, 10):
                d.ellipse(_r(125, y, 131, y + 6), fill=(200, 180, 90))
        if spec.get("overalls"):
            over = spec["overalls"] if not ghost else _dim(spec["overalls"], 0.35)
            d.rectangle(_r(100, 112, 156, 160), fill=over)
            for x in (104, 148):
                d.rectangle(_r(x - 3, 100, x + 3, 114), fill=over)
        d.rectangle(_r(0, 100, 256, 104), fill=_dim(shirt, 0.8))
        lower = spec["lower"] if not ghost else _dim(spec["lower"], 0.35)
        d.rectangle(_r(0, 160, 256, 192), fill=lower)
        d.rectangle(_r(0, 156, 256, 162), fill=(50, 35, 25) if not ghost else (20, 10, 30))
        d.rectangle(_r(122, 156, 134, 162), fill=(210, 190, 90))
    if ghost:
        # Glowing runes on the robes of the other world.
        for k, x in enumerate(range(12, 256, 32)):
            y = 120 + (k % 3) * 20
            d.line([(x * S, y * S), ((x + 8) * S, (y + 10) * S), ((x + 16) * S, y * S)], fill=ghost[1], width=2 * S)
    # Arms and hands; sleeves take the body's colour, cuffs a shade darker.
    sleeve = clothes if "dress" in spec else (spec.get("vest") and clothes) or clothes
    d.rectangle(_r(0, 192, 128, 224), fill=sleeve)
    d.rectangle(_r(0, 216, 128, 224), fill=_dim(sleeve, 0.75))
    if spec.get("plaid"):
        for x in range(0, 128, 16):
            d.rectangle(_r(x, 192, x + 6, 224), fill=_dim(sleeve, 0.45))
    d.rectangle(_r(128, 192, 192, 224), fill=skin)
    # Legs: stockings under a dress, trousers otherwise; shoes at the bottom.
    legs = spec.get("lower") or (_dim(spec["dress"], 0.5) if not ghost else (20, 15, 30))
    if spec.get("lower") and ghost:
        legs = _dim(spec["lower"], 0.35)
    d.rectangle(_r(0, 224, 128, 248), fill=legs)
    shoes = spec["shoes"] if not ghost else (15, 10, 20)
    d.rectangle(_r(0, 248, 128, 256), fill=shoes)
    d.rectangle(_r(128, 224, 192, 256), fill=shoes)
    return img


def _finish(img, seed):
    """Reduce to 256 and add a fabric grain and a soft top-lit shading."""
    small = img.resize((256, 256), Image.LANCZOS)
    px = np.asarray(small).astype(np.float64) / 255.0
    rng = generator(seed)
    grain = valueNoise(rng, (256, 256), 64) * 0.5 + valueNoise(rng, (256, 256), 128) * 0.5
    px = px * (0.9 + 0.2 * grain[..., None])
    rows = np.arange(256)
    shade = np.ones(256)
    body = (rows >= 96) & (rows < 192)
    shade[body] = 1.05 - 0.15 * (rows[body] - 96) / 96.0
    px = px * shade[:, None, None]
    return np.clip(px, 0.0, 1.0)


def textures():
    """name -> float RGB rows (top row first)."""
    out = {}
    for k, name in enumerate(ORDER):
        if name in PEOPLE:
            img = _paint(PEOPLE[name])
        else:
            base, skin, eye = GHOSTS[name]
            img = _paint(PEOPLE[base], ghost=(skin, eye))
        out[name] = _finish(img, 100 + k)
    return out
