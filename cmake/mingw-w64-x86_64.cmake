# Cross-compiling Kelvadro and KDSetup for 64-bit Windows with Debian's
# mingw-w64 (the posix thread model, which GoogleTest's threads need).
#   cmake -S . -B build-windows/cross -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KD_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KD_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KD_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KD_MINGW_PREFIX}-windres)

# Libraries and headers come from the mingw-w64 tree only, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
