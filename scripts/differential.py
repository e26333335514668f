#!/usr/bin/env python3
"""Plays the same random headless games on two builds and compares them.

    scripts/differential.py BASE_BUILD NEW_BUILD [--games N] [--seed S]
                            [--starts DIR | --golden-starts] [--jobs J] [--keep DIR]

Each game starts from a game folder (the build's own build/game/, with the
save file of one of the start folders laid over it when --starts names a
folder of them: one sub-folder a start, holding the files to lay over; with
--golden-starts they are the folders the golden runs leave, rebuilt from
tests/golden/*.expected),
plays a script of random keys, clicks and waits through
BUILD/vorlanis-headless on a fixed clock, and takes grid captures along the
way and a screenshot at the end. A game's result is the exit code, the
runner's output, every grid capture, every screenshot's pixels (as decoded:
two builds that deflate the same picture otherwise are alike), the sound log
and every file of the folder afterwards; the two builds must give the same
result for every game. Each game that differs is printed with what differs,
and its script and start files are left to replay in --keep DIR, or else in
a temporary folder that stays only when a game differs; nothing else is
left behind. Exit code 0 when every game matched, 1 otherwise.
"""
import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

CLOCK = "26/12/12 10:00:00"

# Keys the game's screens answer, weighted towards the menu letters and
# digits; the others keep the typed lines and the odd screens honest.
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
# The walk steps with 8 (forward), 4 and 6 (turns) and 2; 9 saves and quits
# in town, which would end most games early.
DIGITS = "0112233445566778888888884466229"
NAMED = ["Enter", "Esc", "Up", "Down", "Left", "Right", "Backspace", "Tab", "Home", "End",
         "PageUp", "PageDown", "Insert", "Delete"]


def random_script(rng, steps):
    # Most games take the party into the labyrinth first (from the town: the
    # entrance, its first choice, out of the camp, no map), where the fights,
    # the chests and the spells are.
    lines = ["type 7", "type 0", "click 500 415", "type n"] if rng.random() < 0.6 else []
    for i in range(steps):
        r = rng.random()
        if r < 0.15:
            lines.append("type " + rng.choice(LETTERS + LETTERS.lower()))
        elif r < 0.55:
            lines.append("type " + rng.choice(DIGITS))
        elif r < 0.75:
            lines.append("key " + rng.choice(["Enter", "Enter", "Esc"] + NAMED))
        elif r < 0.80:
            lines.append("type " + rng.choice(["Y", "N", "+", "-", " ", "?", "."]))
        elif r < 0.90:
            lines.append("click %d %d" % (rng.randrange(640), rng.randrange(432)))
        elif r < 0.95:
            lines.append("wait %d" % rng.choice([1, 10, 50, 100, 300]))
        else:
            lines.append("key %d" % rng.randrange(256))
        if i % 25 == 24:
            lines.append("grid @/g%03d.txt" % i)
    lines.append("grid @/end.txt")
    lines.append("shot @/end.png")
    return "\n".join(lines) + "\n"


def png_pixels(data):
    """A PNG file's picture as (width, height, RGBA bytes), whatever its colour
    type, filters and deflate; 8-bit pictures without interlace, as the
    runner writes them."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, palette, alpha = 8, [], b"", b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace != 0:
        raise ValueError("a PNG of depth %d, interlace %d" % (depth, interlace))
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, prev))
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError("row filter %d" % kind)
        rows.append(bytes(row))
        prev = row
    pixels = b"".join(rows)
    if colour == 6:
        return width, height, pixels
    out = bytearray(width * height * 4)
    for i in range(width * height):
        if colour == 2:
            r, g, b = pixels[3 * i:3 * i + 3]
            a = 255
        elif colour == 3:
            k = pixels[i]
            r, g, b = palette[3 * k:3 * k + 3]
            a = alpha[k] if k < len(alpha) else 255
        else:
            r = g = b = pixels[channels * i]
            a = pixels[channels * i + 1] if colour == 4 else 255
        out[4 * i:4 * i + 4] = bytes((r, g, b, a))
    return width, height, bytes(out)


def file_digest(path):
    """A file's digest: a picture's by its pixels, any other file's by its bytes."""
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".png"):
        try:
            width, height, pixels = png_pixels(data)
            data = b"pixels %d %d\0" % (width, height) + pixels
        except (ValueError, KeyError, IndexError, struct.error, zlib.error, UnboundLocalError):
            # A picture cut short (a runner that was stopped) counts by its bytes.
            data = b"unreadable\0" + data
    return hashlib.sha256(data).hexdigest()


def folder_digest(path):
    h = hashlib.sha256()
    for root, dirs, files in os.walk(path):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            rel = os.path.relpath(full, path)
            h.update(rel.encode() + b"\0" + file_digest(full).encode())
    return h.hexdigest()


def play(build, start, script, work):
    """Plays one game in `work`; returns {part: digest}."""
    game = os.path.join(work, "game")
    shutil.copytree(os.path.join(build, "game"), game)
    if start:
        for name in os.listdir(start):
            src = os.path.join(start, name)
            if os.path.isfile(src):
                shutil.copy2(src, os.path.join(game, name))
    script_file = os.path.join(work, "script.txt")
    with open(script_file, "w") as f:
        f.write(script.replace("@", work))
    sound = os.path.join(work, "sound.log")
    try:
        run = subprocess.run([os.path.join(build, "vorlanis-headless"), "--dir", game, "--script", script_file,
                              "--clock", CLOCK, "--sound-log", sound],
                             capture_output=True, timeout=600, cwd=work)
        code, out = run.returncode, run.stdout + run.stderr
    except subprocess.TimeoutExpired:
        code, out = "timeout", b""
    result = {"exit": str(code), "output": hashlib.sha256(out.replace(work.encode(), b"@")).hexdigest()}
    for name in sorted(os.listdir(work)):
        full = os.path.join(work, name)
        if os.path.isfile(full) and name != "script.txt":
            result[name] = file_digest(full)
    result["folder"] = folder_digest(game)
    reached = set()
    if os.path.exists(sound):
        with open(sound, "rb") as f:
            log = f.read()
        reached = {scene for scene in (b"FIGHT", b"CAMP", b"DUNGEO", b"SHOP", b"GOD", b"PUB") if b"M-" + scene + b".MID" in log}
    return result, reached


def golden_starts(where):
    """Rebuilds each golden run's folder as the run left it (its save, floor-group
    file, record and ranking) from its expectation file; one sub-folder a run."""
    golden = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "golden")
    for name in sorted(os.listdir(golden)):
        if not name.endswith(".expected"):
            continue
        files, current = {}, None
        with open(os.path.join(golden, name), encoding="utf-8") as f:
            for line in f.read().split("\n"):
                if line.startswith("--- "):
                    current = line[len("--- file "):] if line.startswith("--- file ") else None
                    if current is not None:
                        files[current] = []
                elif current is not None:
                    files[current].append(line)
        folder = os.path.join(where, name[:-len(".expected")])
        os.makedirs(folder, exist_ok=True)
        for file, lines in files.items():
            while lines and lines[-1] == "":
                lines.pop()
            hexed = bool(lines) and all(re.fullmatch("[0-9A-F]{2,64}", l) for l in lines) and \
                all(len(l) == 64 for l in lines[:-1])
            if hexed:
                data = bytes.fromhex("".join(lines))
            else:
                end = True
                if lines and lines[-1] == "<no line end>":
                    lines.pop()
                    end = False
                text = "\r\n".join(lines) + ("\r\n" if end else "")
                data = text.replace("<EOF>", "\x1a").encode("cp932")
            with open(os.path.join(folder, file), "wb") as out:
                out.write(data)
    return where


def one_game(args, starts, index):
    rng = random.Random(args.seed * 100003 + index)
    start = rng.choice(starts) if starts else None
    script = random_script(rng, rng.randrange(300, 1200))
    results = []
    reached = set()
    for build in (args.base, args.new):
        with tempfile.TemporaryDirectory(prefix="vorlanis-diff-") as work:
            result, reached = play(build, start, script, work)
            results.append(result)
    same = results[0] == results[1]
    if not same:
        # The script and the files its start lays over the game folder (none
        # for a new game), so that the game can be played again from here.
        keep = os.path.join(args.keep, "game-%d" % index)
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, "script.txt"), "w") as f:
            f.write(script)
        with open(os.path.join(keep, "start.txt"), "w") as f:
            f.write((os.path.basename(start) if start else "a new game") + "\n")
        if start:
            shutil.copytree(start, os.path.join(keep, "start"), dirs_exist_ok=True)
    return index, same, start, results, reached


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("base")
    p.add_argument("new")
    p.add_argument("--games", type=int, default=300)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--starts", default=None)
    p.add_argument("--golden-starts", action="store_true")
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--keep", default=None)
    args = p.parse_args()
    args.base, args.new = os.path.abspath(args.base), os.path.abspath(args.new)
    asked_keep = args.keep is not None
    if asked_keep:
        os.makedirs(args.keep, exist_ok=True)
    else:
        args.keep = tempfile.mkdtemp(prefix="vorlanis-diff-keep-")
    golden = tempfile.mkdtemp(prefix="vorlanis-diff-starts-") if args.golden_starts else None
    try:
        differ = compare(args, golden)
    finally:
        if golden:
            shutil.rmtree(golden, ignore_errors=True)
        if not asked_keep and not os.listdir(args.keep):
            os.rmdir(args.keep)
    return 1 if differ else 0


def compare(args, golden):
    """Plays the games on both builds and prints what differs; the number of
    games that differ."""
    starts = [None]
    if golden:
        args.starts = golden_starts(golden)
    if args.starts:
        starts += sorted(os.path.join(args.starts, d) for d in os.listdir(args.starts)
                         if os.path.isdir(os.path.join(args.starts, d)))
    differ = 0
    exits = {}
    scenes = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for index, same, start, results, reached in pool.map(lambda i: one_game(args, starts, i), range(args.games)):
            exits[results[0]["exit"]] = exits.get(results[0]["exit"], 0) + 1
            for scene in reached:
                scenes[scene.decode()] = scenes.get(scene.decode(), 0) + 1
            if not same:
                differ += 1
                parts = [k for k in sorted(set(results[0]) | set(results[1])) if results[0].get(k) != results[1].get(k)]
                print("game %d (start %s) differs in: %s" % (index, os.path.basename(start) if start else "a new game",
                                                          ", ".join(parts)), flush=True)
    print("%d games, %d differ; exit codes %s; games that reached a scene (by its music) %s%s" %
          (args.games, differ, dict(sorted(exits.items())), dict(sorted(scenes.items())),
           "; the differing games' scripts and starts in %s" % args.keep if differ else ""))
    return differ


if __name__ == "__main__":
    sys.exit(main())
