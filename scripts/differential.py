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
runner's output, every grid capture, every screenshot's bytes, the sound log
and every file of the folder afterwards; the two builds must give the same
result for every game. The first difference is printed with the game's
seed and its script left in --keep (default: a temporary folder) to replay.
Exit code 0 when every game matched, 1 otherwise.
"""
import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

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


def folder_digest(path):
    h = hashlib.sha256()
    for root, dirs, files in os.walk(path):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            rel = os.path.relpath(full, path)
            with open(full, "rb") as f:
                data = f.read()
            h.update(rel.encode() + b"\0" + hashlib.sha256(data).digest())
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
            with open(full, "rb") as f:
                result[name] = hashlib.sha256(f.read()).hexdigest()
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
        keep = os.path.join(args.keep, "game-%d" % index)
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, "script.txt"), "w") as f:
            f.write(script)
        with open(os.path.join(keep, "start.txt"), "w") as f:
            f.write(str(start) + "\n")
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
    args.keep = args.keep or tempfile.mkdtemp(prefix="vorlanis-diff-keep-")
    starts = [None]
    if args.golden_starts:
        args.starts = golden_starts(tempfile.mkdtemp(prefix="vorlanis-diff-starts-"))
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
                print("game %d (start %s) differs in: %s" % (index, start, ", ".join(parts)), flush=True)
    print("%d games, %d differ; exit codes %s; games that reached a scene (by its music) %s; "
          "scripts of differing games in %s" %
          (args.games, differ, dict(sorted(exits.items())), dict(sorted(scenes.items())), args.keep))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
