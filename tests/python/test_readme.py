"""The README's Python example runs as it stands and prints what the README
says; its plot is written."""

import os
import re
import subprocess
import sys

README = os.environ["README"]


def example():
    """The Python section's code block and the output block after it."""
    with open(README, encoding="utf-8") as readme:
        text = readme.read()
    section = text[text.index("\n## From Python\n"):]
    section = section[:section.index("\n## ", 1)]
    code, printed = re.search(r"```python\n(.*?)```\n\nprints\n\n```\n(.*?)```", section,
                              re.DOTALL).groups()
    return code, printed


def test_the_example_prints_what_the_readme_says(tmp_path):
    code, printed = example()
    done = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True,
                          text=True, env=dict(os.environ, MPLBACKEND="Agg"), check=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout == printed
    with open(tmp_path / "operon.png", "rb") as plot:
        assert plot.read(8) == b"\x89PNG\r\n\x1a\n"
