BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps build demo test bench clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

demo: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target relief
	@scripts/demo.sh $(BUILD)/bin/relief

test: deps
	@scripts/run-tests.sh $(BUILD) $(JOBS)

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

clean:
	rm -rf $(BUILD)
