# The two commands a developer needs: `make run` and `make test`.
# Both first install whatever Debian packages are missing.

BUILD   ?= build
JOBS    ?= 2
FUZZ_SECONDS ?= 60

PACKAGES := cmake make g++ pkg-config qt6-base-dev libsndfile1-dev libsdl2-dev \
            libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
            xvfb xauth xdotool x11-utils imagemagick xclip python3 fonts-dejavu-core \
            libx11-dev libxdamage-dev libsoxr-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps run test bench fuzz build-release clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build-release: deps
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DTONELARK_TESTS=OFF
	cmake --build $(BUILD)/release -j$(JOBS)

run: build-release
	$(BUILD)/release/src/app/tonelark

test: deps
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD)/test -j$(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j$(JOBS)
	cmake -S . -B $(BUILD)/sanitize -DCMAKE_BUILD_TYPE=Debug -DTONELARK_SANITIZE=ON \
	      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
	cmake --build $(BUILD)/sanitize -j$(JOBS)
	cd $(BUILD)/sanitize && ctest --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DTONELARK_TESTS=OFF -DTONELARK_BENCH=ON
	cmake --build $(BUILD)/bench -j$(JOBS)
	cmake --build $(BUILD)/bench --target run-benchmarks

fuzz: deps
	cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTONELARK_TESTS=OFF -DTONELARK_FUZZ=ON \
	      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(BUILD)/fuzz -j$(JOBS)
	cmake --build $(BUILD)/fuzz --target run-fuzzers

clean:
	rm -rf $(BUILD)
