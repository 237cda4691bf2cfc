#!/usr/bin/python3
"""Checks the running program's window at one density setting against its screenshot.

Usage: hidpi_layout.py SCREENSHOT WIDTHxHEIGHT TEXT_SCALE LEAST_SCALE LARGEST_SCALE

SCREENSHOT and WIDTHxHEIGHT are the window's, in screen pixels. The controls' bounds come from
the accessibility tree, in the program's own pixels: the ratio of the two window widths is the
screen's pixel ratio. Checked: the window grew by LEAST_SCALE .. LARGEST_SCALE from the stored
632 x 452; every control lies inside it, and none overlaps another except a heading in its
frame; list rows are as tall as a line of their text and as wide as their longest entries;
and each heading, indicator and button caption is drawn whole, as wide as the same text set
independently at TEXT_SCALE times its stored pixel size.
"""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import children, extents, main_window, role as role_of  # noqa: E402

STORED_CLIENT = (632, 452)
FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
# The stored pixel heights: the indicators and the result heading are larger than the form's.
LARGE_TEXT = ("Выбрано", "->", "Cпособы", "Способы")
FORM_PIXELS, LARGE_PIXELS = 11, 13
# Darker grey levels than this are text: black and blue captions on light grey, not the frames
# nor the focus ring.
INK = 80
# The shown labels and buttons of the window as the test leaves it: five labels, three buttons.
MEASURED_LEAST = 8


def read_image(source, *convert_args):
    """An image through ImageMagick as grey levels: (width, height, rows)."""
    data = subprocess.run(["convert", *convert_args, source, "-colorspace", "Gray", "-depth", "8",
                           "pgm:-"], check=True, capture_output=True).stdout
    magic, width, height, maximum, pixels = data.split(maxsplit=4)
    assert magic == b"P5" and maximum == b"255"
    width, height = int(width), int(height)
    return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]


def ink_box(rows, left=0, top=0, right=None, bottom=None):
    """The bounds (left, top, right, bottom; right and bottom exclusive) of the text's pixels."""
    right = len(rows[0]) if right is None else right
    bottom = len(rows) if bottom is None else bottom
    xs, ys = [], []
    for y in range(max(0, top), min(bottom, len(rows))):
        for x in range(max(0, left), min(right, len(rows[0]))):
            if rows[y][x] < INK:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def reference_width(text, pixels):
    """How wide the text's ink is when set alone in the same font at that pixel size."""
    _, _, rows = read_image("label:" + text, "-background", "white", "-fill", "black",
                            "-font", FONT, "-density", "72", "-pointsize", "%.2f" % pixels)
    box = ink_box(rows)
    return box[2] - box[0]


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and
            inner[0] + inner[2] <= outer[0] + outer[2] and inner[1] + inner[3] <= outer[1] + outer[3])


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def main():
    shot, size, text_scale, least, largest = sys.argv[1:6]
    device_size = tuple(int(v) for v in size.split("x"))
    text_scale, least, largest = float(text_scale), float(least), float(largest)
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    for device, stored in zip(device_size, STORED_CLIENT):
        check(least * stored - 1 <= device <= largest * stored + 1,
              "window %s is not %s..%s times %s" % (size, least, largest, STORED_CLIENT))

    _, window = main_window()
    window_box = extents(window)
    ratio = device_size[0] / window_box[2]
    controls = []
    for control in children(window):
        control.clearCache()
        if control.getState().contains(pyatspi.STATE_SHOWING):
            controls.append((role_of(control), control.name, extents(control), control))
    origin = window_box[:2]

    def local(box):
        return box[0] - origin[0], box[1] - origin[1], box[2], box[3]

    whole = (0, 0, window_box[2], window_box[3])
    frames = [local(box) for role, _, box, _ in controls if role == "frame"]
    for role, name, box, _ in controls:
        check(inside(local(box), whole), "%s %r at %s leaves the window" % (role, name, local(box)))
    for i, (role_a, name_a, a, _) in enumerate(controls):
        for role_b, name_b, b, _ in controls[i + 1:]:
            pair = {role_a, role_b}
            if pair == {"label", "frame"} and (inside(a, b) or inside(b, a)):
                continue
            check(not overlap(a, b),
                  "%s %r %s overlaps %s %r %s" % (role_a, name_a, a, role_b, name_b, b))
    for role, name, box, _ in controls:
        if role == "label":
            check(any(inside(local(box), frame) for frame in frames),
                  "label %r %s is not inside its frame" % (name, local(box)))

    check(sum(role == "frame" for role, _, _, _ in controls) >= 3, "no frames among %s"
          % sorted({role for role, _, _, _ in controls}))
    lists_checked = 0
    line_height = next(box[3] for role, name, box, _ in controls
                       if role == "label" and name == "Что надо изменить?")
    for role, name, _, control in controls:
        if role != "list" or not control.childCount:
            continue
        row = extents(control.getChildAtIndex(0))
        check(row[3] >= line_height,
              "rows of %r are %d high, a line of text %d" % (name, row[3], line_height))
        # The longest entries fit across the row, which has no horizontal scroll bar.
        lists_checked += 1
        texts = [control.getChildAtIndex(i).name for i in range(control.childCount)]
        for text in sorted(texts, key=len)[-3:]:
            needed = reference_width(text, FORM_PIXELS * text_scale) / ratio
            check(needed <= row[2], "%r needs %d pixels, its row in %r has %d"
                  % (text, needed, name, row[2]))

    widths_checked = 0
    check(lists_checked >= 2, "rows checked in %d lists, expected both" % lists_checked)
    width, height, rows = read_image(shot)
    check((width, height) == device_size, "screenshot %dx%d, window %s" % (width, height, size))
    for role, name, box, _ in controls:
        if role not in ("label", "push button"):
            continue
        left, top, w, h = (round(v * ratio) for v in local(box))
        # A label's text is looked for in its frame up to its neighbours there, so that text
        # drawn past the label shows.
        if role == "label":
            frame = next((f for f in frames if inside(local(box), f)), None)
            if frame is None:
                continue  # already told
            neighbours = [local(b) for r, _, b, _ in controls
                          if r == "label" and b != box and inside(local(b), frame)]
            from_x = max([frame[0]] + [n[0] + n[2] for n in neighbours if n[0] < local(box)[0]])
            to_x = min([frame[0] + frame[2]] + [n[0] for n in neighbours if n[0] > local(box)[0]])
            area = (round(from_x * ratio) + 2, round(frame[1] * ratio) + 2,
                    round(to_x * ratio) - 2, round((frame[1] + frame[3]) * ratio) - 2)
        else:
            inset = round(3 * ratio)  # inside the button's frame
            area = (left + inset, top + inset, left + w - inset, top + h - inset)
        found = ink_box(rows, *area)
        if found is None:
            failures.append("no text drawn for %s %r" % (role, name))
            continue
        if role == "label":
            check(left - 1 <= found[0] and found[2] <= left + w + 1,
                  "%r is drawn at x %d..%d, its label spans %d..%d"
                  % (name, found[0], found[2], left, left + w))
        pixels = (LARGE_PIXELS if name.startswith(LARGE_TEXT) else FORM_PIXELS) * text_scale
        expected = reference_width(name.strip(), pixels)
        drawn = found[2] - found[0]
        check(0.95 * expected <= drawn <= 1.06 * expected,
              "%s %r: text %d pixels wide, %d when set alone" % (role, name, drawn, expected))
        print("%-12s %-40r drawn %4d  alone %4d" % (role, name, drawn, expected))
        widths_checked += 1
    # A run that found no text to measure (a role named otherwise, say) has shown nothing.
    check(widths_checked >= MEASURED_LEAST,
          "text widths checked for %d labels and buttons, expected at least %d"
          % (widths_checked, MEASURED_LEAST))

    for failure in failures:
        print("FAIL:", failure)
    print("window %s, pixel ratio %.2f: %s"
          % (size, ratio, "%d failures" % len(failures) if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
