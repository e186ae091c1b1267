"""The study a run of the workflow is asked for: its settings, its sample
sheet and its pairs, each checked before any job runs. Every fault raises
StudyError with one line that names the file or the config key."""

import bz2
import gzip
import lzma
import os
import re
import shutil
import zlib
from dataclasses import dataclass

# relief finds pairs of this length and more only.
LEAST_PAIR_LENGTH = 20

# A name becomes a file name, a folder name and a word on a command line.
NAME = re.compile(r"[A-Za-z0-9][A-Za-z0-9._-]*\Z")
NAME_RULE = "letters, digits, '.', '_' and '-', starting with a letter or digit"
# Names that would collide with the collection's own results.
RESERVED = ("summary.tsv", "heatmap.svg", "relief-settings.txt")

GZIP_MAGIC = b"\x1f\x8b"
XZ_MAGIC = b"\xfd7zXZ\x00"
BZIP2_MAGIC = b"BZh"


class StudyError(Exception):
    pass


@dataclass(frozen=True)
class Settings:
    sheet: str
    pairs: str
    relief: str
    min_height: int
    merge_gap: int
    both_strands: bool
    all_records: bool
    index: str
    silhouette: str
    tracks: tuple
    batch_size: int
    threads: int


def normalise(config, schema):
    """Turns the strings that --config gives into what the schema asks for:
    'true' and 'false' for a yes or no, a comma list (--config
    tracks=repeats,plot) or nothing (tracks=) for a list."""
    for key, rule in schema["properties"].items():
        value = config.get(key)
        if rule["type"] == "boolean" and isinstance(value, str) and value.lower() in ("true", "false"):
            config[key] = value.lower() == "true"
        elif rule["type"] == "array" and key in config:
            if value is None:
                config[key] = []
            elif isinstance(value, str):
                config[key] = [item for item in value.split(",") if item]


def config_fault(error, schema):
    """One line for what a jsonschema ValidationError of the config found."""
    path = list(error.absolute_path)
    if error.validator == "additionalProperties":
        unknown = sorted(set(error.instance) - set(schema["properties"]))
        return f"unknown config key '{unknown[0]}' (the keys are {', '.join(schema['properties'])})"
    if error.validator == "required" or path[:1] == ["genomes"]:
        return ("no sample sheet: set the config key genomes (in config/config.yaml, a --configfile,"
                " or --config genomes=SHEET.tsv)")
    key, value = path[0], error.instance
    rule = schema["properties"][key]
    if rule["type"] == "integer":
        return f"config key {key}: {value!r} is not a whole number of at least {rule['minimum']}"
    if rule["type"] == "boolean":
        return f"config key {key}: {value!r} is neither true nor false"
    if rule["type"] == "array" and len(path) == 2 and error.validator == "enum":
        return (f"config key {key}: unknown track {value!r}"
                f" (the tracks are {', '.join(rule['items']['enum'])})")
    if rule["type"] == "array":
        return f"config key {key}: {value!r} is not a list of track names"
    if "enum" in rule and len(rule["enum"]) == 2:
        return f"config key {key}: {value!r} is neither {rule['enum'][0]} nor {rule['enum'][1]}"
    if "enum" in rule:
        return f"config key {key}: {value!r} is none of {', '.join(rule['enum'])}"
    return f"config key {key}: {value!r} is not a {rule['type']}"


def read_settings(config, schema, repository):
    """The settings of a config that the schema has checked and completed.
    A relative `relief` path is taken from the repository (so that the
    default names this project's build wherever the study lives); a bare
    name from PATH."""
    settings = Settings(
        sheet=config["genomes"],
        pairs=config["pairs"],
        relief=find_relief(config["relief"], repository),
        min_height=int(config["min_height"]),
        merge_gap=int(config["merge_gap"]),
        both_strands=config["both_strands"],
        all_records=config["all_records"],
        index=config["index"],
        silhouette=config["silhouette"],
        tracks=tuple(t for t in schema["properties"]["tracks"]["items"]["enum"] if t in config["tracks"]),
        batch_size=int(config["batch_size"]),
        threads=int(config["threads"]),
    )
    paired = [t for t in ("pairs", "dotplot") if t in settings.tracks]
    if paired and settings.min_height < LEAST_PAIR_LENGTH:
        raise StudyError(f"config key tracks: {paired[0]} needs min_height {LEAST_PAIR_LENGTH} or more,"
                         f" not {settings.min_height}")
    return settings


def find_relief(value, repository):
    if "/" in value:
        path = os.path.join(repository, value)
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            raise StudyError(
                f"config key relief: {path} is not an executable file "
                "(build it with 'make build', or set relief: relief for the one on PATH)")
        return os.path.abspath(path)
    found = shutil.which(value)
    if found is None:
        raise StudyError(f"config key relief: no program '{value}' on PATH")
    return os.path.abspath(found)


def read_table(path, columns, what):
    """The rows of a TSV with a header line naming at least `columns`, as
    (line number, {column: value}); blank lines and lines starting with '#'
    are skipped."""
    if not os.path.isfile(path):
        raise StudyError(f"{what} {path} does not exist")
    try:
        with open(path, encoding="utf-8") as f:
            lines = [(n, line.rstrip("\r\n")) for n, line in enumerate(f, 1)]
    except (OSError, UnicodeDecodeError) as e:
        raise StudyError(f"{what} {path} cannot be read: {e}")
    lines = [(n, line) for n, line in lines if line.strip() and not line.startswith("#")]
    if not lines:
        raise StudyError(f"{what} {path} is empty")
    header_line, header = lines[0]
    header = header.split("\t")
    for column in columns:
        if column not in header:
            raise StudyError(
                f"{path} line {header_line}: no column '{column}' in the header "
                f"(it has {', '.join(repr(h) for h in header)}; columns are separated by tabs)")
    rows = []
    for n, line in lines[1:]:
        fields = line.split("\t")
        if len(fields) != len(header):
            count = f"{len(fields)} field" + ("s" if len(fields) != 1 else "")
            raise StudyError(f"{path} line {n}: {count} where the header has {len(header)}")
        row = {column: fields[header.index(column)].strip() for column in columns}
        for column in columns:
            if not row[column]:
                raise StudyError(f"{path} line {n}: the {column} is empty")
        rows.append((n, row))
    if not rows:
        raise StudyError(f"{what} {path} holds no rows below its header")
    return rows


def read_sheet(path):
    """The genomes of a sample sheet, in its order: name -> absolute path of
    an existing FASTA file (plain, gzip, xz or bzip2), and name -> where the sheet
    names it and the file as named there, for messages. Relative paths are
    read from the working directory."""
    genomes, line_of, places = {}, {}, {}
    for n, row in read_table(path, ("name", "path"), "sample sheet"):
        name, file = row["name"], row["path"]
        where = f"{path} line {n}"
        if not NAME.match(name):
            raise StudyError(f"{where}: name '{name}' may hold only {NAME_RULE}")
        if name in RESERVED:
            raise StudyError(f"{where}: name '{name}' is taken by the collection's results/{name}")
        if name in genomes:
            raise StudyError(f"{where}: name '{name}' is already on line {line_of[name]}")
        check_fasta(file, f"{where}: genome '{name}'")
        genomes[name], line_of[name] = os.path.abspath(file), n
        places[name] = f"{where}: genome '{name}': {shown(file)}"
    return genomes, places


def shown(file):
    return file if os.path.isabs(file) else f"{file} (in {os.getcwd()})"


def check_fasta(file, where):
    shown_file = shown(file)
    if not os.path.exists(file):
        raise StudyError(f"{where}: {shown_file} does not exist")
    if not os.path.isfile(file):
        raise StudyError(f"{where}: {shown_file} is not a file")
    try:
        with open_sequence(file) as f:
            first = f.read(1)
    except (OSError, EOFError, lzma.LZMAError) as e:
        raise StudyError(f"{where}: {shown_file} cannot be read: {e}")
    if first != b">":
        seen = "nothing" if not first else repr(first.decode("latin-1"))
        raise StudyError(f"{where}: {shown_file} is not FASTA: it starts with {seen}, not '>'")


def open_sequence(file):
    """A binary reader of a file's text, gzip, xz and bzip2 files
    decompressed (told by content, as relief tells them)."""
    with open(file, "rb") as f:
        magic = f.read(len(XZ_MAGIC))
    if magic.startswith(GZIP_MAGIC):
        return gzip.open(file, "rb")
    if magic == XZ_MAGIC:
        return lzma.open(file, "rb")
    if magic.startswith(BZIP2_MAGIC) and magic[3:4].isdigit() and magic[3:4] != b"0":
        return bz2.open(file, "rb")
    return open(file, "rb")


def read_pairs(choice, genomes):
    """Reference -> its targets, both in the sheet's order: every genome
    against every genome (`all`), each against itself (`self`), or the rows
    of a TSV with the columns reference and target."""
    names = list(genomes)
    if choice == "all":
        return {r: names for r in names}
    if choice == "self":
        return {r: [r] for r in names}
    if not os.path.isfile(choice):
        raise StudyError(f"config key pairs: '{choice}' is neither all, self nor an existing file")
    line_of = {}
    for n, row in read_table(choice, ("reference", "target"), "pairs file"):
        pair = (row["reference"], row["target"])
        for name in pair:
            if name not in genomes:
                raise StudyError(f"{choice} line {n}: unknown genome '{name}' (not in the sample sheet)")
        if pair in line_of:
            raise StudyError(f"{choice} line {n}: the pair ({pair[0]}, {pair[1]}) is already on line {line_of[pair]}")
        line_of[pair] = n
    targets = {}
    for r, t in line_of:
        targets.setdefault(r, set()).add(t)
    return {r: [t for t in names if t in targets[r]] for r in names if r in targets}


def composition(file, place):
    """The sequence letters of a FASTA file, all records (every byte that is
    neither a line break nor part of a header line), and the distinct
    letters among them other than a, c, g and t, in lower case. Reading the
    whole file finds a compressed one that is damaged or cut short."""
    bases, others = 0, set()
    try:
        with open_sequence(file) as f:
            for line in f:
                if line.startswith(b">"):
                    continue
                line = line.rstrip(b"\r\n")
                bases += len(line)
                rest = line.translate(None, b"ACGTacgt")
                if rest:
                    others.update(rest.lower())
    except (OSError, EOFError, lzma.LZMAError, zlib.error) as e:
        raise StudyError(f"{place} is damaged or cut short: {e}")
    return bases, others


def composition_line(bases, others):
    """A composition as the line a genome's record of it holds: its bases and
    its other letters in hexadecimal (any byte may stand in a FASTA file)."""
    return f"{bases}\t{bytes(sorted(others)).hex()}"


def saved_composition(source, record):
    """The composition `record` holds of `source`, or None when there is no
    record or the file changed after it was written."""
    try:
        if os.path.getmtime(record) < os.path.getmtime(source):
            return None
        with open(record, encoding="ascii") as f:
            bases, others = f.read().rstrip("\n").split("\t")
        return int(bases), set(bytes.fromhex(others))
    except (OSError, ValueError):
        return None


def chosen_record(file):
    """The lines of the record of a FASTA file that relief takes when it
    takes one: the one with the smallest header line (in byte order, without
    its line end), the last one under a header line that stands twice, the
    lines above the first header beginning the first record. None for a file
    of one record or none."""
    above, records = [], []
    with open_sequence(file) as f:
        for line in f:
            if line.startswith(b">"):
                records.append([line])
            elif records:
                records[-1].append(line)
            else:
                above.append(line)
    if len(records) < 2:
        return None
    if above:
        records[0][1:1] = above
    by_header = {}
    for lines in records:
        by_header[lines[0].rstrip(b"\n").removesuffix(b"\r")] = lines
    return by_header[min(by_header)]


def stage(source, staged, all_records):
    """Puts a genome where relief reads it, under its sheet name: a link to
    the file, or, to use one record of a genome of several (all_records
    false), the record relief would take alone, written under a temporary
    name and renamed when complete."""
    os.makedirs(os.path.dirname(staged), exist_ok=True)
    lines = None if all_records else chosen_record(source)
    if lines is None:
        os.symlink(source, staged)
        return
    partial = f"{staged}.partial-{os.getpid()}"
    try:
        with open(partial, "wb") as out:
            out.writelines(lines)
        os.replace(partial, staged)
    finally:
        if os.path.exists(partial):
            os.remove(partial)
