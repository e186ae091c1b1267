"""Two Python threads searching one graph at once get what one thread gets
alone, and the GIL is released while relief works: another Python thread
goes on meanwhile."""

import threading
import time

import relief
from conftest import LAMBDA, MG1655


def test_two_threads_search_one_graph(lambda_letters):
    graph = relief.DAWG(LAMBDA)
    queries = [lambda_letters[p:p + 12] for p in range(0, 48000, 500)]
    alone = [graph.find(q, 1) for q in queries]
    counts = [graph.count(q) for q in queries]
    together = [None, None]
    start = threading.Barrier(2)

    def search(slot):
        start.wait()
        found = []
        for _ in range(5):
            found.append(([graph.find(q, 1) for q in queries], [graph.count(q) for q in queries],
                          [q in graph for q in queries], graph.to_dot().count("\n")))
        together[slot] = found

    threads = [threading.Thread(target=search, args=(slot,)) for slot in (0, 1)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    lines = graph.to_dot().count("\n")
    for found in together:
        assert found == [(alone, counts, [True] * len(queries), lines)] * 5


def test_other_threads_run_while_relief_works():
    ticks = 0
    running = threading.Event()
    stop = threading.Event()

    def tick():
        nonlocal ticks
        running.set()
        while not stop.is_set():
            ticks += 1
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    running.wait()
    try:
        for work in (lambda: relief.silhouette(MG1655), lambda: relief.DAWG(MG1655),
                     lambda: relief.find(MG1655, ["ACGTTGCAACGTTGCAACGT"], k=2)):
            before = ticks
            work()
            # Holding the GIL, a call of a second or more would leave the
            # ticker at most a tick or two.
            assert ticks - before > 10
    finally:
        stop.set()
        ticker.join()
