"""Version-1 layout files ("widgetTree" root) from the node tables of a scene or dialog.

A table describes nodes with short keys (see NODE_KEYS); this module turns them into the editor's format: a
"classname", an "options" object with every option written out (so no reader default is relied on, except
where the format forbids writing it), "children", and the key-frame animations of "animation"."actionlist".

Choices the format leaves to the writer:
- Panels and scroll views get the anchor (0, 0) unless the table says otherwise: a panel ignores its anchor
  for its own placement but offsets its children by it, so (0, 0) is the only anchor where editor and engine
  agree.
- Image paths are files, never sprite-frame names: "textures" and "texturesPng" are always empty.
- Every key frame carries all of position, rotation, scale and opacity, because a step animates all four;
  values a table leaves out carry over from the previous frame, and the first frame starts from the node's own
  values.
- Each animated node gets one action tag, 1000 + its place in the tree, shared by every animation of the
  layout, so that one animation replaces another on a node instead of running beside it.
"""

import json

CLASSNAMES = ("Panel", "ImageView", "Button", "Label", "HXSpineView", "LabelBMFont", "ScrollView", "ListView",
              "PageView")
_SCROLLS = ("ScrollView", "ListView", "PageView")
_SIZED_BY_PICTURE = ("ImageView", "Button", "LabelBMFont", "HXSpineView")

COMMON_KEYS = {"type", "name", "x", "y", "z", "tag", "scale", "anchor", "rotation", "visible", "size",
               "children"}
NODE_KEYS = {
    "Panel": {"clip"},
    "ImageView": {"image", "colour", "opacity", "flipX", "flipY"},
    "Button": {"image", "pressed", "disabled", "text", "font", "fontSize", "textColour", "colour", "opacity",
               "flipX", "flipY"},
    "Label": {"text", "font", "fontSize", "area", "colour", "opacity", "hAlign", "vAlign"},
    "LabelBMFont": {"fnt", "text", "colour", "opacity"},
    "HXSpineView": {"skeleton", "skin", "animation", "loop"},
    "ScrollView": {"direction", "clip"},
    "ListView": {"direction", "clip"},
    "PageView": {"direction", "clip"},
}
ANIMATION_KEYS = {"name", "loop", "unittime", "nodes"}
FRAME_KEYS = {"frame", "x", "y", "rotation", "scale", "opacity", "tween"}

ACTION_TAG_BASE = 1000
# Tags the kit gives its own actions; a layout animation must never stop one of them.
KIT_ACTION_TAGS = {1331, 3101, 6387, 6388, 6389, 6390, 6391, 9681, 32019, 32020}


class LayoutError(Exception):
    pass


def _pair(value, what):
    if isinstance(value, (int, float)):
        return value, value
    if isinstance(value, (list, tuple)) and len(value) == 2:
        return value[0], value[1]
    raise LayoutError("%s: expected a number or a pair, got %r" % (what, value))


def _path(value):
    return {"path": value or ""}


def skeleton_files(spec):
    """The (json, atlas) files a skeleton node names: a base path gets ".json" and ".atlas"."""
    if isinstance(spec, str):
        return spec + ".json", spec + ".atlas"
    return spec["json"], spec["atlas"]


class _Writer:
    def __init__(self, file):
        self.file = file
        self.references = []  # files the layout names, in tree order
        self.nodes = []  # (name, node table, widget options) in pre-order, root excluded

    def where(self, node):
        return "%s: node %r" % (self.file, node.get("name"))

    def refer(self, path):
        if path and path not in self.references:
            self.references.append(path)

    def widget(self, node, is_root=False):
        kind = node.get("type")
        if kind not in CLASSNAMES:
            raise LayoutError("%s: unknown type %r (known: %s)"
                              % (self.where(node), kind, ", ".join(CLASSNAMES)))
        unknown = set(node) - COMMON_KEYS - NODE_KEYS[kind]
        if unknown:
            raise LayoutError("%s: keys not read for %s: %s"
                              % (self.where(node), kind, ", ".join(sorted(unknown))))
        if "name" not in node:
            raise LayoutError("%s: a node without a name" % self.file)
        if is_root and kind != "Panel":
            raise LayoutError("%s: the root must be a Panel" % self.file)

        options = self.common_options(node)
        getattr(self, "options_" + kind)(node, options)
        if not is_root:
            self.nodes.append((node["name"], node, options))
        return {"classname": kind, "options": options,
                "children": [self.widget(child) for child in node.get("children", [])]}

    def common_options(self, node):
        kind = node["type"]
        panel_like = kind == "Panel" or kind in _SCROLLS
        sx, sy = _pair(node.get("scale", 1), self.where(node) + " scale")
        ax, ay = _pair(node.get("anchor", 0 if panel_like else 0.5), self.where(node) + " anchor")
        options = {"name": node["name"], "x": node.get("x", 0), "y": node.get("y", 0),
                   "ZOrder": node.get("z", 0), "tag": node.get("tag", 0), "scaleX": sx, "scaleY": sy,
                   "anchorPointX": ax, "anchorPointY": ay,
                   "rotation": node.get("rotation", 0), "visible": bool(node.get("visible", True)),
                   "ignoreSize": True}
        if "size" in node:
            w, h = _pair(node["size"], self.where(node) + " size")
            options.update(width=w, height=h)
            if kind in _SIZED_BY_PICTURE:
                options["ignoreSize"] = False
        elif panel_like:
            raise LayoutError("%s: a %s needs a size" % (self.where(node), kind))
        return options

    @staticmethod
    def colour_options(node, options):
        r, g, b = node.get("colour", (255, 255, 255))
        options.update(colorR=r, colorG=g, colorB=b, opacity=node.get("opacity", 255))

    def options_Panel(self, node, options):
        options["clipAble"] = bool(node.get("clip", False))

    def options_ImageView(self, node, options):
        if not node.get("image"):
            raise LayoutError("%s: an ImageView needs an image" % self.where(node))
        self.refer(node["image"])
        options["fileNameData"] = _path(node["image"])
        self.colour_options(node, options)
        options.update(flipX=bool(node.get("flipX", False)), flipY=bool(node.get("flipY", False)))

    def options_Button(self, node, options):
        if not node.get("image"):
            raise LayoutError("%s: a Button needs an image" % self.where(node))
        pictures = (("image", "normalData"), ("pressed", "pressedData"), ("disabled", "disabledData"))
        for key, option in pictures:
            self.refer(node.get(key))
            options[option] = _path(node.get(key))
        self.colour_options(node, options)
        options.update(flipX=bool(node.get("flipX", False)), flipY=bool(node.get("flipY", False)))
        if "text" in node:
            if not node.get("font"):
                raise LayoutError("%s: a button title needs a font" % self.where(node))
            self.refer(node["font"])
            r, g, b = node.get("textColour", (255, 255, 255))
            options.update(text=node["text"], fontName=node["font"], fontSize=node.get("fontSize", 20),
                           textColorR=r, textColorG=g, textColorB=b)

    def options_Label(self, node, options):
        if not node.get("font"):
            raise LayoutError("%s: a Label needs a font" % self.where(node))
        self.refer(node["font"])
        aw, ah = _pair(node.get("area", 0), self.where(node) + " area")
        options.update(text=node.get("text", ""), fontName=node["font"], fontSize=node.get("fontSize", 20),
                       areaWidth=aw, areaHeight=ah, hAlignment=node.get("hAlign", 1),
                       vAlignment=node.get("vAlign", 1))
        self.colour_options(node, options)

    def options_LabelBMFont(self, node, options):
        fnt = node.get("fnt", "")
        if not fnt.endswith(".fnt"):
            raise LayoutError("%s: a LabelBMFont needs a .fnt file" % self.where(node))
        self.refer(fnt)
        self.refer(fnt.replace(".fnt", ".png", 1))  # the page the preloader loads
        options.update(fileNameData=_path(fnt), text=node.get("text", ""))
        self.colour_options(node, options)

    def options_HXSpineView(self, node, options):
        if "skeleton" not in node:
            raise LayoutError("%s: an HXSpineView needs a skeleton" % self.where(node))
        json_file, atlas_file = skeleton_files(node["skeleton"])
        self.refer(json_file)
        self.refer(atlas_file)
        prop = {"JsonFile": json_file, "AtlasFile": atlas_file}
        if "skin" in node:
            prop["Skin"] = node["skin"]
        if "animation" in node:
            prop["Animation"] = node["animation"]
            prop["AniLoop"] = bool(node.get("loop", False))
        options["customProperty"] = json.dumps(prop, sort_keys=True, separators=(",", ":"))

    def options_scroll(self, node, options):
        options.update(direction=node.get("direction", 2), editorClipAble=bool(node.get("clip", False)))

    options_ScrollView = options_ListView = options_PageView = options_scroll

    def animation(self, spec):
        unknown = set(spec) - ANIMATION_KEYS
        if unknown or "name" not in spec or not spec.get("nodes"):
            raise LayoutError("%s: animation %r needs a name and nodes (unknown keys: %s)"
                              % (self.file, spec.get("name"), ", ".join(sorted(unknown)) or "none"))
        entries = []
        for animated in spec["nodes"]:
            index = next((i for i, (name, _, _) in enumerate(self.nodes) if name == animated["name"]), None)
            if index is None:
                raise LayoutError("%s: animation %r names no node %r"
                                  % (self.file, spec["name"], animated["name"]))
            tag = ACTION_TAG_BASE + 1 + index
            if tag in KIT_ACTION_TAGS:
                raise LayoutError("%s: action tag %d is one of the kit's" % (self.file, tag))
            frames = self.frames(spec["name"], self.nodes[index][2], animated["frames"])
            entries.append({"name": animated["name"], "ActionTag": tag, "actionframelist": frames})
        return {"name": spec["name"], "loop": bool(spec.get("loop", False)),
                "unittime": spec.get("unittime", 0.1), "actionnodelist": entries}

    def frames(self, animation, options, frames):
        if not frames:
            raise LayoutError("%s: animation %r has a node without key frames" % (self.file, animation))
        state = {"positionx": options["x"], "positiony": options["y"], "rotation": options["rotation"],
                 "scalex": options["scaleX"], "scaley": options["scaleY"],
                 "opacity": options.get("opacity", 255)}
        written, last = [], -1
        for frame in frames:
            unknown = set(frame) - FRAME_KEYS
            if unknown or "frame" not in frame or frame["frame"] <= last:
                raise LayoutError("%s: animation %r: frame %r must have an increasing \"frame\" and only %s"
                                  % (self.file, animation, frame, ", ".join(sorted(FRAME_KEYS))))
            last = frame["frame"]
            for key, option in (("x", "positionx"), ("y", "positiony"), ("rotation", "rotation"),
                                ("opacity", "opacity")):
                if key in frame:
                    state[option] = frame[key]
            if "scale" in frame:
                state["scalex"], state["scaley"] = _pair(frame["scale"], "%s: frame scale" % self.file)
            written.append(dict(state, frameid=frame["frame"], tweenType=frame.get("tween", 0)))
        return written


def build(spec):
    """Answers (document, referenced files) for a layout table entry {"file", "root", "animations"}."""
    writer = _Writer(spec["file"])
    tree = writer.widget(spec["root"], is_root=True)
    actions = [writer.animation(a) for a in spec.get("animations", [])]
    document = {"textures": [], "texturesPng": [], "widgetTree": tree}
    if actions:
        document["animation"] = {"actionlist": actions}
    return document, writer.references


def encode(document):
    return (json.dumps(document, sort_keys=True, indent=1, ensure_ascii=True) + "\n").encode("ascii")


def write(pack, spec, origin):
    document, references = build(spec)
    pack.add(spec["file"], encode(document), origin)
    for path in references:
        pack.refer(path, spec["file"])
