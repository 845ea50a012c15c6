# 32-bit Windows (the shipped Norvex.dll) with MinGW-w64 GCC, posix threads.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(NORVEX_MINGW_TRIPLET i686-w64-mingw32)
# Floating point in SSE2 registers, so doubles round exactly as on x86-64 (the
# x87 unit keeps 80-bit intermediates). Every CPU a supported Windows runs on has SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
