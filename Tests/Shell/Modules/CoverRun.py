"""Opens the disc cover while the demo runs, by script, and checks what a player would see and hear.

    python3 CoverRun.py NUXHOST FOLDER OPEN CLOSE FRAMES [UNCOUNTED]

Runs the demo twice in FOLDER, headless: undisturbed for FRAMES retraces, and with the cover open from retrace OPEN
to retrace CLOSE, for as many retraces more as the cover stood open. While it stands, the picture must show the
disc-error box with the cover's message (a half-transparent dark red box, white border, its text on the first four
of its six lines) and the sound must be silent; once it has closed, the sound must come back and the run must say
every line that the undisturbed run says, in the same order, but those matching the regular expression UNCOUNTED:
nothing was lost.
"""

import math
import re
import struct
import subprocess
import sys
import wave
import zlib
from pathlib import Path

RETRACES_A_SECOND = 60
SPIN_UP_SECONDS = 0.25  # the drive's, after the cover closes
SETTLE_SECONDS = 0.1  # the end of frame at which the box goes up, and the mixer's frame ahead


def fail(message):
    print(message)
    sys.exit(1)


def run(nuxhost, folder, frames, script_lines):
    folder.mkdir(parents=True, exist_ok=True)
    script = folder / "script.txt"
    script.write_text("".join(line + "\n" for line in script_lines))
    arguments = [nuxhost, "--headless", "--frames", str(frames), "--script", str(script), "--wav", "run.wav"]
    done = subprocess.run(arguments, cwd=folder, capture_output=True, text=True, timeout=900)
    output = done.stdout + done.stderr
    if done.returncode != 0:
        fail(f"{' '.join(arguments)} ends with {done.returncode}:\n{output}")
    return output.splitlines()


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB picture without interlacing, as the stand-in saves."""
    data = path.read_bytes()
    chunks = {}
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        chunks[kind] = chunks.get(kind, b"") + data[at + 8 : at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or colour != 2:
        fail(f"{path} is not 8-bit RGB")
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * 3
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up = previous[x]
            up_left = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - up_left
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - up_left), 2, up_left))
                line[x] = (line[x] + nearest[2]) & 0xFF
        rows.append([tuple(line[x : x + 3]) for x in range(0, stride, 3)])
        previous = line
    return width, height, rows


def is_white(pixel):
    return min(pixel) >= 0xF0


def check_box(path):
    width, height, rows = read_png(path)
    middle = rows[height // 2]
    border = [x for x in range(width) if is_white(middle[x]) and not is_white(middle[x - 1])]
    if len(border) < 2:
        fail(f"{path}: no box border on the middle line")
    left, right = border[0], max(x for x in range(width) if is_white(middle[x]))
    if abs(left + right - width) > 4:
        fail(f"{path}: the box from {left} to {right} is not centred on {width}")
    column = [rows[y][left] for y in range(height)]
    top = min(y for y in range(height) if is_white(column[y]))
    bottom = max(y for y in range(height) if is_white(column[y]))
    if abs(top + bottom - height) > 4:
        fail(f"{path}: the box from line {top} to {bottom} is not centred on {height}")
    # Inside, the box's dark red (0x50, 0, 0) at half cover over what lies beside it.
    behind, inside = middle[left - 4], middle[left + 4]
    for channel, red in enumerate((0x50, 0, 0)):
        if abs(inside[channel] - (behind[channel] + red) / 2) > 3:
            fail(f"{path}: inside the box {inside} is not half dark red over {behind}")
    # Seven steps high, with a line of text a step: the cover's message fills the first four lines of six.
    step = (bottom - top) / 7
    bands = []
    for y in range(top + 2, bottom - 1):
        if any(is_white(rows[y][x]) for x in range(left + 2, right - 1)):
            if bands and bands[-1][1] == y - 1:
                bands[-1][1] = y
            else:
                bands.append([y, y])
    if len(bands) != 4 or bands[-1][1] > top + 5 * step:
        fail(f"{path}: text on the lines {bands} of a box from {top} to {bottom}, not on its first four of six")


def loudness(path, run_seconds, first_second, last_second):
    """The root mean square of the sound from `first_second` to `last_second` of a run of `run_seconds`, each side
    about its own mean: a paused voice holds the level it had, which is heard as nothing. The file begins when the
    game starts the sound, and ends with the run."""
    with wave.open(str(path)) as sound:
        rate = sound.getframerate()
        start = run_seconds - sound.getnframes() / rate
        first = max(0, int((first_second - start) * rate))
        last = max(first, int((last_second - start) * rate))
        sound.setpos(min(first, sound.getnframes()))
        frames = sound.readframes(last - first)
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    power = 0.0
    for side in (samples[0::2], samples[1::2]):
        mean = sum(side) / max(1, len(side))
        power += sum((sample - mean) ** 2 for sample in side)
    return math.sqrt(power / max(1, len(samples)))


def main():
    nuxhost, folder = sys.argv[1], Path(sys.argv[2])
    open_retrace, close_retrace, frames = (int(argument) for argument in sys.argv[3:6])
    shown = (open_retrace + close_retrace) // 2

    expected = run(nuxhost, folder / "undisturbed", frames, [])
    script = [f"{open_retrace} cover open", f"{shown} screenshot open.png", f"{close_retrace} cover close"]
    said = run(nuxhost, folder / "cover", frames + close_retrace - open_retrace, script)

    check_box(folder / "cover" / "open.png")
    opened, closed = open_retrace / RETRACES_A_SECOND, close_retrace / RETRACES_A_SECOND
    undisturbed_seconds = frames / RETRACES_A_SECOND
    cover_seconds = undisturbed_seconds + closed - opened
    playing = loudness(folder / "undisturbed" / "run.wav", undisturbed_seconds, opened, closed)
    silent = loudness(folder / "cover" / "run.wav", cover_seconds, opened + SETTLE_SECONDS, closed)
    back_from = closed + SPIN_UP_SECONDS + SETTLE_SECONDS
    back = loudness(folder / "cover" / "run.wav", cover_seconds, back_from, back_from + 1)
    if playing > 0 and silent > playing / 100:
        fail(f"with the cover open the sound is {silent:.0f} loud, where it plays at {playing:.0f}")
    if back < playing / 4:
        fail(f"after the cover closed the sound is {back:.0f} loud, where it plays at {playing:.0f}")
    if len(sys.argv) > 6:
        uncounted = re.compile(sys.argv[6])
        expected = [line for line in expected if not uncounted.search(line)]
        said = [line for line in said if not uncounted.search(line)]
    if said[: len(expected)] != expected:
        fail("with the cover opened and closed, the run says\n" + "\n".join(said) + "\nand undisturbed\n" + "\n".join(expected))
    print(f"The box showed, the sound fell from {playing:.0f} to {silent:.0f} and came back at {back:.0f}, and the run went on")


main()
