#!/usr/bin/env python3
"""Draws the pictures of the friend dialogs with ImageMagick's convert.

Run from the repository root; the pictures go to resources/messenger/pack/img/btn/ and
resources/messenger/pack/img/icon/. Rerun after changing a drawing.
"""
import subprocess

BTN = "resources/messenger/pack/img/btn/"
ICON = "resources/messenger/pack/img/icon/"
ORANGE = "#F0562D"
GREY = "#9AA3AE"
LIGHT = "#C3CBD5"


def draw(path, size, *commands, background="none"):
    w, h = size
    args = ["convert", "-size", f"{w}x{h}", f"xc:{background}"]
    for command in commands:
        args += list(command)
    args += ["-strip", "PNG32:" + path]
    subprocess.run(args, check=True)


def stroke(colour, width):
    return ("-fill", "none", "-stroke", colour, "-strokewidth", str(width))


def fill(colour):
    return ("-fill", colour, "-stroke", "none")


def magnifier(path, size, colour, width):
    s = size / 14.0
    draw(path, (size, size), stroke(colour, width),
         ("-draw", f"circle {6*s},{6*s} {6*s},{1.5*s}"),
         ("-draw", f"line {9.4*s},{9.4*s} {13*s},{13*s}"))


def cross(path, size, colour, width, disc=None):
    w, h = size
    m = min(w, h)
    cx, cy = w / 2 - 0.5, h / 2 - 0.5
    r = m / 2 - 1
    commands = []
    if disc:
        commands.append(fill(disc))
        commands.append(("-draw", f"circle {cx},{cy} {cx},{cy - r}"))
        r *= 0.45
    else:
        r *= 0.8
    commands.append(stroke(colour, width))
    commands.append(("-draw", f"line {cx - r},{cy - r} {cx + r},{cy + r}"))
    commands.append(("-draw", f"line {cx - r},{cy + r} {cx + r},{cy - r}"))
    draw(path, size, *commands)


def plus_disc(path, colour):
    draw(path, (20, 20), fill(colour), ("-draw", "circle 9.5,9.5 9.5,0.5"),
         stroke("white", 2), ("-draw", "line 9.5,5 9.5,14"), ("-draw", "line 5,9.5 14,9.5"))


def pending(path):
    draw(path, (20, 20), fill("#71D3F8"), ("-draw", "circle 9.5,9.5 9.5,0.5"),
         stroke("white", 1.6), ("-draw", "line 9.5,9.5 9.5,4.5"), ("-draw", "line 9.5,9.5 13,11.5"))


def arrow(path, colour):
    draw(path, (12, 8), fill(colour), ("-draw", "polygon 1,1.5 11,1.5 6,7"))


def more(path, colour):
    draw(path, (16, 16), stroke(colour, 2), ("-draw", "polyline 4,6 8,10 12,6"))


def tick_box(path, border, inner=None):
    commands = [fill("white"), stroke(border, 1), ("-draw", "roundrectangle 0.5,0.5 12.5,12.5 2,2")]
    if inner:
        commands = [fill(inner), ("-draw", "roundrectangle 0,0 13,13 2,2"),
                    stroke("white", 1.8), ("-draw", "polyline 3,6.5 5.5,9.5 10,3.5")]
    draw(path, (13, 13), *commands)


def caps(colour, border):
    draw(BTN + "button_left_s_bg.png", (6, 23), fill(border), ("-draw", "roundrectangle 0,0 11,22 4,4"),
         fill(colour), ("-draw", "roundrectangle 1,1 11,21 3,3"))
    draw(BTN + "button_middle_s_bg.png", (4, 23), fill(border), ("-draw", "rectangle 0,0 3,22"),
         fill(colour), ("-draw", "rectangle 0,1 3,21"))
    draw(BTN + "button_right_s_bg.png", (6, 23), fill(border), ("-draw", "roundrectangle -6,0 5,22 4,4"),
         fill(colour), ("-draw", "roundrectangle -6,1 4,21 3,3"))


def person(path, size, body, face):
    s = size / 64.0
    draw(path, (size, size), fill(body), ("-draw", f"circle {32*s},{32*s} {32*s},{2*s}"),
         fill(face), ("-draw", f"circle {32*s},{25*s} {32*s},{15*s}"),
         ("-draw", f"ellipse {32*s},{52*s} {17*s},{12*s} 180,360"))


def empty_search(path, colour):
    draw(path, (64, 64), fill("#E8EDF3"), ("-draw", "circle 32,32 32,2"),
         stroke(colour, 4), ("-draw", "circle 28,28 28,14"), ("-draw", "line 38,38 48,48"))


def no_search(path):
    draw(path, (64, 64), fill("#E8EDF3"), ("-draw", "circle 32,32 32,2"),
         stroke(GREY, 4), ("-draw", "circle 28,28 28,14"), ("-draw", "line 38,38 48,48"),
         stroke(ORANGE, 3), ("-draw", "line 22,22 34,34"), ("-draw", "line 22,34 34,22"))


def main():
    magnifier(ICON + "ic_search.png", 14, GREY, 1.6)
    for name, colour in (("nor", "#B8C0CA"), ("hover", "#8A939E")):
        cross(BTN + f"btn_search_del_{name}.png", (14, 12), "white", 1.4, disc=colour)
        draw(BTN + f"btn_deleteall_{name}.png", (10, 10), stroke(colour, 1.4),
             ("-draw", "line 1.5,1.5 8.5,8.5"), ("-draw", "line 1.5,8.5 8.5,1.5"))
    cross(BTN + "btn_invitefriend_close.png", (7, 7), "#8A939E", 1.3)
    for name, colour in (("nor", ORANGE), ("hover", "#F3876A"), ("press", "#D94A24")):
        plus_disc(BTN + f"btn_addfriend_{name}.png", colour)
    pending(ICON + "btn_pending.png")
    for name, colour in (("nor", "#8A939E"), ("hover", "#444444"), ("press", ORANGE)):
        arrow(BTN + f"btn_selectbox_arrow_{name}.png", colour)
        more(BTN + f"btn_recommend_more_{name}.png", colour)
    tick_box(BTN + "ic_selectall_nor.png", LIGHT)
    tick_box(BTN + "ic_selectall_hover.png", "#8A939E")
    tick_box(BTN + "ic_Deselect_nor.png", LIGHT, inner=ORANGE)
    tick_box(BTN + "ic_Deselect_hover.png", LIGHT, inner="#F3876A")
    caps("#FFFFFF", LIGHT)
    empty_search(ICON + "search.png", ORANGE)
    no_search(ICON + "no_search.png")
    person(ICON + "no_friend.png", 64, "#E8EDF3", "#B8C0CA")


if __name__ == "__main__":
    main()
