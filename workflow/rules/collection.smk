# The collection's results: every reference's rows in one table, and the
# heatmap of the table.
rule summary:
    input:
        expand("results/{reference}", reference=REFERENCES),
    output:
        report("results/summary.tsv", caption="../report/summary.rst", category="Collection"),
    params:
        parts=expand("results/{reference}/summary.tsv", reference=REFERENCES),
    shell:
        "awk 'NR == 1 || FNR > 1' {params.parts:q} > {output:q}"


rule heatmap:
    input:
        "results/summary.tsv",
    output:
        report("results/heatmap.svg", caption="../report/heatmap.rst", category="Collection"),
    params:
        genomes=list(GENOMES),
        min_height=SETTINGS.min_height,
        merge_gap=SETTINGS.merge_gap,
    script:
        "../scripts/heatmap.py"
