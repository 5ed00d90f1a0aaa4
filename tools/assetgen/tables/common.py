"""Pictures the shell's code names directly: the popup menu, toolbar and snapshot buttons, the tip arrow, the
back button, the watermark, the snapshot frame and flash, and the kit's placeholder picture.

Sizes are open; buttons are 80 x 80 (the popup menu steps by the main button's width plus 10). Colours group
the controls: blue for the menu, green for "on", grey for "off", red for closing.
"""


def button(path, fill, *shapes, size=(80, 80)):
    return {"path": path, "size": size, "fill": fill, "shapes": list(shapes)}


WHITE = (255, 255, 255)
DARK = (40, 40, 60)

IMAGES = [
    # The placeholder every lazy sprite shows until its picture is loaded: small and fully transparent.
    {"path": "base/none.png", "size": (2, 2), "fill": (0, 0, 0, 0), "outline": None},
    # Popup menu (main button, its opened look, and its row and column).
    button("button/menu.png", (60, 120, 220), ("bars", WHITE)),
    button("button/menu_opened.png", (30, 70, 160), ("cross", WHITE)),
    button("button/home.png", (60, 120, 220), ("triangle_up", WHITE)),
    button("button/back.png", (60, 120, 220), ("arrow_left", WHITE)),
    button("button/music_on.png", (60, 170, 80), ("circle", WHITE)),
    button("button/music_off.png", (130, 130, 130), ("cross", WHITE)),
    button("button/camera.png", (60, 120, 220), ("circle", DARK), ("ring", WHITE)),
    button("button/rate.png", (60, 120, 220), ("heart", (240, 80, 120))),
    # The toolbar's own music images when a caller gives none.
    button("button/music_def_on.png", (90, 190, 110), ("circle", WHITE)),
    button("button/music_def_off.png", (150, 150, 150), ("cross", WHITE)),
    # Welcome toolbar: the page for parents, information, and its music images.
    button("button/forParents.png", (150, 90, 190), ("bars", WHITE), size=(120, 60)),
    button("button/uiButton014.png", (60, 150, 220), ("circle", WHITE)),
    button("button/uiButton015.png", (60, 170, 80), ("circle", WHITE)),
    button("button/uiButton016.png", (130, 130, 130), ("cross", WHITE)),
    # Snapshot layer: close, and the three share buttons with their "_selected" looks.
    button("button/snapshot/close.png", (210, 60, 60), ("cross", WHITE), size=(64, 64)),
    button("button/snapshot/facebook.png", (60, 90, 170), ("square", WHITE), size=(96, 96)),
    button("button/snapshot/facebook_selected.png", (30, 50, 110), ("square", WHITE), size=(96, 96)),
    button("button/snapshot/email.png", (220, 160, 40), ("bars", WHITE), size=(96, 96)),
    button("button/snapshot/email_selected.png", (150, 100, 20), ("bars", WHITE), size=(96, 96)),
    button("button/snapshot/photos.png", (60, 170, 80), ("ring", WHITE), size=(96, 96)),
    button("button/snapshot/photos_selected.png", (30, 110, 50), ("ring", WHITE), size=(96, 96)),
    # The snapshot frame and the white flash (scaled by 1000). The layer scales the frame to the screen, but
    # places the close button and the share row by offsets in frame-image pixels, so the frame is about a
    # screen's size.
    {"path": "snapshotBg.png", "size": (1200, 800), "fill": (245, 240, 225), "outline": (120, 100, 70)},
    {"path": "snapshotEffect.png", "size": (4, 4), "fill": WHITE, "outline": None},
    # The watermark on photos.
    button("appIcon.png", (250, 150, 40), ("heart", WHITE), size=(64, 64)),
    # The tip arrow points right as drawn; the scene base turns it by 95 degrees, so it points down at the
    # tip.
    button("game/common/arrow001.png", (250, 210, 40), ("arrow_right", (200, 60, 40)), size=(90, 60)),
    # The back button of every scene that moves its popup menu out.
    button("game/common/back.png", (240, 140, 40), ("arrow_left", WHITE)),
]
