# Entry points for people: `make run`, `make run2`, `make test`, `make install`,
# `make package`, `make web`.
# Each target first installs any missing Debian package (tools/install-deps.sh).

PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build run run2 test test-asan test-tsan ci format clean install package web serve-web

deps:
	@tools/install-deps.sh $(PRESET)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	cd data && ../$(BUILD_DIR)/bin/skyrail

run2: build
	cd data && ../$(BUILD_DIR)/bin/skyrail2

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# Installs under PREFIX; a DESTDIR in the environment or on the command line
# stages the install there, as packagers do.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package: $(BUILD_DIR)/skyrail_<version>_amd64.deb.
package: build
	cmake --build --preset $(PRESET) --target package

# The browser build (emscripten): the pages build/web/skyrail/ and
# build/web/skyrail2/, and the trace tools build/web/bin/skyrail-trace.js and
# skyrail2-trace.js for node; `make test PRESET=web` checks them.
web:
	@$(MAKE) --no-print-directory build PRESET=web

# The pages at http://127.0.0.1:8000/skyrail/ and /skyrail2/, for trying them.
serve-web: web
	python3 -m http.server --bind 127.0.0.1 --directory build/web 8000

# The same suite under AddressSanitizer + UndefinedBehaviorSanitizer, and under ThreadSanitizer.
test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

test-tsan:
	@$(MAKE) --no-print-directory test PRESET=tsan

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
