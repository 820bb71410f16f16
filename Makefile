# The two commands a new user needs: `make run` and `make test`.
# Each installs the Debian packages it needs, configures and builds. make run
# and make cli build the programs alone (preset run: no tests, warnings are
# no errors) in build/release; make package builds them with the package's
# files in build/package (preset package, the same flags); every other target
# builds the tests' configurations, in which warnings are errors.
.PHONY: run test bench deps configure release debug tsan fuzz format format-check cli clean package package-test

JOBS ?= 2
# Let ccache hit across clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

# What to install: run for make run and make cli, package for make package,
# test (everything) otherwise.
DEPS ?= test
deps:
	./scripts/install-deps.sh $(DEPS)

# Configure alone, with the dependency guard: what a fresh machine needs first.
configure: deps
	cmake --preset release
	./scripts/check-deps.sh build/release

release: configure
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

# The tests that start worker threads, under ThreadSanitizer (build/tsan).
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

run cli: DEPS = run
run: deps
	cmake --preset run
	cmake --build --preset run -j $(JOBS) --target decaventrix decaventrix-cli
	./build/release/src/decaventrix

cli: deps
	cmake --preset run
	cmake --build --preset run -j $(JOBS) --target decaventrix-cli

test: format-check release debug
	ctest --preset release
	ctest --preset debug
	$(MAKE) tsan
	$(MAKE) fuzz
	$(MAKE) package-test

# The Debian package: decaventrix_<version>_amd64.deb here, ready for
# `apt-get install ./decaventrix_*.deb`.
package: DEPS = package
package: deps
	JOBS=$(JOBS) ./scripts/build-package.sh build/package
	cp build/package/package/decaventrix_*.deb .

# Checks the package's hardening, that a second build gives the same bytes,
# lintian; installs it (as root), runs both programs from /usr/bin and
# removes it again. The test's tools come with install-deps.sh test (make
# package above only installs what building needs).
package-test: package
	./scripts/install-deps.sh test
	JOBS=$(JOBS) ./scripts/package-test.sh build/package/package/decaventrix_*.deb

# Each fuzzer runs for a short time; FUZZ_SECONDS sets how long.
FUZZ_SECONDS ?= 20
fuzz: deps
	@if [ -d fuzz ]; then \
	  cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) && \
	  ./scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS); \
	fi

bench: release
	./scripts/run-benchmarks.sh build/release/bench

SOURCES = find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null

format:
	$(SOURCES) | xargs clang-format -i

# Fails, naming the files, when a source differs from clang-format's layout.
format-check: deps
	$(SOURCES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
