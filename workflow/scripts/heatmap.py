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


def heatmap(rows, genomes, min_height, merge_gap):
    share = {}
    for row in rows:
        length = int(row["target_length"])
        share[row["reference"], row["target"]] = (100 * int(row["covered_bases"]) / length if length else 0.0, row)
    references = [g for g in genomes if any((g, t) in share for t in genomes)]
    targets = [g for g in genomes if any((r, g) in share for r in genomes)]
    top, step = scale(max((v for v, _ in share.values()), default=0))

    cell = max(3.0, min(22.0, 720.0 / max(len(references), len(targets))))
    font = min(12.0, cell * 0.75)
    labelled = cell >= 7
    label_width = (max(map(len, genomes)) * font * 0.62 + 12) if labelled else 12
    left = 40 + label_width
    grid_top = 80 + label_width
    width = left + cell * len(targets)
    height = grid_top + cell * len(references)
    legend_x = width + 40
    subtitle = (f"share of the target's bases in runs of silhouette &#8805; {min_height},"
                f" joined across gaps of up to {merge_gap} bp; {len(share)} pairs")
    total_width = max(legend_x + 130, 40 + len(subtitle) * 6.6)
    # The scale is as tall as the grid, within limits.
    bar_height = min(240.0, max(120.0, cell * len(references)))
    total_height = max(height, grid_top + bar_height + 40) + 30

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{total_width:.0f}" height="{total_height:.0f}"'
           f' viewBox="0 0 {total_width:.0f} {total_height:.0f}" font-family="{FONT}">',
           '<rect width="100%" height="100%" fill="white"/>',
           f'<text x="20" y="30" font-size="18" font-weight="bold">Repeat regions of each reference in each target</text>',
           f'<text x="20" y="52" font-size="13" fill="#555">{subtitle}</text>']
    # Axis names.
    out.append(f'<text x="{left + cell * len(targets) / 2:.1f}" y="{74:.1f}" font-size="13"'
               f' text-anchor="middle">target</text>')
    out.append(f'<text transform="translate(20 {grid_top + cell * len(references) / 2:.1f}) rotate(-90)"'
               f' font-size="13" text-anchor="middle">reference</text>')
    if labelled:
        out.append(f'<g font-size="{font:.1f}">')
        for j, t in enumerate(targets):
            x = left + cell * (j + 0.5) + font * 0.35
            out.append(f'<text transform="translate({x:.1f} {grid_top - 6:.1f}) rotate(-90)">{escape(t)}</text>')
        for i, r in enumerate(references):
            y = grid_top + cell * (i + 0.5) + font * 0.35
            out.append(f'<text x="{left - 6:.1f}" y="{y:.1f}" text-anchor="end">{escape(r)}</text>')
        out.append('</g>')
    out.append(f'<g stroke="white" stroke-width="{0.5 if cell >= 7 else 0}">')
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
