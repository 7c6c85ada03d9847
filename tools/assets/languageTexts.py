"""The game's texts in English and French, and the check that each fits where it is drawn.

Text i of a language file (1 to 10) is drawn by the game at 1280 x 720 with the game
font at 36 pixels (720 / 20 lines per screen) in a block of the size listed here.
"""
import io
import re

from PIL import ImageFont

TEXTS = {
    "en": [
        "Start",                                                   # 1 menu button
        "Back to menu",                                            # 2 end screen button
        "Continue",                                                # 3 intro and pause button
        "Time played: %d s",                                       # 4 seconds played
        "Countdown: %d",                                           # 5 steps left
        "Catch the marked ones to win time; each sphere costs some.",  # 6 menu, third line
        "Click the town to open a sphere onto the other world.",   # 7 menu, second line
        "Some people of Lissmere are not what they seem.",         # 8 menu, first line
        "Just an ordinary townsperson. Look for the marked ones!", # 9 unmarked person clicked
        "Time is up!",                                             # 10 end screen
    ],
    "fr": [
        "Commencer",
        "Au menu",
        "Continuer",
        "Temps de jeu\u00a0: %d s",
        "Compte à rebours\u00a0: %d",
        "Attrapez les marqués pour gagner du temps\u00a0; chaque sphère en coûte.",
        "Cliquez sur la ville pour ouvrir une sphère sur l’autre monde.",
        "Au cœur de Lissmere, certains ne sont pas ce qu’ils semblent.",
        "Un simple habitant. Cherchez plutôt ceux qui sont marqués\u00a0!",
        "Le temps est écoulé\u00a0!",
    ],
}

# Text number -> the blocks it is drawn in: (width, height) at 1280 x 720, and the
# value its "%d" takes at the widest (countdown 6000 plus bonuses, minutes of play).
BLOCKS = {
    1: [(230, 40)],
    2: [(230, 40)],
    3: [(230, 40), (180, 40)],
    4: [(600, 100), (600, 50)],
    5: [(600, 100)],
    6: [(600, 100)],
    7: [(600, 100)],
    8: [(600, 100)],
    9: [(600, 100)],
    10: [(600, 50)],
}
WIDEST_NUMBER = {4: 99999, 5: -99999}
PIXEL_SIZE = 36


def drawnText(number, text):
    if number in WIDEST_NUMBER:
        return text.replace("%d", str(WIDEST_NUMBER[number]))
    return text


def codePointSet(texts):
    """The code points the texts draw, ascending; the "%d" conversions draw digits instead."""
    points = set()
    for text in texts:
        points.update(ord(c) for c in text.replace("%d", ""))
    return sorted(points)


def wrapLines(font, text, width):
    """Lines as the game's word wrap makes them: a line ends before the glyph whose
    bitmap would pass the block's width, and breaks at the last space in it."""
    lines, line, pen = [], [], 0
    i = 0
    while i < len(text):
        c = text[i]
        left, _, right, _ = font.getbbox(c)
        if line and pen + (right - left) > width:
            spaces = [j for j in range(1, len(line)) if line[j] == " "]
            if not spaces:
                raise ValueError("no space to break %r in %d pixels" % (text, width))
            j = spaces[-1]
            lines.append("".join(line[:j]))
            rest = line[j + 1:]
            line, pen = [], 0
            for r in rest:
                line.append(r)
                pen += int(font.getlength(r))
            continue
        line.append(c)
        pen += int(font.getlength(c))
        i += 1
    lines.append("".join(line))
    return lines


def fitProblems(ttfBytes):
    """Every way a text breaks its block, as readable lines; empty when all fit."""
    font = ImageFont.truetype(io.BytesIO(ttfBytes), PIXEL_SIZE)
    lineHeight = sum(font.getmetrics())
    problems = []
    for language, texts in TEXTS.items():
        for number, text in enumerate(texts, 1):
            if number in (4, 5):
                if len(re.findall(r"%", text)) != 1 or text.count("%d") != 1:
                    problems.append("%s text %d must hold exactly one %%d" % (language, number))
            elif "%" in text:
                problems.append("%s text %d must hold no conversion" % (language, number))
            if "\n" in text or "\r" in text:
                problems.append("%s text %d holds a line break" % (language, number))
            shown = drawnText(number, text)
            for width, height in BLOCKS[number]:
                try:
                    wrapped = wrapLines(font, shown, width)
                except ValueError as error:
                    problems.append("%s text %d: %s" % (language, number, error))
                    continue
                # The first baseline lies one em under the block's top, each next one a
                # line height lower; every line's lowest pixel must stay in the block.
                for k, line in enumerate(wrapped):
                    baseline = height - PIXEL_SIZE - k * lineHeight
                    below = font.getbbox(line, anchor="ls")[3]
                    if below > baseline:
                        problems.append("%s text %d does not fit %d x %d: %r"
                                        % (language, number, width, height, wrapped))
                        break
    return problems
