# The two commands a new user runs:
#   make run    install what is needed, build, start the editor
#   make test   install what is needed, build, run every test (normal and sanitizer builds)

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
WERROR     ?= OFF
CMAKE_ARGS ?=
CONFIGURE  = cmake -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_WERROR=$(WERROR) $(CMAKE_ARGS)
CTEST      = ctest --output-on-failure --no-tests=error -j2

.PHONY: all setup build run test test-main test-asan test-tsan fuzz-smoke fuzz clean format deb

all: build

setup:
	@scripts/setup

build: setup
	$(CONFIGURE) -S . -B $(BUILD)
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/KeywrightTarvo

test: setup test-main test-asan test-tsan fuzz-smoke

test-main: build
	cd $(BUILD) && $(CTEST)

# AddressSanitizer and UndefinedBehaviorSanitizer over the whole test suite.
test-asan: setup
	$(CONFIGURE) -DTARVO_SANITIZE=address -S . -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(CTEST)

# ThreadSanitizer over the tests of the threaded code (label "threads").
test-tsan: setup
	$(CONFIGURE) -DTARVO_SANITIZE=thread -S . -B $(TSAN_BUILD)
	cmake --build $(TSAN_BUILD) --target tsan_tests
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j2 -L threads

# Every fuzz target runs for FUZZ_SECONDS on its seed corpus; `make fuzz FUZZ_SECONDS=600` runs longer.
fuzz-smoke: setup
	CC=clang CXX=clang++ $(CONFIGURE) -DTARVO_FUZZ=ON -DTARVO_SANITIZE=address -S . -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) --target fuzz_targets
	fuzz/run-all $(FUZZ_BUILD)/bin $(FUZZ_SECONDS)

fuzz: FUZZ_SECONDS = 600
fuzz: fuzz-smoke

# The Debian package tarvo-keypad-tools, built into $(BUILD).
deb: build
	cmake --build $(BUILD) && cd $(BUILD) && cpack -G DEB

format:
	find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
