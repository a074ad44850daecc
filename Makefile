# Entry points. Every target installs what it needs first (scripts/install-deps.sh is idempotent),
# so `make run` and `make test` work on a fresh Debian 12 machine.
BUILD_DIR ?= build
JOBS ?= 2
OUT_DIR ?= out

.PHONY: all deps configure build run test bench install clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Renders the built-in demo through the plug-in and says where the results are.
run: build
	./scripts/run-demo.sh $(BUILD_DIR) $(OUT_DIR)

# Every test through CTest; a virtual display lets the editor tests open windows headless.
test: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure

bench: build
	cmake --build $(BUILD_DIR) -j$(JOBS) --target vellicor-bench
	$(BUILD_DIR)/bench/vellicor-bench --benchmark_counters_tabular=true

install: build
	mkdir -p $(HOME)/.vst3 $(HOME)/.lv2
	rm -rf $(HOME)/.vst3/Vellicor.vst3 $(HOME)/.lv2/Vellicor.lv2
	cp -r $(BUILD_DIR)/Vellicor_artefacts/Release/VST3/Vellicor.vst3 $(HOME)/.vst3/
	cp -r $(BUILD_DIR)/Vellicor_artefacts/Release/LV2/Vellicor.lv2 $(HOME)/.lv2/
	@echo "Installed Vellicor.vst3 into $(HOME)/.vst3 and Vellicor.lv2 into $(HOME)/.lv2"

clean:
	rm -rf $(BUILD_DIR)
