# Every outside library comes from Debian's packages (scripts/deps installs them).
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Multimedia Test Xml Svg DBus
             WebKit WebKitWidgets)
find_package(Boost 1.74 REQUIRED COMPONENTS thread regex filesystem system date_time chrono
             log log_setup serialization)
find_package(ZLIB REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(zstd CONFIG REQUIRED)
find_package(RapidJSON CONFIG REQUIRED)
find_package(QXmpp 1.4 CONFIG REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LOG4CPP REQUIRED IMPORTED_TARGET log4cpp)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# Voice: Opus audio and the voice server's protobuf control messages.
pkg_check_modules(OPUS REQUIRED IMPORTED_TARGET opus)
find_package(Protobuf REQUIRED)

if(NOT TARGET RapidJSON::RapidJSON)
  add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
  target_include_directories(RapidJSON::RapidJSON INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
endif()

# Debian's cpp-httplib is a compiled library; its pkg-config flags match how it was built
# (TLS, zlib and brotli), so everything that uses it takes them from there.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(httplib::httplib INTERFACE IMPORTED)
target_link_libraries(httplib::httplib INTERFACE PkgConfig::CPPHTTPLIB OpenSSL::SSL OpenSSL::Crypto
                      ZLIB::ZLIB Threads::Threads)
