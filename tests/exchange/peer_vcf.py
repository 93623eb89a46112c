#!/usr/bin/python3
"""Reads a vCard file with python3-vobject, a parser that shares no code with
the organizer, and prints each card as one JSON object per line: the texts as
vobject unescapes them, and the SHA-1 of the embedded picture."""
import base64
import hashlib
import io
import json
import sys

import vobject
import vobject.base


def main(path):
    with open(path, encoding="utf-8", newline="") as handle:
        text = handle.read()
    photos = []
    # vobject applies its 3.0 list rules to a 4.0 data: URI and cuts it at its
    # comma; the line itself, read by vobject's own line parser, is whole.
    for line, number in vobject.base.getLogicalLines(io.StringIO(text)):
        name, params, value, group = vobject.base.parseLine(line, number)
        if name.upper() == "PHOTO":
            photos.append(hashlib.sha1(base64.b64decode(value.split(",", 1)[1])).hexdigest())
    cards = list(vobject.readComponents(text))
    photo_of = {}
    index = 0
    for card in cards:
        if "photo" in card.contents:
            photo_of[id(card)] = photos[index]
            index += 1
    for card in cards:
        contents = card.contents
        print(json.dumps({
            "uid": card.uid.value,
            "fn": card.fn.value,
            "family": card.n.value.family,
            "org": [";".join(o.value) for o in contents.get("org", [])],
            "tel": sorted(t.value + "/" + ",".join(t.params.get("TYPE", [])) for t in contents.get("tel", [])),
            "email": [e.value for e in contents.get("email", [])],
            "url": [u.value for u in contents.get("url", [])],
            "impp": [i.value for i in contents.get("impp", [])],
            "adr": [a.value.street for a in contents.get("adr", [])],
            "note": [n.value for n in contents.get("note", [])],
            "categories": [c.value for c in contents.get("categories", [])],
            "bday": [b.value for b in contents.get("bday", [])],
            "photo": photo_of.get(id(card), ""),
            "attachment1": [a.value for a in contents.get("x-brivane-attachment1", [])],
        }, ensure_ascii=False, sort_keys=True))


if __name__ == "__main__":
    main(sys.argv[1])
