BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench install package check-package clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the organizer on its default archive (myarcs beside the executable).
run: build
	$(BUILD)/bin/brivane-organizer

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/brivane-bench
	$(BUILD)/bin/brivane-sky-bench

# Installs the programs, menu entry, icons, metadata and manual pages under
# PREFIX (DESTDIR is honoured).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package brivane-organizer_<version>_<arch>.deb in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# Checks the install tree and the package (lintian); as root also installs,
# runs and removes it.
check-package: build
	bash tools/check-package.sh $(BUILD)

clean:
	rm -rf $(BUILD)
