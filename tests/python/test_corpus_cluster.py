"""The corpus example over a local dask cluster of two worker processes:
its lines are what the module gives in this process, in the corpus's
order, with each worker's session made once; no document is lost when a
document cannot be read or a worker has no session."""
import ctypes
import json
import os
import subprocess
import sys

import pytest

import maihq7

try:
    import cloudpickle
    import dask
    import distributed
except ImportError:
    pytest.skip("python3-distributed is not installed (scripts/install-deps installs it)", allow_module_level=True)

EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "python", "examples")
sys.path.insert(0, EXAMPLES)
import corpus_cluster  # noqa: E402

SVG = '<svg xmlns="http://www.w3.org/2000/svg"><text font-family="{0}, serif">a</text></svg>'


def write_cairo_pdf(path, families):
    """A PDF that cairo writes, a line of text in each family (the faces
    fontconfig gives, embedded as subsets)."""
    cairo = ctypes.CDLL("libcairo.so.2")
    cairo.cairo_pdf_surface_create.restype = ctypes.c_void_p
    cairo.cairo_pdf_surface_create.argtypes = [ctypes.c_char_p, ctypes.c_double, ctypes.c_double]
    cairo.cairo_create.restype = ctypes.c_void_p
    cairo.cairo_create.argtypes = [ctypes.c_void_p]
    cairo.cairo_select_font_face.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int]
    cairo.cairo_set_font_size.argtypes = [ctypes.c_void_p, ctypes.c_double]
    cairo.cairo_move_to.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
    cairo.cairo_show_text.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    for name in ("cairo_destroy", "cairo_surface_finish", "cairo_surface_status", "cairo_surface_destroy"):
        getattr(cairo, name).argtypes = [ctypes.c_void_p]
    surface = cairo.cairo_pdf_surface_create(str(path).encode(), 200.0, 100.0)
    cr = cairo.cairo_create(surface)
    for i, family in enumerate(families):
        cairo.cairo_select_font_face(cr, family.encode(), 0, 1 if "Bold" in family else 0)
        cairo.cairo_set_font_size(cr, 12.0)
        cairo.cairo_move_to(cr, 10.0, 20.0 + 20 * i)
        cairo.cairo_show_text(cr, b"Hello")
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_finish(surface)
    status = cairo.cairo_surface_status(surface)
    cairo.cairo_surface_destroy(surface)
    assert status == 0, "cairo could not write %s" % path
    return str(path)


@pytest.fixture(scope="module")
def client(tmp_path_factory):
    # The workers inherit folders of their own, never the user's.
    home = tmp_path_factory.mktemp("workers")
    with pytest.MonkeyPatch.context() as patch:
        for name in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            patch.setenv(name, str(home / name.lower()))
        with distributed.Client(n_workers=2, threads_per_worker=1, processes=True,
                                dashboard_address=None) as c:
            yield c


@pytest.fixture
def corpus(tmp_path):
    """Documents of each kind, one that is no document, one that is missing;
    a folder among them is walked in name order."""
    folder = tmp_path / "corpus"
    folder.mkdir()
    write_cairo_pdf(folder / "a-cairo.pdf", ["Liberation Serif", "DejaVu Sans Bold"])
    (folder / "b-faces.svg").write_text(SVG.format("Helvetica"))
    (folder / "c-sheet.css").write_text("@font-face { font-family: Web } p { font-family: Web, 'Times New Roman' }")
    (folder / "d-notes.txt").write_text("no reader knows this")
    more = []
    for i, family in enumerate(["Bookman-Demi", "Palatino", "Courier", "Futura"]):
        more.append(tmp_path / ("more-%d.svg" % i))
        more[-1].write_text(SVG.format(family))
    return [str(folder)] + [str(p) for p in more] + [str(tmp_path / "missing.pdf")]


def in_process(paths, fonts_dir, every):
    return [corpus_cluster.document_line(d) for d in maihq7.substitute_documents(paths, all=every, fonts_dir=fonts_dir)]


def worker_sessions(client):
    def session(dask_worker):
        state = dask_worker.plugins.get(corpus_cluster.PLUGIN_NAME)
        return id(state.session) if state and state.session else None
    return client.run(session)


@pytest.mark.parametrize("every", [False, True])
def test_the_clusters_lines_are_the_modules_in_corpus_order(client, corpus, fonts_dir, every):
    paths = corpus_cluster.corpus_paths(corpus, [])
    corpus_cluster.set_up_workers(client, None, fonts_dir, every)
    sessions = worker_sessions(client)
    assert len(sessions) == 2 and None not in sessions.values()
    lines = list(corpus_cluster.map_corpus(client, paths, batch=2, in_flight=2))
    assert lines == in_process(paths, fonts_dir, every)
    # Every document has its line, the unreadable ones with their error.
    assert [os.path.basename(line["document"]) for line in lines] == \
        ["a-cairo.pdf", "b-faces.svg", "c-sheet.css", "d-notes.txt", "more-0.svg", "more-1.svg", "more-2.svg",
         "more-3.svg", "missing.pdf"]
    errors = [line["error"] for line in lines]
    assert "unknown document type" in errors[3] and "No such file" in errors[8]
    assert all(e == "" for i, e in enumerate(errors) if i not in (3, 8))
    pdf = lines[0]["fonts"]
    assert pdf and all(f["embedded"] == "subset" for f in pdf)
    assert all((f["substitute"] is not None) == every for f in pdf)
    assert lines[1]["fonts"][0]["substitute"]["method"] != ""
    # The sessions made when the workers were set up did all the work.
    assert worker_sessions(client) == sessions


def test_a_worker_without_a_session_loses_no_document(client, corpus, tmp_path):
    paths = corpus_cluster.corpus_paths(corpus, [])
    with pytest.raises(RuntimeError, match="a worker cannot map documents: .*not a folder"):
        corpus_cluster.set_up_workers(client, None, str(tmp_path / "no-such-fonts"), False)
    lines = list(corpus_cluster.map_corpus(client, paths, batch=4))
    assert [line["document"] for line in lines] == paths
    assert all(line["error"].startswith("the task failed") and line["fonts"] == [] for line in lines)


class CrashingState(corpus_cluster.CorpusState):
    """A worker that dies on any batch holding a document named "crash"."""

    def map_documents(self, paths):
        if any("crash" in os.path.basename(p) for p in paths):
            os._exit(3)
        return super().map_documents(paths)


def test_a_document_that_kills_its_worker_costs_only_its_own_line(corpus, fonts_dir, tmp_path):
    crash = tmp_path / "crash.svg"
    crash.write_text(SVG.format("Futura"))
    paths = corpus_cluster.corpus_paths(corpus, []) + [str(crash)]
    paths = paths[:3] + paths[-1:] + paths[3:-1]
    cloudpickle.register_pickle_by_value(sys.modules[__name__])
    # A task is given up on the first worker it kills; one task at a time,
    # so that no other task is on that worker when it dies.
    with dask.config.set({"distributed.scheduler.allowed-failures": 0}), \
            distributed.Client(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as c:
        c.register_worker_plugin(CrashingState(None, fonts_dir, False), name=corpus_cluster.PLUGIN_NAME)
        lines = list(corpus_cluster.map_corpus(c, paths, batch=4, in_flight=1))
    assert [line["document"] for line in lines] == paths
    assert "the task failed" in lines[3]["error"] and lines[3]["fonts"] == []
    others = lines[:3] + lines[4:]
    assert others == in_process(paths[:3] + paths[4:], fonts_dir, False)


@pytest.fixture
def scheduler(tmp_path):
    """A scheduler and two single-threaded workers started as on a real
    cluster, on this machine's loopback; the scheduler's address."""
    address_file = tmp_path / "scheduler.json"
    common = ["--scheduler-file", str(address_file), "--no-dashboard"]
    started = [subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                                 "--port", "0"] + common, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    try:
        started.append(subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_worker", "--nworkers", "2",
                                         "--nthreads", "1", "--local-directory", str(tmp_path / "workers")] + common,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        with distributed.Client(scheduler_file=str(address_file), timeout=120) as c:
            c.wait_for_workers(2, timeout=120)
            yield c.scheduler.address
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait()


@pytest.mark.parametrize("where", ["local", "scheduler"])
def test_the_command_writes_one_json_line_a_document(corpus, fonts_dir, tmp_path, request, where):
    cluster = ["--workers", "2"] if where == "local" else ["--scheduler", request.getfixturevalue("scheduler")]
    listed = tmp_path / "paths.txt"
    listed.write_text("\n".join(corpus[1:]) + "\n")
    output = tmp_path / "fonts.jsonl"
    run = subprocess.run([sys.executable, os.path.join(EXAMPLES, "corpus_cluster.py"), "--fonts-dir", fonts_dir,
                          "--batch", "3", "--output", str(output), "--list", str(listed), corpus[0]] + cluster,
                         capture_output=True, text=True, timeout=600)
    assert run.returncode == 0, run.stderr
    lines = [json.loads(line) for line in output.read_text().splitlines()]
    paths = corpus_cluster.corpus_paths(corpus[:1], [str(listed)])
    assert lines == in_process(paths, fonts_dir, False)
    assert "9 documents, 2 not read" in run.stderr
