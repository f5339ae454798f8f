#!/usr/bin/env python3
"""Draws the chat room window's button and icon pictures with ImageMagick's convert.

Run from the repository root; the pictures go to resources/messenger/pack/img/btn/ and
resources/messenger/pack/img/icon/. Header buttons are light glyphs for the dark header; the
input frame's buttons are grey glyphs that turn orange under the pointer; member-row buttons
are small grey glyphs.
"""
import os
import subprocess

BTN = "resources/messenger/pack/img/btn"
ICON = "resources/messenger/pack/img/icon"

ORANGE = "#F0562D"
HEADER = {"nor": "#A8ADB5", "hover": "#FFFFFF", "press": ORANGE}
FRAME = {"nor": "#98A1AE", "hover": ORANGE, "press": "#C8431F"}


def draw(path, w, h, *ops):
    subprocess.run(["convert", "-size", f"{w}x{h}", "xc:none", *ops, "-strip", "PNG32:" + path], check=True)


def stroke(colour, width=1.6):
    return ["-fill", "none", "-stroke", colour, "-strokewidth", str(width)]


def header_buttons():
    glyphs = {
        "btn_chatminimum": lambda c: stroke(c) + ["-draw", "line 5,13 13,13"],
        "btn_chatmaximum": lambda c: stroke(c) + ["-draw", "rectangle 5,5 13,13"],
        "btn_chatrecover": lambda c: stroke(c, 1.3) + ["-draw", "rectangle 4,7 11,14", "-draw", "polyline 7,7 7,4 14,4 14,11 11,11"],
        "btn_chatclose": lambda c: stroke(c) + ["-draw", "line 5,5 13,13", "-draw", "line 13,5 5,13"],
    }
    for name, glyph in glyphs.items():
        for state, colour in HEADER.items():
            draw(f"{BTN}/{name}_{state}.png", 18, 19, *glyph(colour))
    for state, colour in HEADER.items():
        dots = ["-fill", colour, "-stroke", "none"]
        for x in (13, 20, 27):
            dots += ["-draw", f"circle {x},16 {x + 1.8},16"]
        draw(f"{BTN}/btn_chatmenu_{state}.png", 40, 31, *dots)
        # The voice button until the voice side gives it its states: a microphone.
        draw(f"{BTN}/btn_chatvoice_{state}.png", 30, 31, *stroke(colour, 1.6),
             "-draw", "roundrectangle 12,7 18,18 3,3", "-draw", "arc 9,11 21,22 0,180",
             "-draw", "line 15,22 15,25", "-draw", "line 11,25 19,25")


def frame_buttons():
    for state, colour in FRAME.items():
        draw(f"{BTN}/btn_emoticon_{state}.png", 27, 20, *stroke(colour, 1.5),
             "-draw", "circle 13.5,10 13.5,2.5", "-draw", "arc 9,8 18,15 20,160",
             "-fill", colour, "-stroke", "none", "-draw", "circle 10.5,8 11.5,8", "-draw", "circle 16.5,8 17.5,8")
        draw(f"{BTN}/btn_crop_{state}.png", 27, 20, *stroke(colour, 1.5),
             "-draw", "polyline 9,3 9,14 21,14", "-draw", "polyline 6,6 18,6 18,17")
        draw(f"{BTN}/btn_file_{state}.png", 27, 20, *stroke(colour, 1.4),
             "-draw", "roundrectangle 6,3 21,16 2,2", "-draw", "polyline 7,15 12,9 15,12 17,10 21,14",
             "-fill", colour, "-stroke", "none", "-draw", "circle 17,6.5 18.3,6.5")
    for state, colour in {"nor": ORANGE, "hover": "#FF6B43", "press": "#D4461F"}.items():
        draw(f"{BTN}/btn_send_bg_{state}.png", 62, 64, "-fill", colour, "-draw", "roundrectangle 0,0 61,63 4,4")
    draw(f"{BTN}/btn_entrant.png", 14, 14, "-fill", "#A8ADB5",
         "-draw", "circle 7,4.5 7,1.5", "-draw", "roundrectangle 1.5,8.5 12.5,13.5 4,4")
    for state, colour in {"nor": "#FFFFFF", "hover": "#FFD2C4"}.items():
        draw(f"{BTN}/tone_adjust_{state}.png", 10, 10, "-fill", colour, "-stroke", "#C3CBD5",
             "-draw", "circle 5,5 5,1")
    draw(f"{BTN}/chatlist_tone_adjust.png", 10, 10, "-fill", ORANGE, "-draw", "circle 5,5 5,1")


def splitter_pictures():
    # The handle between the member list and the message list: a chevron, pointing down
    # (02: more below) or up (01).
    for state, colour in {"nor": "#A8ADB5", "hover": ORANGE}.items():
        draw(f"{BTN}/btn_chatlist_more_{state}_02.png", 40, 18, *stroke(colour, 1.6), "-draw", "polyline 15,7 20,11 25,7")
        draw(f"{BTN}/btn_chatlist_more_{state}_01.png", 40, 18, *stroke(colour, 1.6), "-draw", "polyline 15,11 20,7 25,11")


def member_row_buttons():
    grey = {"nor": "#8A93A0", "hover": ORANGE}
    for state, colour in grey.items():
        speaker = stroke(colour, 1.4) + ["-draw", "polygon 5,10 9,10 13,6 13,18 9,14 5,14", "-draw", "arc 12,7 19,17 -60,60"]
        draw(f"{BTN}/btn_chatlist_speaker_{state}.png", 23, 24, *speaker)
        draw(f"{BTN}/btn_chatlist_speaker_mute_{state}.png", 23, 24,
             *stroke(colour, 1.4), "-draw", "polygon 5,10 9,10 13,6 13,18 9,14 5,14",
             "-draw", "line 15,9 20,15", "-draw", "line 20,9 15,15")
        mic = stroke(colour, 1.4) + ["-draw", "roundrectangle 9,4 14,14 2.5,2.5", "-draw", "arc 6,8 17,18 0,180",
                                     "-draw", "line 11.5,18 11.5,21"]
        draw(f"{BTN}/btn_chatlist_mic_{state}.png", 23, 24, *mic)
        draw(f"{BTN}/btn_chatlist_mic_mute_{state}.png", 23, 24, *mic, "-draw", "line 5,4 18,20")
        draw(f"{BTN}/btn_chatlist_setting_{state}.png", 23, 24, *stroke(colour, 2.2),
             "-draw", "circle 11.5,12 11.5,7", "-fill", colour, "-stroke", "none", "-draw", "circle 11.5,12 11.5,10.5")
    draw(f"{BTN}/btn_chatlist_talk_on.png", 23, 24, "-fill", ORANGE, "-draw", "circle 11.5,12 11.5,2",
         *stroke("#FFFFFF", 1.3), "-draw", "roundrectangle 9.5,6 13.5,13 2,2", "-draw", "arc 7.5,9 15.5,16 0,180")
    draw(f"{BTN}/btn_chatlist_talk_off_nor.png", 23, 24, "-fill", "#C3CBD5", "-draw", "circle 11.5,12 11.5,2",
         *stroke("#FFFFFF", 1.3), "-draw", "roundrectangle 9.5,6 13.5,13 2,2", "-draw", "arc 7.5,9 15.5,16 0,180")


def icons():
    draw(f"{ICON}/ic_check.png", 12, 12, *stroke(ORANGE, 1.8), "-draw", "polyline 2,6 5,9 10,3")


if __name__ == "__main__":
    os.makedirs(BTN, exist_ok=True)
    os.makedirs(ICON, exist_ok=True)
    header_buttons()
    frame_buttons()
    splitter_pictures()
    member_row_buttons()
    icons()
