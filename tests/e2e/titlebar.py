"""The window's own title bar on a compositor that leaves decorations to the client, read
from the screen: where the window's border and bar are, and which glyphs the bar shows."""

from program import CLIENT_WIDTH, STRIP

# The window's border, and the frame round the strip (inside the strip's rectangle).
BORDER = 1
STRIP_FRAME = 2
# The glyphs' square: the close cross spans it corner to corner, the minimize bar lies
# along its bottom edge.
GLYPH = 9
CLOSE_CROSS = frozenset({(i, i) for i in range(GLYPH)} | {(i, GLYPH - 1 - i) for i in range(GLYPH)})
MINIMIZE_BAR = frozenset((i, 0) for i in range(GLYPH))


class Glyph:
    """Pixels unlike the bar's face, as offsets from their bounding box's top-left corner."""

    def __init__(self, points):
        self.left = min(x for x, _ in points)
        self.top = min(y for _, y in points)
        self.shape = frozenset((x - self.left, y - self.top) for x, y in points)
        self.width = max(x for x, _ in points) - self.left + 1
        self.height = max(y for _, y in points) - self.top + 1

    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2

    def __repr__(self):
        return f"<glyph {self.width}x{self.height} at ({self.left}, {self.top}), {len(self.shape)} px>"


class TitleBar:
    def __init__(self, left, top, width, height, bar_rows):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.bar_rows = bar_rows  # (first, last) rows of the bar's face

    def box(self):
        return self.left, self.top, self.width, self.height

    def right(self):
        return self.left + self.width - 1

    def middle_row(self):
        return (self.bar_rows[0] + self.bar_rows[1]) // 2

    def glyphs_in_right_half(self, image):
        """What the bar shows right of its middle, each thing seen as one glyph: runs of
        columns holding pixels unlike the bar's face, apart by at least two columns."""
        first, last = self.bar_rows
        face = image.pixel(self.left + self.width // 2, first)
        columns = {}
        for x in range(self.left + self.width // 2, self.right()):
            hits = [(x, y) for y in range(first, last + 1) if image.pixel(x, y) != face]
            if hits:
                columns[x] = hits
        glyphs, current, previous = [], [], None
        for x in sorted(columns):
            if previous is not None and x - previous > 2:
                glyphs.append(Glyph(current))
                current = []
            current += columns[x]
            previous = x
        if current:
            glyphs.append(Glyph(current))
        return glyphs


def find_title_bar(image, strip):
    """The window round the strip whose top-left corner is `strip`: its border, one colour
    all round, and its bar's face below the top edge; None while they do not show so."""
    sx, sy = strip
    left = sx - STRIP[0] - STRIP_FRAME - BORDER
    width = CLIENT_WIDTH + 2 * BORDER
    right = left + width - 1
    if left < 0 or right >= image.width:
        return None
    border = image.pixel(left, sy)
    top = sy
    while top > 0 and image.pixel(left, top - 1) == border:
        top -= 1
    bottom = sy
    while bottom + 1 < image.height and image.pixel(left, bottom + 1) == border:
        bottom += 1
    edges = [(x, top) for x in range(left, right + 1)] + [(x, bottom) for x in range(left, right + 1)]
    edges += [(right, y) for y in range(top, bottom + 1)]
    if any(image.pixel(x, y) != border for x, y in edges):
        return None
    face_x = left + width // 2
    face = image.pixel(face_x, top + BORDER)
    last = top + BORDER
    while last + 1 < bottom and image.pixel(face_x, last + 1) == face:
        last += 1
    return TitleBar(left, top, width, bottom - top + 1, (top + BORDER, last))
