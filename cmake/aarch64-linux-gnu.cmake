# Cross-building for arm64 Debian 12 on an amd64 one: Debian's cross
# compiler and the arm64 packages of Qt and the libraries, installed beside
# the amd64 ones (multiarch). Qt's code generators (moc, rcc, uic, lrelease)
# stay the build machine's own; Debian's arm64 Qt finds them by itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The arm64 libraries' .pc files; the build machine's pkg-config would hand
# out the amd64 ones, which the linker rejects.
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
# lupdate and lrelease are build tools: the build machine's own Qt has their
# CMake package, the arm64 Qt has none.
set(Qt6LinguistTools_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/Qt6LinguistTools
    CACHE PATH "")
# CTest runs the arm64 test programs under QEMU's user emulation; the arm64
# loader and libraries are those of Debian's multiarch packages (libc6:arm64
# and the rest), in their usual places, so no prefix is needed.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
