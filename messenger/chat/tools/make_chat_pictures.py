#!/usr/bin/env python3
"""Draws the chat window's button and bubble pictures with ImageMagick's convert.

Run from the repository root; the pictures go to resources/messenger/pack/img/btn/ and
resources/messenger/pack/img/icon/.
"""
import os
import subprocess

BTN = "resources/messenger/pack/img/btn"
ICON = "resources/messenger/pack/img/icon"

# normal, hover, pressed colours of the title-bar and zoom buttons
STATES = {"nor": "#777777", "hover": "#F0562D", "press": "#C2431F"}


def convert(path, size, *draw):
    subprocess.run(["convert", "-size", size, "xc:none", *draw, path], check=True)


def title_buttons():
    for state, colour in STATES.items():
        stroke = ["-stroke", colour, "-strokewidth", "2", "-fill", "none"]
        # 23 x 22, the size the buttons are drawn at, the glyph in the middle
        convert(f"{BTN}/btn_popup_minimum_{state}.png", "23x22", *stroke, "-draw", "line 5,16 17,16")
        convert(f"{BTN}/btn_popup_maximum_{state}.png", "23x22", *stroke, "-draw", "rectangle 5,4 17,16")
        convert(f"{BTN}/btn_popup_recover_{state}.png", "23x22", *stroke,
                "-draw", "rectangle 5,8 13,16", "-draw", "polyline 9,8 9,4 17,4 17,12 13,12")


def zoom_buttons():
    # ImageMagick reads #RRGGBBAA: black at 40, 60 and 80 percent
    fills = {"nor": "#00000066", "hover": "#00000099", "press": "#000000CC"}
    for state, fill in fills.items():
        base = ["-fill", fill, "-stroke", "#FFFFFFBF", "-strokewidth", "1", "-draw", "circle 12.5,12.5 12.5,1",
                "-stroke", "white", "-strokewidth", "2", "-draw", "line 7,12.5 18,12.5"]
        convert(f"{BTN}/btn_minus_{state}.png", "26x26", *base)
        convert(f"{BTN}/btn_plus_{state}.png", "26x26", *base, "-draw", "line 12.5,7 12.5,18")


def cancel_buttons():
    for state, colour in (("nor", "#8A8E92"), ("hover", "#F0562D")):
        convert(f"{BTN}/btn_cancel_{state}.png", "16x16", "-fill", colour, "-draw", "circle 7.5,7.5 7.5,0",
                "-stroke", "white", "-strokewidth", "2", "-draw", "line 5,5 10,10", "-draw", "line 10,5 5,10")


def emoticon_arrows():
    colours = {"nor": "#8A8E92", "hover": "#F0562D", "disable": "#D5D8DC"}
    for state, colour in colours.items():
        draw = ["-fill", "white", "-stroke", "#E1E1E1", "-draw", "rectangle 0,0 37,39",
                "-fill", "none", "-stroke", colour, "-strokewidth", "2"]
        convert(f"{BTN}/btn_emoticon_prev_{state}.png", "38x40", *draw, "-draw", "polyline 22,13 15,20 22,27")
        convert(f"{BTN}/btn_emoticon_next_{state}.png", "38x40", *draw, "-draw", "polyline 16,13 23,20 16,27")


def bubble_tails():
    # Tails of the text bubbles: the received one points left, the own one right.
    convert(f"{ICON}/chat_bubble_01.png", "6x12", "-fill", "#FFFFFF", "-stroke", "#C3CBD5", "-strokewidth", "1",
            "-draw", "polygon 6,1 0,6 6,11", "-stroke", "#FFFFFF", "-draw", "line 5.5,2 5.5,10")
    convert(f"{ICON}/chat_bubble_02.png", "6x12", "-fill", "#DDE8F5", "-stroke", "#C3CBD5", "-strokewidth", "1",
            "-draw", "polygon 0,1 6,6 0,11", "-stroke", "#DDE8F5", "-draw", "line 0.5,2 0.5,10")


def window_icon():
    convert(f"{ICON}/profile_group.png", "32x32", "-fill", "#F0562D", "-draw", "roundrectangle 0,0 31,31 6,6",
            "-fill", "white", "-draw", "circle 12,12 12,7", "-draw", "circle 21,13 21,9",
            "-draw", "ellipse 12,25 8,6 180,360", "-draw", "ellipse 22,25 6,5 180,360")


if __name__ == "__main__":
    os.makedirs(BTN, exist_ok=True)
    os.makedirs(ICON, exist_ok=True)
    title_buttons()
    zoom_buttons()
    cancel_buttons()
    emoticon_arrows()
    bubble_tails()
    window_icon()
