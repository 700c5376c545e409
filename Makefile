# The two commands of the README, and the steps they are made of.
#   make run   installs what the window needs, builds the window alone and starts it
#   make test  installs what is missing, builds everything and runs every test
# Each step first installs the package groups it needs
# (scripts/install-dependencies.sh). The steps run one after another; each
# build uses every core itself.
JOBS ?= $(shell nproc)
INSTALL = scripts/install-dependencies.sh
# Every group that a step of `make test` installs, installed at once first.
TEST_GROUPS = window linux windows web fuzz package format

.PHONY: run window test test-dependencies linux test-linux windows test-windows web test-web \
        run-web sanitize fuzz package release bench format check-format
.NOTPARALLEL:

run:
	scripts/run-window.sh --check
	$(MAKE) window
	scripts/run-window.sh

window:
	$(INSTALL) window
	cmake --preset window
	cmake --build --preset window -j $(JOBS)

test: test-dependencies check-format test-linux test-windows test-web sanitize fuzz package

test-dependencies:
	$(INSTALL) $(TEST_GROUPS)

linux:
	$(INSTALL) window linux
	cmake --preset linux
	cmake --build --preset linux -j $(JOBS)

test-linux: linux
	ctest --preset linux -j $(JOBS)

windows:
	$(INSTALL) window linux windows
	cmake --preset windows-x86
	cmake --build --preset windows-x86 -j $(JOBS)
	scripts/check-windows-exe.sh build/windows-x86/ui/quirvel.exe
	scripts/check-windows-exe.sh build/windows-x86/cli/quirvel-cli.exe

test-windows: windows
	cmake --preset windows-x64
	cmake --build --preset windows-x64 -j $(JOBS)
	ctest --preset windows-x64

web:
	$(INSTALL) window linux web
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

test-web: web
	ctest --preset web -j $(JOBS)

run-web: web
	scripts/serve-web.sh

sanitize:
	$(INSTALL) window linux
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz:
	$(INSTALL) window linux fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz.sh

package: linux
	$(INSTALL) package
	cmake --build --preset linux --target package
	scripts/test-package.sh build/linux/quirvel_*.deb

release: package windows
	cmake --build --preset windows-x86 --target package

bench:
	scripts/bench.sh

format:
	$(INSTALL) format
	scripts/format.sh

check-format:
	$(INSTALL) format
	scripts/format.sh --check
