# 32-bit Windows (the shipped Norvex.dll) with MinGW-w64 GCC, posix threads.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(NORVEX_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
