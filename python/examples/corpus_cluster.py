#!/usr/bin/python3
"""Maps the fonts of a corpus of documents over a dask.distributed cluster.

Writes one JSON line per document, in the corpus's order:

    {"document": PATH, "format": "pdf", "error": "",
     "fonts": [{"requested": "Helvetica", "embedded": "none", "generic": false,
                "substitute": {"family": ..., "style": ..., "file": ..., "method": ..., "methodText": ...}}]}

substitute is null for a font that is not mapped (embedded or supplied,
unless --all; a generic family).  A document that cannot be read, or whose
task failed on every worker tried, has its error and no fonts: none is lost.

    corpus_cluster.py DOCUMENT_OR_FOLDER...           # a local cluster, one worker per core
    corpus_cluster.py --workers 4 --output fonts.jsonl ~/archive
    corpus_cluster.py --scheduler tcp://host:8786 --list paths.txt

Each worker makes its session (settings, fonts folder) once, when it joins,
and maps a batch of documents in one run of the library; the library makes
one call at a time per process, so a worker's calls are taken in turn.
"""
from __future__ import annotations

import argparse
import collections
import json
import os
import sys
import threading
from typing import Deque, Dict, Iterable, Iterator, List, Optional, Sequence, Tuple

import distributed

PLUGIN_NAME = "maihq7-corpus"


class CorpusState(distributed.WorkerPlugin):
    """The worker's session over its fonts, made once when the worker starts."""

    name = PLUGIN_NAME

    def __init__(self, settings: Optional[str] = None, fonts_dir: Optional[str] = None, all: bool = False) -> None:
        self.settings = settings
        self.fonts_dir = fonts_dir
        self.all = all
        self.session = None
        self.lock = None

    def setup(self, worker) -> None:
        import maihq7
        self.lock = threading.Lock()
        # Keep the system's fonts between the worker's runs and processes,
        # so that only the first run of the machine loads fontconfig.
        maihq7.keep_system_fonts()
        self.session = maihq7.Session(self.settings, self.fonts_dir)

    def teardown(self, worker) -> None:
        if self.session is not None:
            self.session.close()
        self.session = None

    def map_documents(self, paths: Sequence[str]) -> List[dict]:
        with self.lock:
            try:
                return [document_line(d) for d in self.session.substitute_documents(paths, all=self.all)]
            except Exception:
                # A run that fails as a whole is tried a document at a time,
                # so that one document's failure is that document's alone.
                if len(paths) == 1:
                    raise
        return [line for path in paths for line in self.map_documents([path])]


def document_line(document) -> dict:
    """The JSON line of one of the module's DocumentResults."""
    return {"document": document.path, "format": document.format, "error": document.error,
            "fonts": [font_entry(font, result) for font, result in zip(document.fonts, document.results)]}


def font_entry(font, result) -> dict:
    substitute = None
    if result is not None:
        substitute = {"family": result.family, "style": result.style, "file": result.file, "method": result.method,
                      "methodText": result.method_text}
    return {"requested": font.name, "embedded": font.embedded, "generic": font.generic, "substitute": substitute}


def error_line(path: str, error: str) -> dict:
    return {"document": path, "format": "", "error": error, "fonts": []}


def map_batch(paths: Sequence[str]) -> List[dict]:
    """A task: the lines of a batch of documents, mapped with the worker's state."""
    worker = distributed.get_worker()
    state = worker.plugins.get(PLUGIN_NAME)
    if state is None or state.session is None:
        raise RuntimeError("the worker has no maihq7 session (the corpus plugin is not set up)")
    try:
        return state.map_documents(paths)
    except Exception as e:  # a failure of the library or the module, reported as each document's
        return [error_line(path, "%s: %s" % (type(e).__name__, e)) for path in paths]


def batches(paths: Sequence[str], size: int) -> List[List[str]]:
    return [list(paths[i:i + size]) for i in range(0, len(paths), size)]


def map_corpus(client: distributed.Client, paths: Sequence[str], batch: int = 128,
               in_flight: Optional[int] = None) -> Iterator[dict]:
    """The lines of the documents, in their order, each batch a task; at
    most in_flight tasks are queued at once (default: four per worker
    thread), so that a corpus of any size holds little memory.  A batch
    whose task fails (the workers that took it died on it, as many times as
    the scheduler allows) is mapped again a document a task, so that only a
    document that fails alone has the task's error."""
    todo = batches(paths, max(1, batch))
    if in_flight is None:
        in_flight = 4 * max(1, sum(client.nthreads().values()))
    # Results come back as the tasks finish, gathered by the client's own
    # thread, not asked for one task at a time.
    pending = distributed.as_completed(with_results=True, raise_errors=False)
    lines: Dict[int, List[Optional[dict]]] = {}
    missing: Dict[int, int] = {}
    task_of = {}  # a task's key: its batch, and the first and count of its documents there
    again: Deque[Tuple[int, int]] = collections.deque()  # documents of failed batches, to map alone
    submitted = written = 0

    def submit(i: int, first: int, count: int) -> None:
        future = client.submit(map_batch, todo[i][first:first + count], pure=False)
        task_of[future.key] = (i, first, count)
        pending.add(future)

    def fill() -> None:
        nonlocal submitted
        while len(task_of) < in_flight and (again or submitted < len(todo)):
            if again:
                submit(*again.popleft(), 1)
                continue
            lines[submitted], missing[submitted] = [None] * len(todo[submitted]), len(todo[submitted])
            submit(submitted, 0, len(todo[submitted]))
            submitted += 1

    fill()
    for future, result in pending:
        i, first, count = task_of.pop(future.key)
        if future.status != "finished" and count > 1:
            again.extend((i, first + k) for k in range(count))
        else:
            if future.status != "finished":
                why = future.exception() if future.status == "error" else future.status
                result = [error_line(todo[i][first], "the task failed: %s" % (why,))]
            lines[i][first:first + count] = result
            missing[i] -= count
        future.release()
        fill()
        while written < submitted and missing[written] == 0:
            del missing[written]
            yield from lines.pop(written)
            written += 1


def corpus_paths(arguments: Iterable[str], lists: Iterable[str]) -> List[str]:
    """Absolute paths (a worker may start elsewhere) of the files given,
    every file under the folders given (sorted), and those the list files
    name one a line."""
    paths: List[str] = []
    for argument in arguments:
        if os.path.isdir(argument):
            for top, folders, files in os.walk(argument):
                folders.sort()
                paths += [os.path.join(top, f) for f in sorted(files)]
        else:
            paths.append(argument)
    for name in lists:
        with open(name, encoding="utf-8") as f:
            paths += [line.rstrip("\n") for line in f if line.strip()]
    return [os.path.abspath(p) for p in paths]


def start_client(scheduler: Optional[str], workers: Optional[int]) -> distributed.Client:
    """A client of the scheduler, or of a local cluster of worker processes
    (one thread each: the library makes one call at a time per process)."""
    if scheduler:
        return distributed.Client(scheduler)
    # The client owns the cluster it starts, and stops it when it closes.
    return distributed.Client(n_workers=workers or os.cpu_count() or 1, threads_per_worker=1, processes=True,
                              dashboard_address=None)


def set_up_workers(client: distributed.Client, settings: Optional[str], fonts_dir: Optional[str],
                   all: bool) -> None:
    """Gives each worker, and each one that joins later, its session; a
    worker that cannot make it (no library, a settings file it cannot
    read) stops the run before any document is given out."""
    try:
        client.register_worker_plugin(CorpusState(settings, fonts_dir, all), name=PLUGIN_NAME)
    except Exception as e:  # the first worker's failure, as dask passes it on
        raise RuntimeError("a worker cannot map documents: %s" % e) from e


def parse_arguments(argv: Optional[Sequence[str]]) -> argparse.Namespace:
    parser = argparse.ArgumentParser(description="Maps the fonts of a corpus of documents over a dask cluster, "
                                                 "one JSON line per document.")
    parser.add_argument("documents", nargs="*", help="documents, and folders whose files are all taken")
    parser.add_argument("--list", action="append", default=[], metavar="FILE",
                        help="a file naming documents, one a line")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="a running scheduler (tcp://host:8786); default: a local cluster")
    parser.add_argument("--workers", type=int, metavar="N", help="the local cluster's workers (default: the cores)")
    parser.add_argument("--batch", type=int, default=128, metavar="N",
                        help="documents a task maps in one run of the library (default 128)")
    parser.add_argument("--settings", help="the settings file of the workers' sessions (default: built-in defaults)")
    parser.add_argument("--fonts-dir", help="a fonts folder instead of each worker's system fonts")
    parser.add_argument("--all", action="store_true", help="also map the fonts the documents embed or supply")
    parser.add_argument("--output", metavar="FILE", help="where the lines go (default: standard output)")
    options = parser.parse_args(argv)
    if not options.documents and not options.list:
        parser.error("no documents given")
    if options.batch < 1 or (options.workers is not None and options.workers < 1):
        parser.error("--batch and --workers are whole numbers from 1")
    return options


def write_lines(options: argparse.Namespace, output) -> int:
    """Maps the corpus onto output; returns how many documents were not read."""
    paths = corpus_paths(options.documents, options.list)
    # Paths the workers read; the settings and fonts folder they open.
    settings = os.path.abspath(options.settings) if options.settings else None
    fonts_dir = os.path.abspath(options.fonts_dir) if options.fonts_dir else None
    failed = 0
    with start_client(options.scheduler, options.workers) as client:
        set_up_workers(client, settings, fonts_dir, options.all)
        for line in map_corpus(client, paths, options.batch):
            failed += line["error"] != ""
            # ASCII: a name that is not UTF-8 comes out escaped, never fails the write.
            output.write(json.dumps(line) + "\n")
    print("%d documents, %d not read" % (len(paths), failed), file=sys.stderr)
    return failed


def main(argv: Optional[Sequence[str]] = None) -> int:
    options = parse_arguments(argv)
    try:
        if not options.output:
            write_lines(options, sys.stdout)
            return 0
        with open(options.output, "w", encoding="utf-8") as output:
            write_lines(options, output)
        return 0
    except (OSError, RuntimeError) as e:
        print("corpus_cluster: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
