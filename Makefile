# The two commands a developer needs: `make run` and `make test`. Each target first
# installs the Debian packages it needs that are missing, then runs its CMake presets
# (CMakePresets.json): an IDE or a plain `cmake --workflow --preset test` does the same.

FUZZ_SECONDS ?= 60

# Building and running the program: Qt's translation tools compile its translations, and
# Qt's own translations give its buttons and dialogs the user's language.
RUN_PACKAGES   := cmake make g++ pkg-config qt6-base-dev libsndfile1-dev libsdl2-dev libsoxr-dev \
                  libpulse-dev libpipewire-0.3-dev libwayland-dev libsqlite3-dev \
                  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
# What the Debian package adds: dpkg-shlibdeps for its dependencies, file for CPack.
PACKAGE_PACKAGES := dpkg-dev file
# What the tests add: GoogleTest, the checks on the sources, the desktop files and the
# package (which the tests build), the end-to-end suite's private X server and tools, the
# Wayland compositor (with Qt's Wayland plugin) that the native Wayland run nests in it,
# FUSE with its Python binding for the share that stops answering, the player's
# private sound servers (PulseAudio; PipeWire with its session manager and pulse
# server), and the private accessibility bus with the Python binding a screen reader
# reads it through.
TEST_PACKAGES  := libgtest-dev libgmock-dev clang-format desktop-file-utils appstream \
                  gtk-update-icon-cache lintian $(PACKAGE_PACKAGES) \
                  xvfb xauth xdotool x11-utils imagemagick xclip python3 fonts-dejavu-core \
                  weston qt6-wayland fuse3 python3-fusepy pulseaudio pulseaudio-utils \
                  pipewire pipewire-bin wireplumber pipewire-pulse \
                  dbus-daemon at-spi2-core python3-pyatspi python3-dbus
# What the benchmarks add (the start-up benchmark watches an X server through Damage and
# gives the programs it times a session bus of their own; the player's runs through
# private sound servers; Find's is measured against plocate).
BENCH_PACKAGES := libbenchmark-dev xvfb libx11-dev libxdamage-dev dbus-daemon pulseaudio pulseaudio-utils \
                  pipewire pipewire-bin wireplumber pipewire-pulse plocate
# What the fuzzers add (libFuzzer comes with clang).
FUZZ_PACKAGES  := clang libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# $(call install-missing,PACKAGES): apt-get install those of PACKAGES not installed yet.
define install-missing
@missing=""; \
for p in $(1); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
done; \
if [ -n "$$missing" ]; then \
  echo "Installing:$$missing"; \
  $(SUDO) apt-get update -qq && \
  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
fi
endef

.PHONY: deps run test package bench bench-long fuzz build-release clean

# Every package any target needs.
deps:
	$(call install-missing,$(RUN_PACKAGES) $(PACKAGE_PACKAGES) $(TEST_PACKAGES) \
	                       $(BENCH_PACKAGES) $(FUZZ_PACKAGES))

build-release:
	$(call install-missing,$(RUN_PACKAGES))
	cmake --preset release
	cmake --build --preset release

run: build-release
	build/release/src/app/tonelark

# The debug build with warnings as errors and all its tests, then (as tests of that
# build) the AddressSanitizer and ThreadSanitizer workflows.
test:
	$(call install-missing,$(RUN_PACKAGES) $(TEST_PACKAGES))
	cmake --workflow --preset test

# The Debian package of a Release build, in build/package: tonelark_VERSION-1_ARCH.deb.
package:
	$(call install-missing,$(RUN_PACKAGES) $(PACKAGE_PACKAGES))
	cmake --workflow --preset package

# The player's dropout count loops a tone for 20 s a run, on three setups: one run of each
# kind keeps `make bench` short and still prints the figure; `make bench-long` takes the
# ten of each that the figure is quoted from.
DROPOUT_RUNS ?= 1

bench:
	$(call install-missing,$(RUN_PACKAGES) $(BENCH_PACKAGES))
	cmake --preset bench
	cmake --build --preset bench
	TONELARK_DROPOUT_RUNS=$(DROPOUT_RUNS) cmake --build --preset bench --target run-benchmarks

bench-long:
	$(MAKE) bench DROPOUT_RUNS=10

fuzz:
	$(call install-missing,$(RUN_PACKAGES) $(FUZZ_PACKAGES))
	cmake --preset fuzz -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build --preset fuzz --target run-fuzzers

clean:
	rm -rf build
