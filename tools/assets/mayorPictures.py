"""The six intro pictures: the mayor of Lissmere tells the story, without words.

They fill the intro's 975 x 451.5 design box, so they are drawn at that shape and
stored at 1024 x 512 (stretched back by the drawing).
1 the mayor welcomes you to the town; 2 some townsfolk are not what they seem;
3 a sphere shows them as they are; 4 catch the marked ones: time is won;
5 but every sphere costs time; 6 the other world opens over the town: your turn.
"""
import math

from PIL import Image, ImageDraw, ImageFilter

DW, DH = 1950, 903          # twice the design box
OUT = (1024, 512)

SKY_DAY = ((120, 180, 235), (205, 230, 250))
SKY_NIGHT = ((18, 10, 45), (70, 30, 110))


def _sky(img, colors):
    d = ImageDraw.Draw(img)
    top, bottom = colors
    for y in range(DH):
        t = y / DH
        d.line([(0, y), (DW, y)], fill=tuple(int(top[k] * (1 - t) + bottom[k] * t) for k in range(3)))


def _town(d, night=False, ground=720):
    d.rectangle([0, ground, DW, DH], fill=(80, 130, 60) if not night else (30, 20, 60))
    houses = [(40, 160, 3), (230, 140, 2), (400, 180, 3), (1150, 150, 2), (1330, 190, 3), (1540, 140, 2),
              (1700, 200, 3)]
    for k, (x, w, storeys) in enumerate(houses):
        h = storeys * 95
        wall = [(235, 225, 200), (220, 170, 90), (180, 90, 70)][k % 3]
        roof = [(190, 80, 50), (80, 90, 110)][k % 2]
        if night:
            wall = tuple(int(c * 0.25) + (20, 10, 45)[i] for i, c in enumerate(wall))
            roof = (45, 20, 70)
        d.rectangle([x, ground - h, x + w, ground], fill=wall, outline=(40, 30, 30), width=4)
        d.polygon([(x - 18, ground - h), (x + w + 18, ground - h), (x + w / 2, ground - h - w * 0.55)],
                  fill=roof, outline=(40, 30, 30))
        for s in range(storeys):
            for wx in (x + w * 0.22, x + w * 0.62):
                y = ground - h + 25 + s * 95
                color = (90, 130, 170) if not night else (255, 190, 80)
                d.rectangle([wx, y, wx + w * 0.18, y + 50], fill=color, outline=(245, 240, 230), width=4)


def _townHall(d, x, ground, night=False):
    wall = (205, 195, 175) if not night else (50, 45, 80)
    d.rectangle([x, ground - 330, x + 420, ground], fill=wall, outline=(60, 50, 50), width=5)
    d.rectangle([x + 160, ground - 560, x + 260, ground], fill=wall, outline=(60, 50, 50), width=5)
    d.polygon([(x + 145, ground - 560), (x + 275, ground - 560), (x + 210, ground - 700)],
              fill=(80, 90, 110) if not night else (40, 25, 70))
    d.polygon([(x - 20, ground - 330), (x + 440, ground - 330), (x + 210, ground - 430)],
              fill=(80, 90, 110) if not night else (40, 25, 70))
    d.ellipse([x + 170, ground - 520, x + 250, ground - 440], fill=(250, 248, 235) if not night else (90, 255, 160),
              outline=(180, 140, 40), width=6)
    d.line([(x + 210, ground - 480), (x + 210, ground - 508)], fill=(20, 20, 20), width=6)
    d.line([(x + 210, ground - 480), (x + 232, ground - 480)], fill=(20, 20, 20), width=6)
    d.rectangle([x + 180, ground - 130, x + 240, ground], fill=(110, 60, 30))
    for wx in (x + 30, x + 90, x + 300, x + 360):
        d.rounded_rectangle([wx, ground - 270, wx + 40, ground - 160], 18,
                            fill=(90, 130, 170) if not night else (120, 240, 255), outline=(245, 240, 230), width=4)
    # Tricolour flag.
    d.line([(x + 210, ground - 700), (x + 210, ground - 800)], fill=(60, 50, 40), width=6)
    for k, c in enumerate(((40, 70, 160), (245, 245, 245), (200, 40, 40))):
        d.rectangle([x + 213 + k * 30, ground - 800, x + 243 + k * 30, ground - 750], fill=c)


def _mayor(d, x, ground, scale=1.0, arms=("down", "down"), mood="happy", night=False, holding=None):
    """The mayor: round, in a dark frock coat with the tricolour sash, bald with grey
    tufts, a big moustache. x is the middle of his feet."""
    s = scale

    def P(px, py):
        return (x + px * s, ground - py * s)

    coat = (40, 45, 80) if not night else (60, 40, 110)
    skin = (240, 200, 170) if not night else (190, 170, 230)
    outline = (25, 20, 30)
    # Legs and shoes.
    for lx in (-55, 25):
        d.rectangle([*P(lx, 150), *P(lx + 40, 10)], fill=(50, 50, 60), outline=outline, width=4)
        d.ellipse([*P(lx - 15, 30), *P(lx + 60, -5)], fill=(20, 20, 20))
    # Round body and the sash (blue, white, red from the shoulder to the hip).
    d.ellipse([*P(-150, 470), *P(150, 110)], fill=coat, outline=outline, width=5)
    for k, c in enumerate(((40, 70, 170), (245, 245, 245), (210, 40, 40))):
        off = k * 22
        d.polygon([P(-110 + off, 410), P(-80 + off, 420), P(130 + off * 0.2, 200 - off), P(100 + off * 0.2, 185 - off)],
                  fill=c)
    d.ellipse([*P(90, 215), *P(140, 160)], fill=(220, 180, 60))
    for by in (330, 270, 210):
        d.ellipse([*P(-8, by), *P(8, by - 16)], fill=(220, 190, 90))
    # Arms.
    for side, pose in ((-1, arms[0]), (1, arms[1])):
        sx, sy = 125 * side, 390
        if pose == "up":
            hx, hy = 210 * side, 610
        elif pose == "point":
            hx, hy = 330 * side, 430
        elif pose == "hold":
            hx, hy = 150 * side, 300
        else:
            hx, hy = 165 * side, 200
        d.line([P(sx, sy), P(hx, hy)], fill=coat, width=int(58 * s))
        d.ellipse([*P(hx - 30, hy + 30), *P(hx + 30, hy - 30)], fill=skin, outline=outline, width=4)
    # Head: bald crown, grey tufts, moustache, eyes by mood.
    d.ellipse([*P(-105, 650), *P(105, 440)], fill=skin, outline=outline, width=5)
    for side in (-1, 1):
        d.ellipse([*P(side * 95 - 25, 590), *P(side * 95 + 25, 520)], fill=(200, 200, 205))
    for side in (-1, 1):
        ex = side * 40
        if night:
            d.ellipse([*P(ex - 16, 580), *P(ex + 16, 550)], fill=(120, 255, 200))
        else:
            d.ellipse([*P(ex - 14, 582), *P(ex + 14, 550)], fill=(255, 255, 255), outline=outline, width=3)
            d.ellipse([*P(ex - 6, 574), *P(ex + 8, 556)], fill=(30, 30, 40))
        brow = 600 if mood != "worried" else 590
        tilt = 12 if mood == "worried" else -6
        d.line([P(ex - 22, brow - side * tilt / 2), P(ex + 22, brow + side * tilt / 2)], fill=(120, 120, 125),
               width=int(9 * s))
    d.ellipse([*P(-18, 545), *P(18, 505)], fill=(230, 160, 140))
    d.chord([*P(-80, 515), *P(0, 470)], 180, 360, fill=(150, 150, 155))
    d.chord([*P(0, 515), *P(80, 470)], 180, 360, fill=(150, 150, 155))
    if mood == "happy":
        d.arc([*P(-35, 490), *P(35, 450)], 20, 160, fill=outline, width=int(7 * s))
    elif mood == "worried":
        d.arc([*P(-30, 470), *P(30, 440)], 200, 340, fill=outline, width=int(7 * s))
        d.polygon([P(95, 640), P(80, 600), P(110, 600)], fill=(120, 200, 255))
    # The mayor's top hat.
    d.rectangle([*P(-75, 770), *P(75, 630)], fill=(30, 30, 35), outline=outline, width=4)
    d.rectangle([*P(-115, 650), *P(115, 625)], fill=(30, 30, 35), outline=outline, width=4)
    d.rectangle([*P(-75, 670), *P(75, 650)], fill=(200, 40, 40))


def _person(d, x, ground, color, ghost=False, marker=False, scale=1.0):
    s = scale

    def P(px, py):
        return (x + px * s, ground - py * s)

    skin = (235, 195, 160) if not ghost else (160, 140, 230)
    d.ellipse([*P(-60, 260), *P(60, 20)], fill=color if not ghost else (30, 20, 50), outline=(30, 25, 30), width=4)
    d.ellipse([*P(-50, 360), *P(50, 250)], fill=skin, outline=(30, 25, 30), width=4)
    for ex in (-18, 18):
        if ghost:
            d.ellipse([*P(ex - 11, 320), *P(ex + 11, 298)], fill=(120, 255, 220))
        else:
            d.ellipse([*P(ex - 6, 318), *P(ex + 6, 302)], fill=(30, 30, 40))
    if marker:
        d.polygon([P(-40, 470), P(40, 470), P(0, 400)], fill=(255, 200, 50), outline=(200, 100, 20))
        d.ellipse([*P(-60, 520), *P(60, 380)], outline=(255, 210, 60), width=int(8 * s))


def _sphere(img, cx, cy, r, inner=None):
    """A violet sphere with a glowing rim over the picture."""
    mask = Image.new("L", (DW, DH), 0)
    ImageDraw.Draw(mask).ellipse([cx - r, cy - r, cx + r, cy + r], fill=255)
    tint = Image.new("RGB", (DW, DH), (120, 40, 190))
    inside = Image.blend(img, tint, 0.45)
    if inner is not None:
        inside = inner
    img.paste(inside, (0, 0), mask)
    ring = Image.new("L", (DW, DH), 0)
    ImageDraw.Draw(ring).ellipse([cx - r, cy - r, cx + r, cy + r], outline=255, width=14)
    glow = ring.filter(ImageFilter.GaussianBlur(10))
    img.paste(Image.new("RGB", (DW, DH), (230, 150, 255)), (0, 0), glow)
    img.paste(Image.new("RGB", (DW, DH), (255, 230, 255)), (0, 0), ring)


def _bubble(d, x, y, w, h, tail):
    d.rounded_rectangle([x, y, x + w, y + h], 40, fill=(255, 255, 250), outline=(30, 30, 30), width=6)
    d.polygon([(x + w * 0.25, y + h - 3), (x + w * 0.45, y + h - 3), tail], fill=(255, 255, 250), outline=(30, 30, 30))
    d.line([(x + w * 0.25 + 4, y + h - 3), (x + w * 0.45 - 4, y + h - 3)], fill=(255, 255, 250), width=8)


def _hourglass(d, x, y, s, sand=(230, 190, 90)):
    d.rectangle([x - 70 * s, y - 120 * s, x + 70 * s, y - 100 * s], fill=(120, 70, 30))
    d.rectangle([x - 70 * s, y + 100 * s, x + 70 * s, y + 120 * s], fill=(120, 70, 30))
    d.polygon([(x - 55 * s, y - 100 * s), (x + 55 * s, y - 100 * s), (x, y), (x + 55 * s, y + 100 * s),
               (x - 55 * s, y + 100 * s), (x, y)], fill=(220, 235, 245), outline=(60, 60, 60))
    d.polygon([(x - 30 * s, y - 45 * s), (x + 30 * s, y - 45 * s), (x, y)], fill=sand)
    d.polygon([(x - 50 * s, y + 100 * s), (x + 50 * s, y + 100 * s), (x, y + 50 * s)], fill=sand)
    d.line([(x, y), (x, y + 90 * s)], fill=sand, width=int(5 * s))


def _frame(img):
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, DW - 1, DH - 1], outline=(60, 40, 30), width=22)
    d.rectangle([22, 22, DW - 23, DH - 23], outline=(230, 200, 140), width=6)


def _picture(page):
    night = page == 6
    img = Image.new("RGB", (DW, DH))
    _sky(img, SKY_NIGHT if night else SKY_DAY)
    d = ImageDraw.Draw(img)
    ground = 760
    if not night:
        d.ellipse([1700, 60, 1840, 200], fill=(255, 230, 120))
    else:
        for k in range(40):
            sx, sy = (k * 397) % DW, (k * 211) % 500
            d.ellipse([sx, sy, sx + 6, sy + 6], fill=(255, 240, 255))
    _town(d, night, ground)
    if page == 1:
        _townHall(d, 1180, ground)
        _mayor(d, 560, ground + 110, 0.95, arms=("down", "up"))
        _bubble(d, 760, 120, 300, 200, (700, 330))
        # A little house and a heart: welcome to our town.
        d.polygon([(830, 260), (910, 190), (990, 260)], fill=(190, 80, 50))
        d.rectangle([850, 260, 970, 300], fill=(235, 225, 200))
        d.ellipse([915, 140, 955, 180], fill=(220, 50, 70))
    elif page == 2:
        _mayor(d, 430, ground + 110, 0.95, arms=("hold", "point"), mood="worried")
        for k, (px, c) in enumerate(((900, (70, 110, 170)), (1120, (160, 60, 70)), (1340, (60, 130, 100)),
                                      (1560, (110, 60, 130)))):
            _person(d, px, ground + 100, c, scale=1.0)
        glow = Image.new("L", (DW, DH), 0)
        ImageDraw.Draw(glow).ellipse([1230, 380, 1450, 880], fill=255)
        img.paste(Image.new("RGB", (DW, DH), (150, 70, 210)), (0, 0), glow.filter(ImageFilter.GaussianBlur(40)).point(lambda v: v // 2))
        d = ImageDraw.Draw(img)
        _person(d, 1340, ground + 100, (60, 130, 100), scale=1.0)
        _bubble(d, 640, 110, 260, 200, (560, 330))
        d.rectangle([752, 140, 788, 240], fill=(200, 40, 40))
        d.ellipse([750, 255, 790, 295], fill=(200, 40, 40))
    elif page == 3:
        _mayor(d, 400, ground + 110, 0.95, arms=("down", "point"))
        for px, c in ((1000, (70, 110, 170)), (1500, (160, 60, 70))):
            _person(d, px, ground + 100, c)
        ghostPic = img.copy()
        gd = ImageDraw.Draw(ghostPic)
        gd.rectangle([0, 0, DW, DH], fill=(30, 15, 60))
        _town(gd, True, ground)
        _person(gd, 1000, ground + 100, (70, 110, 170), ghost=True)
        _sphere(img, 1000, 520, 330, ghostPic)
        d = ImageDraw.Draw(img)
        d.line([(735, 500), (690, 420)], fill=(90, 60, 30), width=26)
    elif page == 4:
        night_inside = img.copy()
        gd = ImageDraw.Draw(night_inside)
        gd.rectangle([0, 0, DW, DH], fill=(30, 15, 60))
        _town(gd, True, ground)
        _person(gd, 1150, ground + 100, (70, 110, 170), ghost=True, marker=True)
        _sphere(img, 1150, 540, 360, night_inside)
        d = ImageDraw.Draw(img)
        _mayor(d, 420, ground + 110, 0.95, arms=("up", "point"))
        _hourglass(d, 1650, 330, 1.1)
        d.rectangle([1560, 150, 1600, 270], fill=(40, 170, 60))
        d.rectangle([1520, 190, 1640, 230], fill=(40, 170, 60))
    elif page == 5:
        _mayor(d, 420, ground + 110, 0.95, arms=("hold", "point"), mood="worried")
        _hourglass(d, 1000, 420, 1.8)
        for k, (cx, cy) in enumerate(((1420, 330), (1640, 520))):
            _sphere(img, cx, cy, 120)
        d = ImageDraw.Draw(img)
        d.rectangle([1480, 120, 1600, 160], fill=(210, 40, 40))
    else:
        _sphere(img, DW // 2, 560, 760)
        d = ImageDraw.Draw(img)
        _mayor(d, 980, ground + 110, 0.95, arms=("up", "up"), night=True)
        for k, px in enumerate((360, 620, 1360, 1620)):
            _person(d, px, ground + 100, (70, 110, 170), ghost=k % 2 == 0, marker=k == 2)
    _frame(img)
    return img.resize(OUT, Image.LANCZOS)


def pictures():
    return [_picture(page) for page in range(1, 7)]
