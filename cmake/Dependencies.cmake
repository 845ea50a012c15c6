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
# The sandbox checks bodies against the Pix API's schemas with this
# header-only JSON Schema validator (Debian: libvalijson-dev). Cross builds
# take the build machine's headers, which do not depend on the target.
find_package(valijson CONFIG QUIET)
if(NOT TARGET valijson)
  find_path(VALIJSON_INCLUDE_DIR valijson/validator.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${VALIJSON_INCLUDE_DIR}/valijson DESTINATION ${CMAKE_BINARY_DIR}/third_party/include)
  add_library(valijson INTERFACE IMPORTED)
  set_target_properties(valijson PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/third_party/include)
endif()
# The sandbox's copy of the Pix API description is made from its YAML.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(NORVEX_TESTS)
  find_package(GTest REQUIRED)
endif()
