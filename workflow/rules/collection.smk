# The collection's results: every pair's row in one table, and the heatmap
# of the table.
rule summary:
    input:
        [f"results/{reference}/{target}.summary.tsv" for reference, targets in PAIRS.items() for target in targets],
    output:
        report("results/summary.tsv", caption="../report/summary.rst", category="Collection"),
    conda:
        "../envs/tools.yaml"
    log:
        "logs/summary.log",
    script:
        "../scripts/summary_table.py"


rule heatmap:
    input:
        "results/summary.tsv",
    output:
        report("results/heatmap.svg", caption="../report/heatmap.rst", category="Collection"),
    conda:
        "../envs/tools.yaml"
    log:
        "logs/heatmap.log",
    params:
        genomes=list(GENOMES),
        min_height=SETTINGS.min_height,
        merge_gap=SETTINGS.merge_gap,
    script:
        "../scripts/heatmap.py"
