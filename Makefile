# Entry points. Every target installs what it needs first (scripts/install-deps.sh is idempotent),
# so `make run` and `make test` work on a fresh Debian 12 machine.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
TSAN_DIR ?= build-tsan
JOBS ?= 2
# Test processes run side by side, so a test that depends on timing or shares files shows up here.
TEST_JOBS ?= $(shell nproc)
OUT_DIR ?= out
# How long `make fuzz` runs each fuzz target.
FUZZ_SECONDS ?= 60

XVFB := xvfb-run -a -s "-screen 0 1920x1200x24"
FUZZ_TARGETS := state preset midi

# The instrumented builds (clang, light optimisation with debug lines, no benchmarks, no editor
# look-and-layout suite); each lives in its own folder and rebuilds JUCE with its instrumentation.
INSTRUMENTED_CONFIG := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DVELLICOR_BUILD_BENCHMARKS=OFF -DVELLICOR_EDITOR_TESTS=OFF
ASAN_ENV := ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TSAN_ENV := TSAN_OPTIONS=halt_on_error=0:second_deadlock_stack=1

.PHONY: all deps configure build run test bench install clean \
	sanitize sanitize-build fuzz tsan

all: build

# Each build folder is named: it receives JUCE's files where Debian's package is not installed.
deps:
	./scripts/install-deps.sh $(BUILD_DIR)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Renders the built-in demo through the plug-in and says where the results are. Builds only the
# tools the demo script runs; the test suites and plug-in formats wait for `make test` or `make build`.
run: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target vellicor-render vellicor-demo vellicor-screenshot vellicor-bank
	./scripts/run-demo.sh $(BUILD_DIR) $(OUT_DIR)

# Every test through CTest; a virtual display lets the editor tests open windows headless.
test: build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j$(TEST_JOBS)

bench: build
	cmake --build $(BUILD_DIR) -j$(JOBS) --target vellicor-bench
	$(BUILD_DIR)/bench/vellicor-bench --benchmark_counters_tabular=true

# AddressSanitizer + UndefinedBehaviorSanitizer: the library, every suite but the editor's, and
# the fuzz targets, built in $(SANITIZE_DIR); any report fails the run.
sanitize-build:
	./scripts/install-deps.sh --checks $(SANITIZE_DIR)
	cmake -S . -B $(SANITIZE_DIR) $(INSTRUMENTED_CONFIG) -DVELLICOR_SANITIZE=address
	$(ASAN_ENV) cmake --build $(SANITIZE_DIR) -j$(JOBS)

sanitize: sanitize-build
	cd $(SANITIZE_DIR) && $(ASAN_ENV) $(XVFB) ctest --output-on-failure -j$(TEST_JOBS)

# Runs each fuzz target for FUZZ_SECONDS on its seed corpus (fuzz/corpus/<target>, read only);
# inputs that reach new code collect in $(SANITIZE_DIR)/fuzz/corpus-<target>, a crashing input
# is saved there as crash-<hash> and fails the run, and so does one input running over 20 s.
fuzz: sanitize-build
	set -e; for target in $(FUZZ_TARGETS); do \
		found=$(SANITIZE_DIR)/fuzz/corpus-$$target; mkdir -p $$found; \
		echo "fuzz: $$target for $(FUZZ_SECONDS) s"; \
		$(ASAN_ENV) nice $(SANITIZE_DIR)/fuzz/vellicor-fuzz-$$target -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
			-print_final_stats=1 -artifact_prefix=$$found/ $$found fuzz/corpus/$$target; \
	done

# ThreadSanitizer over the audio thread against the message thread's work (not part of CI).
tsan:
	./scripts/install-deps.sh --checks $(TSAN_DIR)
	cmake -S . -B $(TSAN_DIR) $(INSTRUMENTED_CONFIG) -DVELLICOR_SANITIZE=thread
	cmake --build $(TSAN_DIR) -j$(JOBS) --target vellicor-thread-tests
	$(TSAN_ENV) $(XVFB) $(TSAN_DIR)/tests/threads/vellicor-thread-tests

install: build
	mkdir -p $(HOME)/.vst3 $(HOME)/.lv2
	rm -rf $(HOME)/.vst3/Vellicor.vst3 $(HOME)/.lv2/Vellicor.lv2
	cp -r $(BUILD_DIR)/Vellicor_artefacts/Release/VST3/Vellicor.vst3 $(HOME)/.vst3/
	cp -r $(BUILD_DIR)/Vellicor_artefacts/Release/LV2/Vellicor.lv2 $(HOME)/.lv2/
	@echo "Installed Vellicor.vst3 into $(HOME)/.vst3 and Vellicor.lv2 into $(HOME)/.lv2"

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR)
