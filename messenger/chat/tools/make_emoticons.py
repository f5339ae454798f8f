#!/usr/bin/env python3
"""Draws the messenger's emoticon pictures and writes the four catalogue files.

Run from the repository root; the output goes to resources/messenger/pack/img/emoticon/.
Each emoticon is a coloured face whose eyes and mouth vary with its number, drawn at
100x100 (full size) and 50x50 (thumbnail) with ImageMagick's convert.
"""
import json
import os
import subprocess

OUT = "resources/messenger/pack/img/emoticon"
# (English series, Korean series, colour, count)
SERIES = [
    ("Blob", "방울", "#f7c948", 8),
    ("Cat", "고양이", "#f29e4c", 8),
    ("Bear", "곰", "#b5835a", 9),
    ("Bird", "새", "#7ec8e3", 8),
    ("Fish", "물고기", "#5fa8d3", 8),
    ("Star", "별", "#ffd166", 20),
    ("Moon", "달", "#c3b1e1", 20),
]


def face(path, colour, n, size):
    s = size / 100.0
    mouth = 20 + (n * 37) % 140  # how wide the smile's arc is
    eye = 4 + n % 4
    args = ["convert", "-size", f"{size}x{size}", "xc:none",
            "-fill", colour, "-stroke", "#333333", "-strokewidth", str(max(1, 3 * s)),
            "-draw", f"circle {50*s},{50*s} {50*s},{5*s}",
            "-fill", "#333333", "-stroke", "none",
            "-draw", f"circle {35*s},{40*s} {35*s},{(40-eye)*s}",
            "-draw", f"circle {65*s},{40*s} {65*s},{(40-eye)*s}",
            "-fill", "none", "-stroke", "#333333", "-strokewidth", str(max(1, 4 * s)),
            "-draw", f"arc {30*s},{50*s} {70*s},{75*s} {90-mouth/2},{90+mouth/2}",
            "-strip", "PNG32:" + path]
    subprocess.run(args, check=True)


def catalogue(korean):
    emoticons = {}
    for c, (en, ko, colour, count) in enumerate(SERIES, start=1):
        items = []
        for n in range(1, count + 1):
            full = f"<{en}{n}>"
            items.append({"trigger_text": f"<{ko}{n}>" if korean else full, "full_text": full,
                          "path_thumbnail": f"{c}/{n}_s.png", "path_origin": f"{c}/{n}.png",
                          "type": "static"})
        if c == 3 and not korean:
            items.insert(5, dict(items[4]))  # the English file lists one bear twice
        emoticons[f"category{c}"] = {"title": ko if korean else en,
                                     "OnImageFilePath": f"tab/{c}_on.png",
                                     "OffImageFilePath": f"tab/{c}_off.png",
                                     "FileInfo": items}
    return {"emoticons": emoticons}


def reward():
    cats = {}
    for c, title in enumerate(["happy", "sad", "angry", "etc"], start=1):
        cats[f"category{c}"] = {"title": title, "OnImageFilePath": f"tab/{c}_on.png",
                                "OffImageFilePath": f"tab/{c}_off.png", title: []}
    return {"emoticons": cats}


def main():
    os.makedirs(f"{OUT}/tab", exist_ok=True)
    for c, (_, _, colour, count) in enumerate(SERIES, start=1):
        os.makedirs(f"{OUT}/{c}", exist_ok=True)
        for n in range(1, count + 1):
            face(f"{OUT}/{c}/{n}.png", colour, n, 100)
            face(f"{OUT}/{c}/{n}_s.png", colour, n, 50)
        face(f"{OUT}/tab/{c}_on.png", colour, 1, 24)
        face(f"{OUT}/tab/{c}_off.png", "#dddddd", 1, 24)
    files = {"normal_en.json": catalogue(False), "normal_ko.json": catalogue(True),
             "reward_en.json": reward(), "reward_ko.json": reward()}
    for name, data in files.items():
        with open(f"{OUT}/{name}", "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
