"""The collection's heatmap as a reader sees it, drawn by the workflow's
script the way Snakemake's script directive runs it, for sample sheets of a
few short names and of many long ones:
  - rendered at its stated size, nothing outside it, no name on another;
  - every cell at least 14 px on a side;
  - each axis title just beyond the names it heads;
  - a long name cut with an ellipsis at the end that tells it from the
    others, never longer than the room for names.

    heatmap_layout.py SOURCE_DIR WORK_DIR"""

import csv
import os
import re
import runpy
import subprocess
import sys
import types
import xml.etree.ElementTree as tree

SVG = "{http://www.w3.org/2000/svg}"
ELLIPSIS = "\u2026"
# The widest a cut name may be: the script's room for names.
NAME_ROOM = 220
# DejaVu Sans' advance widths of ASCII in thousandths of an em, as relief's
# tests measure texts; any other character a whole em.
WIDTHS = [
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632,
    575, 775, 752, 295, 295, 656, 557, 863, 748, 787, 603, 787, 695, 635, 611, 732, 684, 989, 685,
    611, 685, 390, 337, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838]
failures = []


def text_width(text, size):
    return sum(WIDTHS[ord(c) - 32] if 32 <= ord(c) < 127 else 1000 for c in text) / 1000 * size


def check(condition, message):
    if not condition:
        failures.append(message)


def draw(script, work, name, genomes, compared):
    """The heatmap of `compared` pairs of `genomes`, as Snakemake would have
    the script draw it from the summary."""
    os.makedirs(work, exist_ok=True)
    summary, svg = os.path.join(work, name + ".tsv"), os.path.join(work, name + ".svg")
    with open(summary, "w", newline="") as f:
        out = csv.writer(f, delimiter="\t", lineterminator="\n")
        out.writerow(["reference", "target", "target_length", "regions", "covered_bases",
                      "highest", "highest_record", "highest_position"])
        for k, (reference, target) in enumerate(compared):
            out.writerow([reference, target, 1000000, k % 40, 1000 * (k % 37), 2815, "chr", 7])
    snakemake = types.SimpleNamespace(
        input=[summary], output=[svg],
        params=types.SimpleNamespace(genomes=genomes, min_height=300, merge_gap=1000))
    runpy.run_path(script, init_globals={"snakemake": snakemake})
    return svg


def number(element, key):
    return float(element.get(key, "0"))


def text_box(element):
    """The box of a text on the page, as relief's tests measure it: upright,
    or turned a quarter by rotate(-90) about its translate()."""
    size = number(element, "font-size") or 16
    width = text_width(element.text or "", size)
    anchor = element.get("text-anchor", "start")
    start = {"start": 0, "middle": -width / 2, "end": -width}[anchor]
    transform = element.get("transform", "")
    if transform.startswith("translate("):
        x, y = map(float, re.match(r"translate\(([-\d.]+) ([-\d.]+)\)", transform).groups())
        if "rotate(-90)" in transform:
            return (x - 0.75 * size, y - start - width, x + 0.22 * size, y - start)
    x, y = number(element, "x"), number(element, "y")
    return (x + start, y - 0.75 * size, x + start + width, y + 0.22 * size)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def examine(name, svg, genomes):
    root = tree.parse(svg).getroot()
    width, height = float(root.get("width")), float(root.get("height"))
    png = svg[:-4] + ".png"
    rendered = subprocess.run(["rsvg-convert", "-o", png, svg], capture_output=True, text=True)
    check(rendered.returncode == 0, f"{name}: rsvg-convert: {rendered.stderr}")
    if rendered.returncode == 0:
        with open(png, "rb") as f:
            head = f.read(24)
        check((int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")) ==
              (round(width), round(height)), f"{name}: rendered at another size")

    # Texts, with the font size of the group that holds them.
    texts, names, titles = [], [], {}
    for group in [root] + list(root.iter(SVG + "g")):
        for element in group.findall(SVG + "text"):
            if "font-size" not in element.attrib and "font-size" in group.attrib:
                element.set("font-size", group.get("font-size"))
            box = text_box(element)
            texts.append((element.text, box))
            if element.text in ("target", "reference"):
                titles[element.text] = box
            elif element.text in genomes or ELLIPSIS in element.text:
                names.append((element, box))
    for text, box in texts:
        check(box[0] >= -0.5 and box[1] >= -0.5 and box[2] <= width + 0.5 and box[3] <= height + 0.5,
              f"{name}: {text!r} outside the picture at {box}")
    for i in range(len(texts)):
        for j in range(i + 1, len(texts)):
            check(not overlap(texts[i][1], texts[j][1]),
                  f"{name}: {texts[i][0]!r} on {texts[j][0]!r}")

    cells = [rect for rect in root.iter(SVG + "rect") if rect.find(SVG + "title") is not None]
    check(cells, f"{name}: no cells")
    for rect in cells:
        check(number(rect, "width") >= 14 and number(rect, "height") >= 14,
              f"{name}: a cell of {rect.get('width')} x {rect.get('height')} px")

    # The titles beside their names: "target" over the column names (turned),
    # "reference" left of the row names.
    columns = [box for element, box in names if "rotate" in element.get("transform", "")]
    rows = [box for element, box in names if "rotate" not in element.get("transform", "")]
    check(set(titles) == {"target", "reference"}, f"{name}: axis titles {sorted(titles)}")
    if "target" in titles and columns:
        gap = min(box[1] for box in columns) - titles["target"][3]
        check(0 <= gap <= 8, f"{name}: 'target' {gap:.1f} px from its names")
    if "reference" in titles and rows:
        gap = min(box[0] for box in rows) - titles["reference"][2]
        check(0 <= gap <= 8, f"{name}: 'reference' {gap:.1f} px from its names")

    # Each name fits the room and tells its genome from the others.
    for element, box in names:
        label = element.text
        check(max(box[2] - box[0], box[3] - box[1]) <= NAME_ROOM + 0.5,
              f"{name}: {label!r} wider than the room")
        if ELLIPSIS not in label:
            continue
        kept = label.replace(ELLIPSIS, "")
        holders = [g for g in genomes
                   if (g.endswith(kept) if label.startswith(ELLIPSIS) else g.startswith(kept))]
        check(len(holders) == 1, f"{name}: {label!r} names {holders}")


def main(source_dir, work):
    script = os.path.join(source_dir, "workflow", "scripts", "heatmap.py")
    few = ["lambda", "MG1655_start", "MG1655_operons"]
    strains = ["HS11286", "MGH78578", "NTUH-K2044", "Kp1084"] + [f"ST{n}_isolate_{n * 7}" for n in range(60)]
    many = ([f"Klebsiella_pneumoniae_subsp_pneumoniae_{s}" for s in strains] +
            ["Escherichia_coli_K-12_MG1655", "Escherichia_coli_O157_H7_Sakai", "NODE_35_length_9127",
             "NODE_350_length_977", "Staphylococcus_aureus_subsp_aureus_N315"])
    for name, genomes, compared in [
            ("few", few, [(r, t) for r in few for t in few]),
            # Of many, every reference against the first ten targets only.
            ("many", many, [(r, t) for r in many for t in many[:10]] +
             [(many[0], t) for t in many[10:]])]:
        svg = draw(script, work, name, genomes, compared)
        examine(name, svg, genomes)
    for failure in failures:
        print("heatmap:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
