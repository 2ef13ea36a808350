# Two entry points for a fresh Debian 12 machine:
#   make demo   installs what is missing, builds, and opens Vorn with sample data
#   make test   installs what is missing, builds, and runs every test (plain, then under ASan and UBSan)

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
GENERATOR  := -G Ninja
# VORN_PRUNE=1 (set by CI, whose machine may be short of disk) drops a tree's objects, archives and precompiled headers
# once its programs are linked, and the plain tree once its tests pass: the tests need only the
# programs, plugins and QML files.
prune_objects = $(if $(filter 1,$(VORN_PRUNE)),find $(1) -type f \( -name '*.o' -o -name '*.a' -o -name '*.gch' \) -delete)
prune_tree    = $(if $(filter 1,$(VORN_PRUNE)),rm -rf $(1))

.PHONY: all bootstrap configure build demo test test-plain build-asan test-asan fuzz fuzz-check clean

all: build

bootstrap:
	@./scripts/bootstrap.sh

# The fuzz targets replay their corpora in the sanitized tree only, where the replay also checks
# memory and undefined behaviour: the plain tree does not compile them again. No test runs the
# benchmarks, so the tree of make demo and make test leaves them out; BENCH=ON builds them too
# (as does a tree configured with cmake alone).
BENCH ?= OFF
configure: bootstrap
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_FUZZ_REPLAY=OFF -DVORN_BUILD_BENCH=$(BENCH)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	./$(BUILD)/src/app/vorn --demo

test: test-plain test-asan

test-plain: build
	$(call prune_objects,$(BUILD))
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300
	$(call prune_tree,$(BUILD))

# Every test again (core, tools, bridge and UI) under AddressSanitizer and
# UndefinedBehaviorSanitizer. Qt is not instrumented but runs under ASan; lsan.supp names what
# Qt itself keeps until exit. The QML and view-model source checks run no project code: build/ covers them.
build-asan: bootstrap
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BUILD_UI=ON -DVORN_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	$(call prune_objects,$(ASAN_BUILD))
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/ui/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) --timeout 600 -E '^(qmllint|qml_rules|qml_rules_checker|view_model_reads|view_model_reads_checker|layers|layers_checker)$$'

# The fuzz targets as libFuzzer programs, built with Debian 12's clang (14).
fuzz: bootstrap
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GENERATOR) -DVORN_FUZZ=ON -DVORN_BUILD_UI=OFF -DVORN_BUILD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target vorn_fuzz_targets

# Each fuzz target for FUZZ_SECONDS from its seeds (not part of make test); fails on any finding.
FUZZ_SECONDS ?= 60
fuzz-check: fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/fuzz-check.sh build-fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
