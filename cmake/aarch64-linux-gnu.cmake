# Cross build for aarch64 with Debian's cross compiler and Debian's arm64
# libraries installed through multiarch (libmpfr-dev:arm64, libgmp-dev:arm64,
# libgtest-dev:arm64). Binaries are linked statically, so qemu-aarch64 runs
# them without an arm64 system root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Search only the arm64 library folders for libraries and packages.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_PREFIX_PATH /usr/lib/aarch64-linux-gnu/cmake)
set(CMAKE_LIBRARY_PATH /usr/lib/aarch64-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(MPFR_LIBRARY /usr/lib/aarch64-linux-gnu/libmpfr.a CACHE FILEPATH "static arm64 MPFR")
set(GMP_LIBRARY /usr/lib/aarch64-linux-gnu/libgmp.a CACHE FILEPATH "static arm64 GMP")
set(GMPXX_LIBRARY /usr/lib/aarch64-linux-gnu/libgmpxx.a CACHE FILEPATH "static arm64 GMP C++ interface")
find_program(FORMULAS_QEMU_AARCH64 qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FORMULAS_QEMU_AARCH64})
