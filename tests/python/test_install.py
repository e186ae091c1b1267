"""cmake --install puts the package under a prefix where a fresh
interpreter, run outside the build tree, imports it and uses it."""

import os
import subprocess
import sys


def test_the_installed_package_imports_and_works(tmp_path):
    subprocess.run([os.environ["CMAKE"], "--install", os.environ["BUILD_DIR"], "--component",
                    "python", "--prefix", tmp_path], check=True, capture_output=True)
    installed = [root for root, folders, _ in os.walk(tmp_path) if "relief" in folders]
    assert len(installed) == 1 and installed[0].endswith(("-packages", "dist-packages"))
    script = "import relief; print(relief.__file__); print(list(relief.silhouette('acgtacgt')))"
    environment = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    done = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, capture_output=True,
                          text=True, env=dict(environment, PYTHONPATH=installed[0]), check=True)
    where, values = done.stdout.splitlines()
    assert where == os.path.join(installed[0], "relief", "__init__.py")
    assert values == "[4, 4, 4, 4, 4, 4, 4, 4]"
