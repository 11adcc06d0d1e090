# The two commands a new user runs:
#   make run    install what is needed, build, start the editor
#   make test   install what is needed, build, run every test (normal and sanitizer builds)

BUILD      ?= build
ASAN_BUILD ?= build-asan
WERROR     ?= OFF
CMAKE_ARGS ?=
CONFIGURE  = cmake -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_WERROR=$(WERROR) $(CMAKE_ARGS)
CTEST      = ctest --output-on-failure --no-tests=error -j2

.PHONY: all setup build run test test-main test-asan clean format

all: build

setup:
	@scripts/setup

build: setup
	$(CONFIGURE) -S . -B $(BUILD)
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/KeywrightTarvo --help

test: setup test-main test-asan

test-main: build
	cd $(BUILD) && $(CTEST)

# AddressSanitizer and UndefinedBehaviorSanitizer over the whole test suite.
test-asan: setup
	$(CONFIGURE) -DTARVO_SANITIZE=address -S . -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(CTEST)

format:
	find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
