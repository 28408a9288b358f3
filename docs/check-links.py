#!/usr/bin/env python3
"""Every link and picture of the project's Markdown documents resolves.

    docs/check-links.py SOURCE_DIR

Reads README.md, NEWS.md (where it exists) and every .md file of docs/ and
bench/: each Markdown link or picture whose target is a relative path must
name a file or folder of the tree (taken from the document's own folder),
and each #anchor one of the target document's headings (as a Markdown host
makes anchors of them: lower case, punctuation dropped, blanks to hyphens).
Links into the web (http:, https:, mailto:) are not followed. Exits with 1,
naming each link that does not resolve.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]).resolve()
documents = [root / "README.md", root / "NEWS.md"]
documents += sorted((root / "docs").glob("*.md")) + sorted((root / "bench").glob("*.md"))
documents = [d for d in documents if d.is_file()]

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(([^()\s]+)(?:\s+\"[^\"]*\")?\)")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose(path):
    """The document's lines outside fenced blocks and code spans."""
    inside = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            inside = not inside
            continue
        if not inside and not line.startswith("    "):
            yield number, re.sub(r"`[^`]*`", "", line)


def anchors(path):
    found = set()
    for _, line in prose(path):
        m = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if m:
            slug = re.sub(r"[^\w\- ]", "", m.group(1).lower()).replace(" ", "-")
            found.add(slug)
    return found


faults = 0
links = 0
for document in documents:
    for number, line in prose(document):
        for target in LINK.findall(line):
            if re.match(r"^[a-z]+:", target):
                continue
            links += 1
            path, _, anchor = target.partition("#")
            where = (document.parent / path).resolve() if path else document
            name = f"{document.relative_to(root)}:{number}: {target}"
            if not where.exists() or root not in where.parents and where != root:
                print(f"{name}: no such file in the tree")
                faults += 1
            elif anchor and where.suffix == ".md" and anchor not in anchors(where):
                print(f"{name}: no heading #{anchor} in {where.relative_to(root)}")
                faults += 1
if faults:
    print(f"{faults} of {links} links do not resolve")
    sys.exit(1)
print(f"{len(documents)} documents, {links} links and pictures: every one resolves")
