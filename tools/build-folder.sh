# The one build folder of run.sh and test.sh, configured alike by both so that
# what one compiled the other uses: a Release with warnings as errors. run.sh
# builds only what it starts; test.sh builds the rest, the tests among it.
# Sourced by run.sh and test.sh.
ZUMERAK_BUILD_DIR=build

zumerak_configure_build() {
  cmake -S . -B "$ZUMERAK_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUMERAK_WARNINGS_AS_ERRORS=ON
}
