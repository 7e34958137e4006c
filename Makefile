# make play: install what is missing, build, play.  make test: install, build, run every test.
PACKAGES := build-essential cmake g++ pkg-config nlohmann-json3-dev libfmt-dev libglm-dev \
            libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libvorbis-dev \
            libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgl-dev libegl1 libegl-mesa0 \
            libgl1-mesa-dri fonts-dejavu-core fonts-droid-fallback fonts-noto-color-emoji libv4l-dev \
            libassimp-dev
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
RELEASE_TEST_BUILD ?= build-release-test

.PHONY: all play test deps deps-window build build-test build-release-test bench clean format fuzz fuzz-check \
        install deb validate-desktop

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    if [ "$$(id -u)" -ne 0 ]; then echo "Run as root to install:$$missing" >&2; exit 1; fi; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get install -y --no-install-recommends $$missing || \
	    { apt-get update && apt-get install -y --no-install-recommends $$missing; }; \
	fi

# Playing the game in a virtual window and driving it by hand: Xvfb, xdotool and import.
deps-window: PACKAGES += xvfb xdotool imagemagick
deps-window: deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target quillmire

play: build
	./$(BUILD)/quillmire --content content

build-test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_BENCH=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)

# The build players get (make play's configuration), with the tests.
build-release-test: deps
	cmake -S . -B $(RELEASE_TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_BENCH=OFF
	cmake --build $(RELEASE_TEST_BUILD) -j $(JOBS)

# The whole suite twice: under the sanitizers, and optimised as players run it.
test: build-test build-release-test
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(RELEASE_TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) validate-desktop
	$(MAKE) fuzz-check

# --- Installing: make install PREFIX=... DESTDIR=..., and a Debian package. ------------------
PREFIX ?= /usr/local
DEB_BUILD ?= build-deb
DEB_PACKAGES := debhelper dpkg-dev lintian
APP_ID := org.quillmire.Quillmire

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The package is built from a copy of the tree, so that dpkg-buildpackage's files (it writes
# them beside the source folder) land in $(DEB_BUILD) and no build folder goes in.
deb:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(DEB_PACKAGES)"
	rm -rf $(DEB_BUILD) && mkdir -p $(DEB_BUILD)/quillmire
	tar -c --exclude='./build*' --exclude=./.git . | tar -x -C $(DEB_BUILD)/quillmire
	cd $(DEB_BUILD)/quillmire && dpkg-buildpackage -us -uc -b -j$(JOBS)
	lintian --fail-on error $(DEB_BUILD)/quillmire_*.changes
	@ls $(DEB_BUILD)/*.deb

# The desktop entry and the AppStream metadata, where Debian's validators are installed.
validate-desktop:
	@if command -v desktop-file-validate >/dev/null 2>&1; then \
	    desktop-file-validate dist/linux/$(APP_ID).desktop && echo "desktop entry: valid"; \
	else echo "desktop-file-validate is not installed: the desktop entry is not checked"; fi
	@if command -v appstreamcli >/dev/null 2>&1; then \
	    appstreamcli validate --no-net dist/linux/$(APP_ID).metainfo.xml; \
	else echo "appstreamcli is not installed: the AppStream metadata is not checked"; fi
# ---------------------------------------------------------------------------------------------

# Every room at the default quality, from its Player Start with the flashlight on: one picture
# per level and contact_sheet.png (the level number and room under each tile) in build/screenshots/.
SCREENSHOTS ?= $(BUILD)/screenshots
.PHONY: screenshots
screenshots: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target quill_room_shots
	SDL_VIDEODRIVER=offscreen ./$(BUILD)/tools/quill_room_shots --content content --out $(SCREENSHOTS)

# --- Fuzzing: libFuzzer targets (tests/fuzz) built with clang, ASan and UBSan. --------------
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 5

fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	    -DQUILL_FUZZ=ON -DQUILL_FUZZ_SECONDS=$(FUZZ_SECONDS) -DQUILL_TESTS=OFF -DQUILL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target quill_fuzz

# The step `make test` ends with: every target over its seed corpus, then a few seconds of
# fuzzing each. Skipped where clang is not installed.
fuzz-check:
	@if command -v clang++ >/dev/null 2>&1; then \
	    $(MAKE) fuzz && cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS); \
	else \
	    echo "clang++ is not installed: the fuzz targets are not run (make fuzz installs it)"; \
	fi
# ---------------------------------------------------------------------------------------------

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUILL_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench_*; do $$b; done

format:
	find src app tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(RELEASE_TEST_BUILD) build-bench $(FUZZ_BUILD) $(DEB_BUILD)
