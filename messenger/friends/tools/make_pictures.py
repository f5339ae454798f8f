#!/usr/bin/env python3
"""Draws the home panel's and friend list's pictures with ImageMagick's convert.

Run from the repository root; the pictures go to resources/messenger/pack/img/ (icons, buttons
and the minimised panel's background). The search box's pictures and the empty list's picture
are the friend dialogs' (make_friend_pictures.py). Rerun it after changing a picture here.
"""
import os
import subprocess

PACK = "resources/messenger/pack/img"


def convert(path, *args):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["convert", *args, path], check=True)


def dot(name, colour):
    convert(f"{PACK}/icon/{name}", "-size", "10x10", "xc:none", "-fill", colour,
            "-draw", "circle 5,5 5,1")


def main():
    dot("ic_online.png", "#07B66A")
    dot("ic_offline.png", "#FFA200")
    dot("ic_otherthing.png", "#D93B3B")
    dot("ic_off.png", "#999999")
    # Two people, white, for the minimised panel's top.
    convert(f"{PACK}/icon/ic_top_friends.png", "-size", "24x18", "xc:none", "-fill", "#F2F2F2",
            "-draw", "circle 8,5 8,1", "-draw", "ellipse 8,17 7,6 180,360",
            "-fill", "#BFC3CC", "-draw", "circle 17,6 17,2.5", "-draw", "ellipse 17,17 6,5 180,360")
    # The playing badge drawn over a friend's picture: a small pad on orange.
    convert(f"{PACK}/icon/ic_playgame_01.png", "-size", "16x16", "xc:none", "-fill", "#F0562D",
            "-draw", "circle 8,8 8,0.5", "-fill", "#FFFFFF", "-draw", "roundrectangle 3,6 13,11 2,2",
            "-fill", "#F0562D", "-draw", "rectangle 5,8 7,9", "-draw", "point 11,8", "-draw", "point 10,9")
    for state, colour in (("nor", "#B4BAC4"), ("hover", "#F0562D")):
        convert(f"{PACK}/btn/btn_more_{state}.png", "-size", "240x14", "xc:#ECF0F5", "-fill", colour,
                "-draw", "rectangle 0,0 239,0", "-draw", "roundrectangle 108,5 132,8 1,1")
    convert(f"{PACK}/bg/bg_top.png", "-size", "73x700", "gradient:#323746-#282C37")


if __name__ == "__main__":
    main()
