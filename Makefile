# The two commands of the README, and the steps they are made of.
#   make run   installs what is missing, builds and starts the window
#   make test  installs what is missing, builds everything and runs every test
JOBS ?= $(shell nproc)

.PHONY: run test dependencies linux test-linux windows test-windows web test-web run-web sanitize fuzz package release bench

run:
	scripts/run-window.sh --check
	$(MAKE) linux
	scripts/run-window.sh

test: test-linux test-windows test-web sanitize fuzz package

dependencies:
	scripts/install-dependencies.sh

linux: dependencies
	cmake --preset linux
	cmake --build --preset linux -j $(JOBS)

test-linux: linux
	ctest --preset linux -j $(JOBS)

windows: dependencies
	cmake --preset windows-x86
	cmake --build --preset windows-x86 -j $(JOBS)
	scripts/check-windows-exe.sh build/windows-x86/ui/quirvel.exe
	scripts/check-windows-exe.sh build/windows-x86/cli/quirvel-cli.exe

test-windows: windows
	cmake --preset windows-x64
	cmake --build --preset windows-x64 -j $(JOBS)
	ctest --preset windows-x64

web: dependencies
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

test-web: web
	ctest --preset web -j $(JOBS)

run-web: web
	scripts/serve-web.sh

sanitize: dependencies
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz: dependencies
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz.sh

package: linux
	cmake --build --preset linux --target package
	scripts/test-package.sh build/linux/quirvel_*.deb

release: package windows
	cmake --build --preset windows-x86 --target package

bench:
	scripts/bench.sh
