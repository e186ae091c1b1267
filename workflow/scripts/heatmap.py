"""The collection at a glance (run by Snakemake's script directive): an SVG
heatmap with one cell per pair of results/summary.tsv, references down and
targets across in the sample sheet's order, coloured by the share of the
target's bases that lie in the repeat regions."""

import csv
import math
from xml.sax.saxutils import escape

# White to dark blue, lightness falling evenly: no repeats is blank paper.
PALETTE = ["#f7fbff", "#deebf7", "#c6dbef", "#9ecae1", "#6baed6", "#4292c6", "#2171b5", "#08519c", "#08306b"]
MISSING = "#d9d9d9"
FONT = "DejaVu Sans, Arial, sans-serif"


def colour(fraction):
    """The palette's colour at a fraction between 0 and 1."""
    at = min(max(fraction, 0.0), 1.0) * (len(PALETTE) - 1)
    i = min(int(at), len(PALETTE) - 2)
    low, high = PALETTE[i], PALETTE[i + 1]
    mix = [round(int(low[k:k + 2], 16) * (1 - (at - i)) + int(high[k:k + 2], 16) * (at - i)) for k in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(mix)


def scale(value):
    """The top of the colour scale and the step of its ticks: the step is 1,
    2, 2.5 or 5 times a power of ten, and at most five steps reach value."""
    if value <= 0:
        return 1.0, 0.25
    magnitude = 10 ** math.floor(math.log10(value / 5))
    for factor in (1, 2, 2.5, 5, 10):
        step = factor * magnitude
        if math.ceil(value / step - 1e-9) <= 5:
            return step * math.ceil(value / step - 1e-9), step


def percent(value):
    return f"{value:.3g}%"


# The advance widths of DejaVu Sans' ASCII glyphs in thousandths of an em,
# the font the picture asks for first (relief's pictures measure with the
# same); any other character counts as a whole em.
WIDTHS = [
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632,
    575, 775, 752, 295, 295, 656, 557, 863, 748, 787, 603, 787, 695, 635, 611, 732, 684, 989, 685,
    611, 685, 390, 337, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838]
ELLIPSIS = "\u2026"
# The widest a genome's name is drawn beside the grid; longer ones are cut.
NAME_ROOM = 220.0


def text_width(text, size):
    return sum(WIDTHS[ord(c) - 32] if 32 <= ord(c) < 127 else 1000 for c in text) / 1000 * size


def distinct_parts(names):
    """What tells each name from the others, as relief's pictures see it: the
    shortest start that no other name begins with, or, where that reaches past
    the name's middle (accessions after a common organism name), the shortest
    end that no other name ends with. A name's (at_end, characters)."""
    def unshared(keys):
        order = sorted(keys, key=keys.get)
        need = {}
        for i, name in enumerate(order):
            same = 0
            for j in (i - 1, i + 1):
                if 0 <= j < len(order):
                    a, b = keys[name], keys[order[j]]
                    k = 0
                    while k < len(a) and k < len(b) and a[k] == b[k]:
                        k += 1
                    same = max(same, k)
            need[name] = min(same + 1, len(name))
        return need
    starts = unshared({name: name for name in set(names)})
    ends = unshared({name: name[::-1] for name in set(names)})
    return {name: (True, ends[name]) if 2 * starts[name] > len(name) else (False, starts[name])
            for name in starts}


def shortened(name, part, room, size):
    """The name cut with an ellipsis to fit `room` as relief's pictures cut
    record names, at the end that tells it apart ("…CP003225.1"); the whole
    name where that part would not fit."""
    if text_width(name, size) <= room:
        return name
    at_end, need = part
    left = room - text_width(ELLIPSIS, size)
    kept = 0
    if at_end:
        while kept < len(name) and text_width(name[len(name) - kept - 1:], size) <= left:
            kept += 1
        return ELLIPSIS + name[len(name) - kept:] if kept >= max(need, 4) else name
    while kept < len(name) and text_width(name[:kept + 1], size) <= left:
        kept += 1
    return name[:kept] + ELLIPSIS if kept >= max(need, 4) else name


def heatmap(rows, genomes, min_height, merge_gap):
    share = {}
    for row in rows:
        length = int(row["target_length"])
        share[row["reference"], row["target"]] = (100 * int(row["covered_bases"]) / length if length else 0.0, row)
    references = [g for g in genomes if any((g, t) in share for t in genomes)]
    targets = [g for g in genomes if any((r, g) in share for r in genomes)]
    top, step = scale(max((v for v, _ in share.values()), default=0))

    # Cells at least 14 px, so that each is seen and pointed at, and labelled.
    cell = max(14.0, min(22.0, 720.0 / max(len(references), len(targets), 1)))
    font = min(12.0, cell * 0.75)
    parts = distinct_parts(list(genomes))
    label = {g: shortened(g, parts[g], NAME_ROOM, font) for g in genomes}
    # The names beside the grid, and the axes' titles beside the names.
    title_size, gap = 13.0, 6.0
    row_width = max((text_width(label[r], font) for r in references), default=0)
    column_height = max((text_width(label[t], font) for t in targets), default=0)
    left = 20 + title_size + 2 * gap + row_width
    grid_top = 62 + title_size + 2 * gap + column_height
    width = left + cell * len(targets)
    height = grid_top + cell * len(references)
    legend_x = width + 40
    subtitle = (f"share of the target's bases in runs of silhouette &#8805; {min_height},"
                f" joined across gaps of up to {merge_gap} bp; {len(share)} pairs")
    total_width = max(legend_x + 130, 40 + text_width(subtitle.replace("&#8805;", "\u2265"), 13))
    # The scale is as tall as the grid, within limits.
    bar_height = min(240.0, max(120.0, cell * len(references)))
    total_height = max(height, grid_top + bar_height + 40) + 30

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{total_width:.0f}" height="{total_height:.0f}"'
           f' viewBox="0 0 {total_width:.0f} {total_height:.0f}" font-family="{FONT}">',
           '<rect width="100%" height="100%" fill="white"/>',
           f'<text x="20" y="30" font-size="18" font-weight="bold">Repeat regions of each reference in each target</text>',
           f'<text x="20" y="52" font-size="13" fill="#555">{subtitle}</text>']
    # Axis titles, each just beyond the names it heads.
    out.append(f'<text class="axis-title" x="{left + cell * len(targets) / 2:.1f}"'
               f' y="{grid_top - 2 * gap - column_height:.1f}" font-size="{title_size:.0f}"'
               f' text-anchor="middle">target</text>')
    out.append(f'<text class="axis-title" transform="translate({left - 2 * gap - row_width:.1f}'
               f' {grid_top + cell * len(references) / 2:.1f}) rotate(-90)"'
               f' font-size="{title_size:.0f}" text-anchor="middle">reference</text>')
    out.append(f'<g class="name" font-size="{font:.1f}">')
    for j, t in enumerate(targets):
        x = left + cell * (j + 0.5) + font * 0.35
        out.append(f'<text transform="translate({x:.1f} {grid_top - gap:.1f}) rotate(-90)">{escape(label[t])}</text>')
    for i, r in enumerate(references):
        y = grid_top + cell * (i + 0.5) + font * 0.35
        out.append(f'<text x="{left - gap:.1f}" y="{y:.1f}" text-anchor="end">{escape(label[r])}</text>')
    out.append('</g>')
    out.append('<g stroke="white" stroke-width="0.5">')
    for i, r in enumerate(references):
        for j, t in enumerate(targets):
            x, y = left + cell * j, grid_top + cell * i
            if (r, t) not in share:
                out.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{cell:.1f}" height="{cell:.1f}" fill="{MISSING}">'
                           f'<title>{escape(r)} / {escape(t)}: not compared</title></rect>')
                continue
            value, row = share[r, t]
            where = f"{row['highest_record']}:{row['highest_position']}"
            out.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{cell:.1f}" height="{cell:.1f}"'
                       f' fill="{colour(value / top)}"><title>{escape(r)} in {escape(t)}: {percent(value)}'
                       f' in {row["regions"]} regions ({row["covered_bases"]} bp); highest {row["highest"]}'
                       f' at {escape(where)}</title></rect>')
    out.append('</g>')
    out.append(f'<rect x="{left:.1f}" y="{grid_top:.1f}" width="{cell * len(targets):.1f}"'
               f' height="{cell * len(references):.1f}" fill="none" stroke="#888"/>')

    # The scale: a bar from 0 at the bottom to the top value.
    bar_top, steps = grid_top, 50
    out.append(f'<text x="{legend_x:.1f}" y="{bar_top - 24:.1f}" font-size="12">target bases in</text>')
    out.append(f'<text x="{legend_x:.1f}" y="{bar_top - 10:.1f}" font-size="12">repeat regions</text>')
    for k in range(steps):
        y = bar_top + bar_height * (1 - (k + 1) / steps)
        out.append(f'<rect x="{legend_x:.1f}" y="{y:.2f}" width="16" height="{bar_height / steps + 0.3:.2f}"'
                   f' fill="{colour((k + 0.5) / steps)}"/>')
    out.append(f'<rect x="{legend_x:.1f}" y="{bar_top:.1f}" width="16" height="{bar_height}" fill="none" stroke="#888"/>')
    out.append('<g font-size="11">')
    ticks = round(top / step)
    for k in range(ticks + 1):
        y = bar_top + bar_height * (1 - k / ticks)
        out.append(f'<line x1="{legend_x + 16:.1f}" x2="{legend_x + 20:.1f}" y1="{y:.1f}" y2="{y:.1f}" stroke="black"/>')
        out.append(f'<text x="{legend_x + 23:.1f}" y="{y + 4:.1f}">{percent(step * k)}</text>')
    out.append('</g>')
    if len(share) < len(references) * len(targets):
        y = bar_top + bar_height + 24
        out.append(f'<rect x="{legend_x:.1f}" y="{y:.1f}" width="16" height="12" fill="{MISSING}" stroke="#888"/>')
        out.append(f'<text x="{legend_x + 23:.1f}" y="{y + 10:.1f}" font-size="11">not compared</text>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main(snakemake):
    with open(snakemake.input[0], newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    svg = heatmap(rows, snakemake.params.genomes, snakemake.params.min_height, snakemake.params.merge_gap)
    with open(snakemake.output[0], "w") as f:
        f.write(svg)


if "snakemake" in globals():
    main(snakemake)  # noqa: F821 (set by Snakemake's script directive)
