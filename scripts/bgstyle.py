"""Puts a generator's block of styles into the sample client's BGStyle.xml: the block begins with the
generator's marker comment, replaces the block an earlier run wrote and stands before the closing tag."""
import os
import re


def replace_styles(hud, marker, id_prefix, styles):
    """marker: the block's comment line (with its indent and line end); id_prefix: the digits every style id
    of the block starts with; styles: the style elements, each ending with its line end."""
    path = os.path.join(hud, "BGStyle.xml")
    text = open(path, encoding="utf-8").read()
    text = re.sub(re.escape(marker) + r"(  <BGStyle id=\"" + id_prefix + r"\d+\">\n.*?\n  </BGStyle>\n)*", "", text,
                  flags=re.S)
    text = text.replace("</Root>", marker + "".join(styles) + "</Root>")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
