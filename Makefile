# Two commands for a person: `make run` and `make test`. Both install what is missing first.
# `make package` builds the Debian package (build/morvex-setup_<version>_<arch>.deb, architecture as dpkg names it).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test package clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/morvex-setup

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
