# relief names its outputs after the targets' files; a link named after the
# sheet's name makes them the sheet's names, also for two files that share a
# name in different folders. To use one record of a genome of several, the
# file instead holds that record alone, since relief takes one record of a
# file of several among many targets only when told which. Beside it, the
# genome's bases and letters, which every job's memory is reckoned from, so
# that a later run or a job on a cluster node need not count them again.
rule genome:
    input:
        lambda wildcards: GENOMES[wildcards.genome],
    output:
        genome="resources/genomes/{genome}.fa",
        composition="resources/genomes/{genome}.composition",
    conda:
        "../envs/tools.yaml"
    log:
        "logs/genome/{genome}.log",
    params:
        python=sys.executable,
        stage=os.path.join(workflow.basedir, "scripts", "stage.py"),
        records="every" if SETTINGS.all_records else "one",
        composition=lambda wildcards: collection.composition_line(*composition(wildcards.genome)),
    shell:
        "{params.python:q} {params.stage:q} {input:q} {output.genome:q} {params.records} 2> {log:q} &&"
        " printf '%s\\n' {params.composition:q} > {output.composition:q}"


# The record of relief's settings, written again when one changed, which
# makes every pair again.
rule settings:
    output:
        RELIEF_SETTINGS,
    conda:
        "../envs/tools.yaml"
    log:
        "logs/settings.log",
    params:
        line=settings_line(),
    shell:
        "printf '%s\\n' {params.line:q} > {output:q} 2> {log:q}"


# The targets of a batch, for the batch's job: a job on a cluster node reads
# its targets from here.
rule batch:
    output:
        temp("batches/{reference}/{batch}.targets"),
    conda:
        "../envs/tools.yaml"
    log:
        "logs/batch/{reference}/{batch}.log",
    params:
        targets=batch_targets,
    shell:
        "printf '%s\\n' {params.targets:q} > {output:q} 2> {log:q}"


KEEP_SILHOUETTES = {
    "gz": "find {output:q} -name '*.silhouette' -print0 | xargs -0 -r -n 4 -P {threads} gzip -1 -n",
    "text": "true",
    "bigwig": "find {output:q} -name '*.silhouette' -delete",
    "none": "find {output:q} -name '*.silhouette' -delete",
}


# A genome's suffix array, saved once for every scan of it as a reference.
# Every scan of the genome waits for it: it goes before other jobs.
rule index:
    input:
        "resources/genomes/{genome}.fa",
    output:
        f"{INDEX_FOLDER}/{{genome}}.rix",
    conda:
        "../envs/tools.yaml"
    log:
        "logs/index/{genome}.log",
    benchmark:
        "benchmarks/index/{genome}.tsv"
    priority: 2
    resources:
        mem_mb=index_memory_mb,
        runtime=index_runtime_minutes,
    params:
        relief=SETTINGS.relief,
        options=index_options(),
    shell:
        "{params.relief:q} --save-index {output:q} {params.options} {input:q} > {log:q} 2>&1"


# A batch of one reference's targets: relief loads the reference's saved
# index (or, with the graph, builds the graph) once and scans every target
# of the batch against it, writing each pair's files into the batch's
# folder; the silhouettes are then compressed, or removed where the config
# keeps none or keeps the bigWig track instead.
rule scan:
    input:
        targets_list=batch_list,
        # A batch's pairs may be older than a genome of another batch's pair:
        # the genomes make each pair again (rule pair), not its batch; and a
        # saved index made again holds what it held.
        reference=lambda wildcards: ancient(scan_input(wildcards.reference, wildcards.reference)),
        targets=lambda wildcards: [ancient(scan_input(wildcards.reference, t)) for t in batch_targets(wildcards)],
    output:
        temp(directory("batches/{reference}/{batch}")),
    conda:
        "../envs/tools.yaml"
    log:
        "logs/scan/{reference}/{batch}.log",
    # Each job's wall time and peak memory, to set the memory by on a cluster.
    benchmark:
        "benchmarks/scan/{reference}/{batch}.tsv"
    threads: SETTINGS.threads
    resources:
        mem_mb=memory_mb,
        runtime=runtime_minutes,
    params:
        relief=SETTINGS.relief,
        options=relief_options(),
    shell:
        "{params.relief:q} {params.options} --threads {threads} --out-dir {output:q}"
        " {input.reference:q} {input.targets:q} > {log:q} 2>&1 && "
        f"({KEEP_SILHOUETTES[SETTINGS.silhouette]}) 2>> {{log:q}}"


# A pair's files, linked from its batch's folder into the results (copied
# where the two lie on different file systems): each pair is a job of its
# own, so that Snakemake keeps track of its files alone. The batch's folder
# stays whole until every pair of it is in place, so a pair job that was
# cut short can be run again. Pair jobs go before the next scan, which frees
# each batch's folder early.
rule pair:
    input:
        batch=pair_batch,
        genomes=["resources/genomes/{reference}.fa", "resources/genomes/{target}.fa"],
        settings=RELIEF_SETTINGS,
    output:
        pair_files("{reference}", "{target}"),
    conda:
        "../envs/tools.yaml"
    log:
        "logs/pair/{reference}/{target}.log",
    priority: 1
    params:
        suffixes=PAIR_SUFFIXES,
    shell:
        "for suffix in {params.suffixes}; do made={input.batch:q}/{wildcards.target:q}.$suffix;"
        " kept=results/{wildcards.reference:q}/{wildcards.target:q}.$suffix;"
        " ln -f -- \"$made\" \"$kept\" 2> /dev/null || cp -f -- \"$made\" \"$kept\" || exit; done 2> {log:q}"
