# The libraries we build on. Their Debian packages are listed in scripts/packages.txt.

find_package(Boost 1.81 REQUIRED COMPONENTS json)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(PkgConfig REQUIRED)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(ZIP REQUIRED IMPORTED_TARGET libzip)
find_package(ZLIB REQUIRED)

if(QUORIN_WINDOW)
    pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec)
    pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
    # The print dialog of our own, which reads the file chosen before anything is printed.
    pkg_check_modules(UNIX_PRINT REQUIRED IMPORTED_TARGET gtk+-unix-print-3.0)
endif()

if(QUORIN_TESTS)
    find_package(benchmark REQUIRED)
    find_package(GTest REQUIRED)
endif()
