# The commands a new user runs:
#   make run     install what is needed, build the programs, start the editor
#   make test    install what is needed, build, run the whole suite once
# and the one continuous integration runs:
#   make check   make test, the benchmarks built (not run), the format check, the
#                Debian package's checks, the suite under AddressSanitizer and
#                UndefinedBehaviorSanitizer, the threaded tests under
#                ThreadSanitizer, a short run of every fuzz target, the
#                journeys through the accessibility bus, and the Windows
#                build with its suite and journeys under Wine
#   make test-atspi  the editor and the loader walked and used from the keyboard
#                through the accessibility bus, as a screen reader user does, on
#                a virtual X server (tests/accessibility/atspi-journey)
#   make bench   the benchmarks, built into build/bin/ (run by hand; see the README)
#   make deb     the Debian package, built into build/
#   make package-check  the Debian package built and checked with Debian's tools
#                (lintian, mandoc, desktop-file-validate, update-mime-database,
#                appstreamcli, hardening-check: scripts/package-check)
#   make windows the Windows programs and test programs, cross-built with MinGW-w64 into
#                build-windows/ (programs in build-windows/bin/)
#   make windows-installer  the Windows installer, build-windows/tarvo-keypad-tools-<version>-setup.exe

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
WIN_BUILD  ?= build-windows
FUZZ_SECONDS ?= 20
WERROR     ?= OFF
CMAKE_ARGS ?=
CONFIGURE  = cmake -G Ninja -DTARVO_WERROR=$(WERROR) $(CMAKE_ARGS)
# The ordinary tree: optimised programs with line tables (-g1: backtraces name
# functions, files and lines; full variable information would cost a quarter of
# the build's time).
RELEASE    = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2\ -g1\ -DNDEBUG \
             -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2\ -g1\ -DNDEBUG
# Sanitizer trees: -O1 keeps the sanitizers' reports exact, line tables name the source lines.
SANITIZED  = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O1\ -g1 -DCMAKE_CXX_FLAGS_DEBUG=-O1\ -g1
# Many suites wait on real pauses (the keypad's protocol, child programs) rather
# than compute: two run at a time per processor.
CORES      := $(shell nproc 2>/dev/null || echo 2)
CTEST      = ctest --output-on-failure --no-tests=error -j$(shell echo $$(( $(CORES) * 2 )))

.PHONY: all setup setup-check configure build programs run test check format-check configure-asan test-asan test-tsan \
        fuzz-smoke fuzz test-atspi clean format deb package-check bench setup-windows windows test-windows windows-installer \
        check-windows-installer

all: build

setup:
	@scripts/setup

setup-check:
	@scripts/setup check

configure: setup
	$(CONFIGURE) $(RELEASE) -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD)

programs: configure
	cmake --build $(BUILD) --target programs

run: programs
	$(BUILD)/bin/KeywrightTarvo

test: build
	cd $(BUILD) && $(CTEST)

bench: configure
	cmake --build $(BUILD) --target benchmarks

check: test bench format-check package-check test-asan test-tsan fuzz-smoke test-atspi test-windows

# What the Windows build needs, and the Qt it is built with: made once per machine
# from Debian's own Qt source (scripts/windows-qt; the first time takes long).
setup-windows:
	@scripts/setup windows
	@scripts/windows-qt >/dev/null

WIN_QT = $(shell scripts/windows-qt --print)
WIN_TOOLCHAIN = -DCMAKE_TOOLCHAIN_FILE=$(WIN_QT)/lib/cmake/Qt6/qt.toolchain.cmake \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/cmake/MinGW-w64.cmake \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake

# Windows: every program and test program cross-built with MinGW-w64 and that Qt,
# laid out in $(WIN_BUILD)/bin as installed: the Qt and run-time libraries
# beside the programs, and the help documents the Linux tree renders.
windows: setup-windows configure
	$(CONFIGURE) $(RELEASE) $(WIN_TOOLCHAIN) -S . -B $(WIN_BUILD)
	cmake --build $(WIN_BUILD)
	cmake --build $(BUILD) --target help_documents
	rm -rf $(WIN_BUILD)/bin/Help
	cp -r $(BUILD)/bin/Help $(WIN_BUILD)/bin/Help

# The whole suite under Wine, a download to the Linux keypad simulator through
# Wine's COM3 and a firmware upgrade through the stand-in hidapi DLL; then the
# window journeys through Windows' own platform on a virtual X server; then
# the installer, installed and removed again under Wine.
test-windows: windows-installer configure
	cmake --build $(BUILD) --target tarvo-keypad-sim TarvoLoad tarvo-mkupg tarvo-fakehid \
	    test_editor_save_journey
	scripts/windows-check $(BUILD) $(WIN_BUILD)
	scripts/windows-journeys $(BUILD) $(WIN_BUILD)
	scripts/windows-installer-check $(WIN_BUILD)

# The Windows installer, made with NSIS from what $(WIN_BUILD)/bin holds:
# $(WIN_BUILD)/tarvo-keypad-tools-<version>-setup.exe.
windows-installer: windows
	scripts/windows-installer $(WIN_BUILD)

# The installer under Wine in a prefix of its own: silent installs per-machine and
# per-user, the installed editor, a .ckd file opened through the shell, and
# silent uninstalls that leave nothing behind.
check-windows-installer: windows-installer
	scripts/windows-installer-check $(WIN_BUILD)

format-check: setup-check
	scripts/format --check

# One clang tree serves the AddressSanitizer and UndefinedBehaviorSanitizer suite and the
# libFuzzer targets (coverage instrumentation throughout).
configure-asan: setup-check
	CC=clang CXX=clang++ $(CONFIGURE) $(SANITIZED) -DTARVO_SANITIZE=address -DTARVO_FUZZ=ON \
	    -S . -B $(ASAN_BUILD)

test-asan: configure-asan
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(CTEST)

# The two windows as a screen reader finds them on the accessibility bus, and
# a macro built and saved with the keyboard alone; each journey under a
# virtual X server and a private D-Bus session of its own.
test-atspi: setup-check configure
	cmake --build $(BUILD) --target KeywrightTarvo TarvoLoad
	tests/accessibility/atspi-journey $(BUILD)

# Every fuzz target runs for FUZZ_SECONDS on its seed corpus; `make fuzz` runs ten minutes each.
fuzz-smoke: configure-asan
	cmake --build $(ASAN_BUILD) --target fuzz_targets
	fuzz/run-all $(ASAN_BUILD)/bin $(FUZZ_SECONDS)

fuzz: FUZZ_SECONDS = 600
fuzz: fuzz-smoke

# ThreadSanitizer over the tests of the threaded code (label "threads"); only those are built.
test-tsan: setup
	$(CONFIGURE) $(SANITIZED) -DTARVO_SANITIZE=thread -S . -B $(TSAN_BUILD)
	cmake --build $(TSAN_BUILD) --target tsan_tests
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 $(CTEST) -L threads

# The Debian package tarvo-keypad-tools, built into $(BUILD).
deb: build
	cd $(BUILD) && cpack -G DEB

package-check: deb
	@scripts/setup package
	scripts/package-check $(BUILD)

format: setup-check
	scripts/format

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(WIN_BUILD)
