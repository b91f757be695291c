"""Screenshots as plain pixel arrays, read from ImageMagick's PPM output."""


class Image:
    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb  # width * height * 3 bytes, row by row

    @classmethod
    def from_ppm(cls, data):
        fields = []
        at = 0
        # P6 header: magic, width, height, maximum value, each after white space and comments.
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at) + 1
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        at += 1
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError(f"not an 8-bit binary PPM: {fields!r}")
        width, height = int(fields[1]), int(fields[2])
        rgb = data[at:at + width * height * 3]
        if len(rgb) != width * height * 3:
            raise ValueError("PPM cut short")
        return cls(width, height, rgb)

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def crop(self, x, y, width, height):
        """The part inside the rectangle, clipped to the image."""
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + width, self.width), min(y + height, self.height)
        rows = [self.rgb[(row * self.width + x0) * 3:(row * self.width + x1) * 3]
                for row in range(y0, y1)]
        return Image(max(x1 - x0, 0), max(y1 - y0, 0), b"".join(rows))

    def pixels(self):
        rgb = self.rgb
        return (tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3))

    def count(self, predicate):
        return sum(1 for p in self.pixels() if predicate(p))

    def rows_with(self, predicate, minimum=1):
        """Indices of the rows that hold at least `minimum` pixels matching the predicate."""
        found = []
        stride = self.width * 3
        for row in range(self.height):
            line = self.rgb[row * stride:(row + 1) * stride]
            hits = sum(1 for i in range(0, stride, 3) if predicate(tuple(line[i:i + 3])))
            if hits >= minimum:
                found.append(row)
        return found


def is_green(p):
    r, g, b = p
    return g >= 160 and r <= 100 and b <= 100


def is_black(p):
    return max(p) <= 40


def is_ink(p):
    """Dark text or drawing on a light dialog background."""
    return max(p) < 100


def bands(rows):
    """Runs of consecutive row indices, as (first, last) pairs."""
    runs = []
    for row in rows:
        if runs and row == runs[-1][1] + 1:
            runs[-1] = (runs[-1][0], row)
        else:
            runs.append((row, row))
    return runs


def write_ppm(image, path):
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (image.width, image.height))
        out.write(image.rgb)
