# Front door. Every target first installs the Debian packages the project
# needs (tools/install-deps.sh installs only what is missing).
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build build-asan test test-fast test-asan bench play clean fuzz check-deep

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD_ASAN)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DKD_SANITIZE=ON -DKD_BUILD_BENCH=OFF $(CMAKE_FLAGS)

build-asan: deps $(BUILD_ASAN)/CMakeCache.txt
	cmake --build $(BUILD_ASAN) -j $(JOBS)

# The whole suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) -LE no-sanitizer

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz campaigns: each target of tests/fuzz for FUZZ_SECONDS (ten minutes
# unless set), one after another at the lowest priority. An input that fails
# is kept under tests/fuzz/regressions, which every `make test` replays.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?= bmp parameter_string settings sound_file
fuzz: build
	@status=0; for t in $(FUZZ_TARGETS); do \
	  nice -n 19 tests/fuzz/run_fuzz.sh run $(BUILD)/fuzz/kd_fuzz_$$t $(FUZZ_SECONDS) \
	    $(BUILD)/fuzz/work/$$t $(BUILD)/fuzz/seeds/$$t tests/fuzz/regressions/$$t || status=1; \
	done; exit $$status

# The deep checks alone (they are part of `make test` too): the ParameterString
# table, the faults of kd.ini, and a game and the setup dialog under memcheck.
check-deep: build
	cd $(BUILD) && ctest --output-on-failure -L deep

bench: build
	@for b in $(BUILD)/bench/*/kd_bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# The player's way in: the setup dialog, with the game and its assets beside it.
play: build
	cd $(BUILD)/run && ./KDSetup

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
