# Third-party libraries, all from the system (Debian packages on Linux, the
# cross-built prefix on Windows).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# The PSP sandbox (part of the product) and the tests serve HTTPS with it.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

if(NORVEX_TESTS)
  find_package(GTest REQUIRED)
endif()
