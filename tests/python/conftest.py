"""What the maihq7 module's tests share: a folder of the free fonts the
tests install (DejaVu and Liberation), a settings file of their own, and
the cache and data folders kept apart from the user's."""
import glob
import os

import pytest

FONT_GLOBS = ["/usr/share/fonts/truetype/dejavu/*.ttf", "/usr/share/fonts/truetype/liberation*/*.ttf"]


@pytest.fixture(autouse=True)
def own_folders(tmp_path, monkeypatch):
    for name in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        monkeypatch.setenv(name, str(tmp_path / name.lower()))


@pytest.fixture
def fonts_dir(tmp_path):
    files = [f for pattern in FONT_GLOBS for f in glob.glob(pattern)]
    if not files:
        pytest.skip("fonts-dejavu-core and fonts-liberation are not installed")
    folder = tmp_path / "fonts"
    folder.mkdir()
    for f in files:
        # The same file may come in two packages (liberation, liberation2).
        if not (folder / os.path.basename(f)).exists():
            os.symlink(f, folder / os.path.basename(f))
    return str(folder)


@pytest.fixture
def settings(tmp_path):
    return str(tmp_path / "settings.bin")


def tool(name):
    path = os.environ.get(name)
    if not path:
        pytest.skip("%s is not set (run by ctest)" % name)
    return path
