#!/usr/bin/python3
"""The corpus example's speed-up: a corpus of documents (10,000 by default:
the corpus folder's files repeated, or small documents made here when there
is none) mapped over a local cluster of N worker processes against over one.

Each cluster is started and its workers set up (their sessions made, a
first batch mapped) before the clock starts: what is timed is the mapping
of the corpus, every line back in the client.  Also printed: the same
documents (a sample spread over them) mapped in this process in batches:
the library's own cost per document, beside what one worker takes for one.
What decides the speed-up is that cost against the client's and the
scheduler's for a batch: real documents (tens of milliseconds each) leave
the cluster's own work negligible, small ones (under a millisecond) do not.

Usage: bench/corpus_cluster.py [--corpus FOLDER] [--documents N] [--workers N] [--batch N] [--sample N]
(MAIHQ7_LIBRARY and PYTHONPATH as for the module; scripts/bench sets them)
"""
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python", "examples"))
import corpus_cluster  # noqa: E402
import distributed  # noqa: E402
import maihq7  # noqa: E402

FAMILIES = ["Helvetica", "Times-Roman", "Arial", "Courier New", "Garamond", "Futura", "Palatino", "Verdana",
            "Bookman-Demi", "Gill Sans", "Optima", "Frutiger"]


def small_documents(folder, count):
    """SVG, CSS and HTML files naming two families each."""
    paths = []
    for i in range(count):
        a, b = FAMILIES[i % len(FAMILIES)], FAMILIES[(i * 5 + 3) % len(FAMILIES)]
        kind = ("svg", "css", "html")[i % 3]
        style = "p { font-family: '%s', sans-serif } h1 { font: bold 2em '%s' }" % (a, b)
        text = {"svg": '<svg xmlns="http://www.w3.org/2000/svg"><text font-family="%s">a</text>'
                       '<text font-family="%s, serif">b</text></svg>' % (a, b),
                "css": style,
                "html": "<!DOCTYPE html><html><head><style>%s</style></head><body><p>a</p></body></html>" % style}[kind]
        path = os.path.join(folder, "d%04d.%s" % (i, kind))
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        paths.append(path)
    return paths


def corpus(folder, count, scratch):
    files = corpus_cluster.corpus_paths([folder], []) if folder and os.path.isdir(folder) else []
    where = folder
    if not files:
        files, where = small_documents(scratch, 300), "small documents made here"
    return [files[i % len(files)] for i in range(count)], len(files), where


def in_process(paths, batch):
    """Seconds a document, mapped in batches in this process."""
    with maihq7.Session() as session:
        session.substitute_documents(paths[:batch])
        start = time.perf_counter()
        for i in range(0, len(paths), batch):
            session.substitute_documents(paths[i:i + batch])
        return (time.perf_counter() - start) / len(paths)


def over_cluster(paths, workers, batch):
    """(seconds to start and set up, seconds to map) over a fresh local cluster."""
    start = time.perf_counter()
    with distributed.Client(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None) as c:
        c.wait_for_workers(workers)
        corpus_cluster.set_up_workers(c, None, None, False)
        # A batch for each worker first: the page cache and fontconfig warm.
        list(corpus_cluster.map_corpus(c, paths[:workers * batch], batch))
        ready = time.perf_counter()
        lines = sum(1 for _ in corpus_cluster.map_corpus(c, paths, batch))
        done = time.perf_counter()
    assert lines == len(paths), "lost documents: %d lines for %d" % (lines, len(paths))
    return ready - start, done - ready


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--corpus", default=os.path.join(os.environ.get("BENCH_CORPUS", os.path.expanduser(
        "~/maihq7-corpus")), "documents"))
    parser.add_argument("--documents", type=int, default=10000)
    parser.add_argument("--workers", type=int, default=8)
    parser.add_argument("--batch", type=int, default=128)
    parser.add_argument("--sample", type=int, default=1000, help="documents mapped in this process alone")
    o = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        paths, distinct, where = corpus(o.corpus, o.documents, scratch)
        print("  %d documents (%d distinct: %s), batches of %d, %d cores" % (len(paths), distinct, where, o.batch,
                                                                            os.cpu_count() or 0))
        # A sample, spread over the corpus: real documents cost far more than small ones.
        sample = paths[::max(1, len(paths) // o.sample)]
        alone = in_process(sample, o.batch)
        print("  %9.2f ms a document in one process (the library's cost, over %d of them)"
              % (alone * 1000, len(sample)))
        one_setup, one = over_cluster(paths, 1, o.batch)
        many_setup, many = over_cluster(paths, o.workers, o.batch)
    print("  %9.2f s  over 1 worker (%.2f ms a document, against %.2f in one process; start %.1f s)"
          % (one, one / len(paths) * 1000, alone * 1000, one_setup))
    print("  %9.2f s  over %d workers (start %.1f s)" % (many, o.workers, many_setup))
    print("  speed-up over %d workers / over 1: %.2f (goal %.1f on %d cores)"
          % (o.workers, one / many, 0.7 * o.workers, o.workers))


if __name__ == "__main__":
    main()
