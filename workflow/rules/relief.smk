# relief names its outputs after the targets' files; a link named after the
# sheet's name makes them the sheet's names, also for two files that share a
# name in different folders. To use one record of a genome of several, the
# file instead holds that record alone, since relief takes one record of a
# file of several among many targets only when told which. Beside it, the
# genome's bases and letters, which every job's memory is reckoned from, so
# that a job on a cluster node need not count them again.
rule genome:
    input:
        lambda wildcards: GENOMES[wildcards.genome],
    output:
        genome="resources/genomes/{genome}.fa",
        composition="resources/genomes/{genome}.composition",
    run:
        collection.stage(input[0], output.genome, SETTINGS.all_records)
        collection.save_composition(input[0], output.composition)


# One job per reference: its graph is built once and every target scanned
# against it, then the reference's summary rows are written beside the files.
rule relief:
    input:
        reference="resources/genomes/{reference}.fa",
        targets=lambda wildcards: expand("resources/genomes/{target}.fa", target=PAIRS[wildcards.reference]),
    output:
        directory("results/{reference}"),
    log:
        "logs/relief/{reference}.log",
    # Each job's wall time and peak memory, to set the memory by on a cluster.
    benchmark:
        "benchmarks/relief/{reference}.tsv"
    threads: SETTINGS.threads
    resources:
        mem_mb=memory_mb,
    params:
        relief=SETTINGS.relief,
        options=relief_options(),
        python=sys.executable,
        summarise=os.path.join(workflow.basedir, "scripts", "summarise.py"),
        records="--all-records" if SETTINGS.all_records else "",
        targets=lambda wildcards: PAIRS[wildcards.reference],
        unasked=lambda wildcards: [f"results/{wildcards.reference}/*.{suffix}" for suffix in UNASKED_TRACKS],
    shell:
        "{params.relief:q} {params.options} --threads {threads} --out-dir {output:q}"
        " {input.reference:q} {input.targets:q} > {log:q} 2>&1 && "
        "{params.python:q} {params.summarise:q} {params.records} --jobs {threads}"
        " {wildcards.reference} {output} {params.targets} > {output}/summary.tsv 2>> {log:q} && "
        "rm -f {params.unasked}"
