# Front door. Every target first installs the groups of Debian packages it
# needs (tools/install-deps.sh; only what is missing): `make play` and `make
# build` what playing needs, the test targets what their suites run.
BUILD ?= build
BUILD_ASAN ?= build-asan
WINDOWS ?= build-windows
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
DEPS = bash tools/install-deps.sh

.PHONY: all deps deps-suite build build-all build-asan test test-fast test-asan check check-fresh bench play clean
.PHONY: fuzz check-deep configure-all
.PHONY: windows test-windows
.PHONY: install package check-package
.PHONY: web play-web test-site test-web bench-web

all: build

deps:
	@$(DEPS) all

# The plain build: the game, the dialog and the assets only, until a target
# that runs tests or benchmarks switches those on (configure-all).
PLAY_OPTIONS = -DKD_BUILD_TESTS=OFF -DKD_BUILD_BENCH=OFF -DKD_BUILD_TOOLS=OFF
ALL_OPTIONS = -DKD_BUILD_TESTS=ON -DKD_BUILD_BENCH=ON -DKD_BUILD_TOOLS=ON

$(BUILD)/CMakeCache.txt:
	@$(DEPS) play
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PLAY_OPTIONS) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	@$(DEPS) play
	cmake --build $(BUILD) -j $(JOBS) --target kd_play

# Everything the plain build has: tests, benchmarks and tools switched on.
configure-all: $(BUILD)/CMakeCache.txt
	@$(DEPS) play test
	@grep -q '^KD_BUILD_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt && \
	  grep -q '^KD_BUILD_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt && \
	  grep -q '^KD_BUILD_TOOLS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) $(ALL_OPTIONS)

build-all: configure-all
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD_ASAN)/CMakeCache.txt:
	@$(DEPS) play test package deep
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DKD_SANITIZE=ON -DKD_BUILD_BENCH=OFF $(CMAKE_FLAGS)

build-asan: $(BUILD_ASAN)/CMakeCache.txt
	cmake --build $(BUILD_ASAN) -j $(JOBS)

# The whole suite: the plain build's tests first (a failure shows before the
# sanitizer tree is built), then the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the Windows programs under Wine.
test: test-fast
	$(MAKE) test-asan
	$(MAKE) test-windows
	$(MAKE) test-web

# The plain build's suite runs the unit tables, the end-to-end tests (test),
# the installation checks (package), the fuzz targets' replays (fuzz) and the
# deep checks (deep); the Windows and browser builds are not part of it.
deps-suite:
	@$(DEPS) play test package fuzz deep

test-fast: deps-suite build-all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) -LE no-sanitizer

# The unit tables alone: no X server, no sanitizer tree, seconds once built.
check: build-all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# The project as a newcomer meets it: a fresh Debian root, the committed HEAD
# cloned into it, make build, make play and make test there (see the script).
check-fresh:
	@bash tools/install-deps.sh --check-fresh
	@bash tools/check-fresh.sh

# The Windows programs, cross-compiled with mingw-w64 and linked statically:
# $(WINDOWS)/kelvadro-windows/ holds Kelvadro.exe and KDSetup.exe (stripped),
# the fourteen assets, README.txt and LICENCES.txt;
# $(WINDOWS)/kelvadro-<version>-windows.zip the same, and
# $(WINDOWS)/kelvadro-<version>-windows-setup.exe installs it (NSIS).
$(WINDOWS)/cross/CMakeCache.txt:
	@$(DEPS) play windows
	cmake -S . -B $(WINDOWS)/cross -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKD_BUILD_BENCH=OFF -DKD_WINDOWS_PACKAGE_DIR=$(CURDIR)/$(WINDOWS)

windows: $(WINDOWS)/cross/CMakeCache.txt
	@$(DEPS) play windows
	cmake --build $(WINDOWS)/cross -j $(JOBS)
	cmake --build $(WINDOWS)/cross --target kd_windows_package

# The Windows programs' tests under Wine, one at a time (they share the
# display modes of their X server); skipped, and said so, where Wine cannot run.
test-windows: windows
	@$(DEPS) play windows test
	@command -v wine >/dev/null || echo "Wine is not installed: the Windows programs are built, their tests are skipped"
	cd $(WINDOWS)/cross && ctest --output-on-failure

# The fuzz campaigns: each target of tests/fuzz for FUZZ_SECONDS (ten minutes
# unless set), one after another at the lowest priority. An input that fails
# is kept under tests/fuzz/regressions, which every `make test` replays.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?= bmp parameter_string settings sound_file fall
fuzz: build-all
	@$(DEPS) fuzz
	@status=0; for t in $(FUZZ_TARGETS); do \
	  nice -n 19 tests/fuzz/run_fuzz.sh run $(BUILD)/fuzz/kd_fuzz_$$t $(FUZZ_SECONDS) \
	    $(BUILD)/fuzz/work/$$t $(BUILD)/fuzz/seeds/$$t tests/fuzz/regressions/$$t || status=1; \
	done; exit $$status

# The deep checks alone (they are part of `make test` too): the ParameterString
# table, the faults of kd.ini, and a game and the setup dialog under memcheck.
check-deep: build-all
	@$(DEPS) deep
	cd $(BUILD) && ctest --output-on-failure -L deep

# The native benchmarks; the browser's are `make bench-web` (emscripten and
# Chromium), named at the end.
bench: build-all
	@for b in $(BUILD)/bench/*/kd_bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done
	@echo "bench: the native benchmarks are done; make bench-web measures the browser build"

# The player's way in: the setup dialog, with the game and its assets beside
# it. Without a graphical session it says so in one line at once, before
# installing or building anything.
NO_DISPLAY = no graphical session here (DISPLAY and WAYLAND_DISPLAY are unset): \
  run make play in a terminal of your desktop, or make build here and start build/run/KDSetup on the desktop
play:
	$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error $(NO_DISPLAY)))
	@$(MAKE) --no-print-directory build
	cd $(BUILD)/run && ./KDSetup

# Installed like any Linux game: `make install` (PREFIX=/usr/local unless
# set; DESTDIR honoured). The man pages name the installed paths, so the
# prefix goes into the configuration of a build of its own, $(BUILD_INSTALL):
# the developer's $(BUILD) stays as it was.
PREFIX ?= /usr/local
BUILD_INSTALL ?= build-install
install:
	@$(DEPS) play package
	cmake -S . -B $(BUILD_INSTALL) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKD_BUILD_TESTS=OFF \
	  -DKD_BUILD_BENCH=OFF -DKD_BUILD_TOOLS=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(BUILD_INSTALL) -j $(JOBS) --target kd_installed
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_INSTALL)

# The Debian package, $(BUILD_PACKAGE)/kelvadro_<version>_<arch>.deb: a build of
# its own with Debian's compiler and linker flags (every hardening feature),
# the prefix /usr and the places Debian's policy gives games (the command in
# /usr/games, the data in /usr/share/games); dpkg-shlibdeps works out what it
# depends on.
BUILD_PACKAGE ?= build-package
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package:
	@$(DEPS) play package
	cmake -S . -B $(BUILD_PACKAGE) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_INSTALL_BINDIR=games -DKD_INSTALL_ASSETDIR=share/games/kelvadro \
	  -DKD_BUILD_TESTS=OFF -DKD_BUILD_BENCH=OFF \
	  "-DCMAKE_C_FLAGS=$$($(DEB_FLAGS) CFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  "-DCMAKE_CXX_FLAGS=$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$$($(DEB_FLAGS) LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(BUILD_PACKAGE) -j $(JOBS) --target kd_installed
	rm -f $(BUILD_PACKAGE)/kelvadro_*.deb
	cd $(BUILD_PACKAGE) && cpack -G DEB

# The .deb as a player gets it: lintian finds no error or warning, `apt-get
# install ./kelvadro_*.deb` installs it, the installed game plays, and the
# package is purged again. It installs system-wide (root), so `make test`
# leaves it out; `make test` checks a DESTDIR installation instead.
check-package: package configure-all
	cmake --build $(BUILD) -j $(JOBS) --target kd_e2e_xprobe kd_launcher_reaper
	KD_E2E_DIR=$(CURDIR)/tests/e2e KD_XPROBE=$(abspath $(BUILD)/tests/e2e/kd_e2e_xprobe) \
	  KD_REAPER=$(abspath $(BUILD)/tests/launcher/kd_launcher_reaper) \
	  bash tests/install/check_package.sh $(BUILD_PACKAGE)

# The browser build: $(WEB)/site holds the setup page, the game page
# (game.html?2_AFA), its program and the fourteen assets, ready for any static
# web server. Debian's emscripten; nothing is downloaded.
WEB ?= build-web
PORT ?= 8000
$(WEB)/CMakeCache.txt:
	@$(DEPS) play web
	bash cmake/emscripten.sh . $(WEB) -DKD_BUILD_TESTS=OFF

web: $(WEB)/CMakeCache.txt
	@$(DEPS) play web
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB) -j $(JOBS)

play-web: web
	python3 tools/serve-web.py $(WEB)/site $(PORT)

# The site in Debian's Chromium, headless, served from 127.0.0.1; the native
# build draws the frames it is compared with.
# The test site: the site with a game the tests can watch and steer, and the
# pages only the tests open (GoogleTest's sources for the contract's page).
test-site: web
	@$(DEPS) play web test
	@grep -q '^KD_BUILD_TESTS:BOOL=ON' $(WEB)/CMakeCache.txt || \
	  bash cmake/emscripten.sh . $(WEB) -DKD_BUILD_TESTS=ON
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB) -j $(JOBS)

test-web: test-site configure-all
	cmake --build $(BUILD) -j $(JOBS) --target kd_screenshot kd_game_assets kd_ini_choices kd_fall_check kd_today_world
	bash tests/web/run.sh $(WEB) $(BUILD)

bench-web: test-site configure-all
	cmake --build $(BUILD) -j $(JOBS) --target kd_bench_frame
	bash tests/web/run-bench.sh $(WEB) $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(WINDOWS) $(BUILD_PACKAGE) $(WEB) $(BUILD_INSTALL)
