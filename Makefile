BUILD ?= build
JOBS  ?= $(shell nproc)
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30

.PHONY: deps build demo python test test-slurm sanitize-test tsan-test fuzz bench clean

# Everything the build turns on by itself; the demo's build leaves out what
# needs the test toolchain, and these bring it back.
ALL_PARTS = -DRELIEF_BUILD_TESTS=ON -DRELIEF_BUILD_INTERVAL_BLOCKS=ON -DRELIEF_BUILD_PYTHON=ON
DEMO_PARTS = -DRELIEF_BUILD_TESTS=OFF -DRELIEF_BUILD_INTERVAL_BLOCKS=OFF -DRELIEF_BUILD_PYTHON=OFF
PYTHON_PARTS = -DRELIEF_BUILD_TESTS=OFF -DRELIEF_BUILD_INTERVAL_BLOCKS=OFF -DRELIEF_BUILD_PYTHON=ON

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(ALL_PARTS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# Only relief, with only the packages it needs (no GoogleTest, BamTools or clang).
demo:
	@scripts/install-deps.sh --demo
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(DEMO_PARTS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target relief
	@scripts/demo.sh $(BUILD)/bin/relief

# The Python module, with only the packages it needs, installed where
# Debian's python3 looks (/usr/local's dist-packages), or with PREFIX=DIR
# under DIR, for PYTHONPATH.
python:
	@scripts/install-deps.sh --python
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(PYTHON_PARTS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target relief_python
	@cmake --install $(BUILD) --component python $(if $(PREFIX),--prefix $(PREFIX))

test: deps
	@scripts/run-tests.sh $(BUILD) $(JOBS) $(ALL_PARTS)

# The collection workflow through its SLURM profile on a one-node cluster
# brought up for the test (as root).
test-slurm: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(ALL_PARTS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target relief >/dev/null
	@scripts/test-slurm.sh $(BUILD)/bin/relief

# Sanitized builds optimise lightly and keep line tables only: a report needs
# no more, and full debug information of optimised code takes twice to three
# times as long to compile. They leave out the Python module, which the
# interpreter could load only with the sanitizers' runtime preloaded.
SANITIZED = -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DRELIEF_BUILD_BENCHMARKS=OFF -DRELIEF_BUILD_PYTHON=OFF

# The test suite built with the address and undefined-behaviour sanitizers,
# but for the comparisons of whole genomes' files (suite names with Genome or
# BothIndexes, and the workflow's runs): they walk the paths of the smaller
# cases again, on megabases, and took three quarters of its time.
SANITIZE_SKIP = Genome|BothIndexes|^workflow\.
sanitize-test: deps
	@scripts/run-tests.sh $(SANITIZE_BUILD) $(JOBS) --skip '$(SANITIZE_SKIP)' $(ALL_PARTS) $(SANITIZED) \
	  -DRELIEF_SANITIZE=ON

# The tests of concurrent use (label threads), and only the programs they
# need, built with the thread sanitizer.
tsan-test: deps
	@TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" scripts/run-tests.sh $(TSAN_BUILD) $(JOBS) \
	  --target thread_tests --label threads $(ALL_PARTS) $(SANITIZED) -DRELIEF_SANITIZE=thread

# Every fuzz target for FUZZ_SECONDS seconds, JOBS at once.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRELIEF_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets >$(FUZZ_BUILD)/build.log 2>&1 || \
	  { cat $(FUZZ_BUILD)/build.log; echo "fuzz build failed"; exit 1; }
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

bench: build
	@bench/run.sh $(BUILD)
	@echo
	@bench/trimmed.sh $(BUILD)
	@echo
	@bench/options.sh $(BUILD)
	@echo
	@bench/search.sh $(BUILD)
	@echo
	@bench/light.sh $(BUILD)
	@echo
	@bench/collection.sh $(BUILD)
	@echo
	@bench/find.sh $(BUILD)
	@echo
	@bench/pairs.sh $(BUILD)
	@echo
	@bench/suffix_array.sh $(BUILD)
	@echo
	@bench/saved_index.sh $(BUILD)
	@echo
	@bench/workflow.sh $(BUILD)
	@echo
	@bench/python.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
