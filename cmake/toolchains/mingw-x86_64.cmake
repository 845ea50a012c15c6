# 64-bit Windows with MinGW-w64 GCC, posix threads. Used only where 32-bit Wine
# cannot run, to test the same code under 64-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(NORVEX_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
